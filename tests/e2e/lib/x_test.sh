# The start that most tests of the window share. Sourced with $here set to the
# test's folder: brings in x.sh, makes x_stop the exit trap, defines
# fail MESSAGE (says it, shows the program's log, exits 1) and starts the X
# server.
. "$here/lib/x.sh"
trap x_stop EXIT INT TERM
fail() { echo "FAIL: $*" >&2; [ -n "${X_TMP:-}" ] && cat "$X_TMP/app.log" >&2; exit 1; }
x_start
