#!/bin/sh
# With a listener on the accessibility bus, as a screen reader has one: after
# "Load Configuration" and "Save Configuration" (the file name typed, so that
# its completion list is open when Enter ends the dialog), a Browse file
# dialog, the "Run settings" dialog and a directory picker, the window is the
# active one again, the control that opened the dialog has the focus, and Tab
# goes on from there.
# Usage: focus_return.sh path/to/fenwarde
set -eu
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/x.sh"
. "$here/lib/atspi.sh"
trap x_stop EXIT INT TERM
x_start
wm_start || { echo "FAIL: no window manager" >&2; exit 1; }
mkdir "$X_TMP/files"
# A configuration whose Harddisk 1 and Fenwarde folder are a folder of this test.
printf '%s\r\n' "#TRUE#,#FALSE#,#FALSE#,\"\",\"\",\"$X_TMP/files\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"$X_TMP/files\",0,0,3,1,#TRUE#,#FALSE#,0,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1,0,128,0,0,0,#FALSE#,#FALSE#,5,0,0,2,0,1,1" \
    >"$X_TMP/files/good.fwc"
export PROGRAM="$program" HERE="$here" FILES="$X_TMP/files"
atspi_check focus_return_check.py activate
