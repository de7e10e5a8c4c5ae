#!/bin/sh
# Closing the main window ends the program, also while a directory picker is
# shown and after pickers were shown and hidden. Usage: picker_close.sh <fenwarde>
set -eu
here=$(dirname "$0")
. "$here/lib/x.sh"
trap x_stop EXIT
PROGRAM=$1

# The program's visible windows of the pickers' size (273 or 274 x 280 pixels).
visible_pickers() {
    for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        case "${WIDTH}x${HEIGHT}" in 273x280 | 274x280) echo "$w" ;; esac
    done
}

pickers_shown() { [ "$(visible_pickers | wc -l)" -eq "$1" ]; }
wait_for_pickers() { # count
    wait_until 50 pickers_shown "$1" ||
        { echo "expected $1 visible picker(s), found $(visible_pickers | wc -l)" >&2; return 1; }
}

# Closes the main window and checks that the whole program ends soon after.
close_and_expect_end() { # what
    python3 "$here/lib/close_window.py" "$WIN"
    if ! app_wait_end 50; then
        echo "FAIL: the program still runs 5 s after its window was closed ($1)" >&2
        cat "$X_TMP/app.log" >&2
        exit 1
    fi
    [ "$APP_STATUS" -eq 0 ] || { echo "FAIL: the program ended with an error ($1)" >&2; cat "$X_TMP/app.log" >&2; exit 1; }
    echo "ok: $1"
}

x_start

# Browse buttons on the "Locations" tab, in twips: cmdHD1 and Command15.
app_start "$PROGRAM"
click_tab 1
click_twips 7440 1560 975 255
wait_for_pickers 1
click_twips 7440 5160 975 255
wait_for_pickers 2
close_and_expect_end "two pickers shown"

app_start "$PROGRAM"
click_tab 1
click_twips 7440 1560 975 255
wait_for_pickers 1
picker=$(visible_pickers | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$picker")"
# Cancel: 2040, 3720, 1815 x 255 twips inside the picker.
xdotool mousemove $((X + (2040 + 1815 / 2) / 15)) $((Y + (3720 + 255 / 2) / 15)) click 1
wait_for_pickers 0
close_and_expect_end "a picker shown and hidden again"
