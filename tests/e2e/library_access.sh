#!/bin/sh
# The library window on the accessibility bus (AT-SPI), seen from outside as
# a screen reader sees it: the table of set-ups with its headings and named
# rows, the search box and buttons named, the status line heard.
# Usage: library_access.sh path/to/fenwarde
set -eu
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/x.sh"
. "$here/lib/atspi.sh"
. "$here/../dosbox/lib/record.sh"
trap x_stop EXIT INT TERM
x_start
LIBRARY=$X_TMP/library
mkdir -p "$LIBRARY/more"
for name in "Pinball Dreams" "Arkanoid" "more/Zak McKracken"; do record "" >"$LIBRARY/$name.fwc"; done
export PROGRAM="$program" HERE="$here" LIBRARY
atspi_run sh -c '
    QT_QPA_PLATFORM=xcb "$PROGRAM" --library "$LIBRARY" >"$X_TMP/app.log" 2>&1 &
    pid=$!
    PYTHONPATH="$HERE/lib" /usr/bin/python3 "$HERE/lib/library_check.py"
    status=$?
    [ $status -eq 0 ] || cat "$X_TMP/app.log" >&2
    kill $pid
    exit $status'
