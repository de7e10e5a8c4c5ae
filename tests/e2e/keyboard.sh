#!/bin/sh
# The window driven by the keyboard alone, in a real X server with a window
# manager: Tab walks through every page's controls in order (one stop per
# option group), a path box reached with Tab shows its marker's tooltip until
# the next key, and Enter, keypad Enter and Space each press "Go !".
# Usage: keyboard.sh path/to/fenwarde
set -eu
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/x.sh"
. "$here/lib/atspi.sh"
trap x_stop EXIT INT TERM
x_start
# A window manager gives the window the keyboard focus, as on a desktop.
wm_start || { echo "FAIL: no window manager" >&2; exit 1; }
export PROGRAM="$program" HERE="$here"
atspi_check keyboard_check.py activate
