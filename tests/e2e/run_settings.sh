#!/bin/sh
# The run settings in a real X server: the "Run settings" dialog opens from the
# context menu of "Go !" by right click, by the Menu key and by Shift+F10, and
# with Ctrl+, on another tab; OK writes the user's settings file (in a private
# XDG_CONFIG_HOME), Escape leaves it alone, and "Go !" itself never runs.
# Usage: run_settings.sh path/to/fenwarde
set -eu
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/x_test.sh"
conf=$XDG_CONFIG_HOME/Fenwarde/Fenwarde.conf

# Gives the main window the keyboard again, as a window manager does when a
# dialog over it closes.
refocus() { xdotool windowfocus --sync "$WIN"; sleep 0.1; }

# Waits until a window named $1 is shown (or, with "gone", no longer is).
window_gone() { ! window_shown "$1"; }
wait_window() {
    if [ "${2:-}" = gone ]; then check=window_gone; else check=window_shown; fi
    wait_until 50 $check "$1" || fail "window '$1' ${2:-not shown}"
}
# "Go !" would say "Please set the loactions first !" in a box titled Fenwarde.
no_go() {
    [ -z "$(xdotool search --onlyvisible --name '^Fenwarde$' 2>/dev/null)" ] || fail "\"Go !\" ran: $1"
}

app_start "$program"
go_x=$((WX + (360 + 2895 / 2) / 15))
go_y=$((WY + (5640 + 255 / 2) / 15))

# Right click, then the menu entry by its letter. Alt+W, Down, Down: "Always
# directly"; Alt+P and a program; Alt+F ticks full screen; Enter is OK.
xdotool mousemove $go_x $go_y click 3
sleep 0.3
xdotool key r
wait_window '^Run settings$'
xdotool key alt+w Down Down alt+p
xdotool type --delay 10 "/opt/dos box/dosbox"
xdotool key alt+f
sleep 0.3
xdotool key Return
wait_window '^Run settings$' gone
[ -f "$conf" ] || fail "OK did not write $conf"
for line in 'way=direct' 'dosboxProgram=/opt/dos box/dosbox' 'fullscreen=true' 'dosboxConfig='; do
    grep -qxF "$line" "$conf" || { cat "$conf" >&2; fail "$conf lacks $line"; }
done
no_go "after the right click"
saved=$(cat "$conf")

# The Menu key while "Go !" has the focus (the right click gave it), then Escape.
refocus
xdotool key Menu
sleep 0.3
xdotool key r
wait_window '^Run settings$'
xdotool key alt+w Up Escape
wait_window '^Run settings$' gone
[ "$(cat "$conf")" = "$saved" ] || fail "Escape changed $conf"

refocus
xdotool key shift+F10
sleep 0.3
xdotool key r
wait_window '^Run settings$'
xdotool key Escape
wait_window '^Run settings$' gone
no_go "after the keys"

# Ctrl+, from a text box on the Locations tab.
refocus
click_tab 1
click_twips 1560 4800 5775 285 # txtPaCifiST
xdotool key ctrl+comma
wait_window '^Run settings$'
xdotool key Escape
wait_window '^Run settings$' gone
[ "$(cat "$conf")" = "$saved" ] || fail "Escape changed $conf"
echo "all passed"
