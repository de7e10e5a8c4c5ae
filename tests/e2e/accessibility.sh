#!/bin/sh
# The window on the accessibility bus (AT-SPI), seen from outside as a screen
# reader sees it: the page tabs, names of every text box and slider, roles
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
export PROGRAM="$program" HERE="$here"
atspi_run sh -c '
    . "$HERE/lib/x.sh"
    app_start "$PROGRAM" || exit 1
    PYTHONPATH="$HERE/lib" /usr/bin/python3 "$HERE/lib/accessibility_check.py"
    status=$?
    [ $status -eq 0 ] || cat "$X_TMP/app.log" >&2
    kill $APP_PID
    exit $status'
