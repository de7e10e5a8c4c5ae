#!/bin/sh
# The window on the accessibility bus (AT-SPI), seen from outside as a screen
# reader sees it: the page tabs, names of every text box and slider (the
# number boxes labelled by their labels), "Go !" without focus events from the
# preview and its lines showing on its page only, roles
# of option buttons and groups, tab choice through the page tab's action,
# text written by an assistive tool and the path marker it brings, the
# "Run settings" dialog, and the pickers' window names.
# Usage: accessibility.sh path/to/fenwarde
set -eu
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/x.sh"
. "$here/lib/atspi.sh"
trap x_stop EXIT INT TERM
x_start
# An emulator folder whose pacifist.exe does nothing, for "Go !".
mkdir "$X_TMP/emulator"
printf '#!/bin/sh\nexit 0\n' >"$X_TMP/emulator/pacifist.exe"
chmod +x "$X_TMP/emulator/pacifist.exe"
export PROGRAM="$program" HERE="$here" EMULATOR="$X_TMP/emulator"
atspi_check accessibility_check.py
