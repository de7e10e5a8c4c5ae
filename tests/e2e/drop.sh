#!/bin/sh
# Real drags between two programs in a real X server: a second program (the
# drag source, standing in for a file manager) drags a TOS 1.04 image onto the
# preview, which puts it into the Tos v1.04 box by its header, and then a TOS
# 2.06 image onto the Tos v1.00 box, which takes it there and makes it the
# default. "Go !" then writes both paths into Pacifist.ini, the default last.
# Usage: drop.sh path/to/fenwarde   (DRAG_SOURCE names the drag source program)
set -eu
program=$1
source_program=${DRAG_SOURCE:?the drag source program is needed}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/x_test.sh"
# Made-up TOS images: the header fields at their places, no ROM content.
python3 - "$X_TMP" <<'PY'
import sys
def tos(path, version, kib):
    data = bytearray(kib * 1024)
    data[0:4] = bytes([0x60, 0x2E, version >> 8, version & 0xFF])
    data[0x18:0x1E] = bytes([0x04, 0x06, 0x19, 0x89, 0x00, 0x07])
    open(path, "wb").write(data)
tos(sys.argv[1] + "/tos104.img", 0x0104, 192)
tos(sys.argv[1] + "/tos206.img", 0x0206, 256)
PY
emu="$X_TMP/emulator"
mkdir "$emu"
printf '#!/bin/sh\ntouch "$(dirname "$0")/started"\n' >"$emu/pacifist.exe"
chmod +x "$emu/pacifist.exe"

app_start "$program"

# Presses the button on the drag source, moves the pointer in steps to a point
# of the Fenwarde window given in pixels, and lets go there.
drag_to() {
    file=$1 tx=$((WX + $2)) ty=$((WY + $3))
    QT_QPA_PLATFORM=xcb "$source_program" 0 0 "$file" >"$X_TMP/drag.out" 2>"$X_TMP/drag.log" &
    source_pid=$!
    wait_until 50 window_shown '^drag source$' || fail "the drag source did not show"
    sleep 0.3
    xdotool mousemove 60 60 mousedown 1
    sleep 0.5
    for step in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $((60 + (tx - 60) * step / 10)) $((60 + (ty - 60) * step / 10))
        sleep 0.1
    done
    xdotool mousemove "$tx" "$ty"
    sleep 0.5
    xdotool mouseup 1
    wait_until 50 has_ended "$source_pid" || { kill "$source_pid"; fail "the drag did not end"; }
    wait "$source_pid" || true
    [ "$(cat "$X_TMP/drag.out")" = copy ] || fail "the drop was not taken as a copy: $(cat "$X_TMP/drag.out") $(cat "$X_TMP/drag.log")"
    sleep 0.3
}

drag_to "$X_TMP/tos104.img" $(((3480 + 2000) / 15)) $(((1560 + 2000) / 15)) # onto lstINI
click_tab 1
drag_to "$X_TMP/tos206.img" $(((1560 + 2000) / 15)) $(((3000 + 140) / 15)) # onto txtTos100
[ -e "$X_TMP/tos104.img" ] && [ -e "$X_TMP/tos206.img" ] || fail "a dragged file was moved away"
import -window root "$X_TMP/dropped.png" 2>/dev/null || true
[ -z "${KEEP_SHOT:-}" ] || cp "$X_TMP/dropped.png" "$KEEP_SHOT"

click_twips 1560 4800 5775 285 # txtPaCifiST
xdotool type --delay 10 "$emu"
click_tab 0
click_twips 360 5640 2895 255 # cmdGo
wait_until 100 [ -e "$emu/started" ] || fail "the emulator was not started"
tr -d '\r' <"$emu/Pacifist.ini" | grep '^Tos = ' >"$X_TMP/tos-lines" || true
printf 'Tos = %s\nTos = %s\n' "$X_TMP/tos104.img" "$X_TMP/tos206.img" >"$X_TMP/expected"
cmp -s "$X_TMP/expected" "$X_TMP/tos-lines" || fail "Tos lines: $(cat "$X_TMP/tos-lines")"
echo "ok"
