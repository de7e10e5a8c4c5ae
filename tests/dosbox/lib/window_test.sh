# The start of a window test that runs the real DOSBox in the test's X server.
# Source it after x.sh and dosbox.sh. It gives:
#   fail MESSAGE   says why, takes a screenshot into $SHOT when set, shows the
#                  program's log, and ends the test
#   DOSBOX_PID     set it to the DOSBox that the test started: the EXIT trap
#                  ends it, and then the X server
# and ends the test at once where DOSBox is not installed.
DOSBOX_PID=
stop() {
    if [ -n "$DOSBOX_PID" ]; then kill -TERM "$DOSBOX_PID" 2>/dev/null || true; fi
    x_stop
}
trap stop EXIT INT TERM
fail() {
    echo "FAIL: $*" >&2
    [ -n "${SHOT:-}" ] && import -window root "$SHOT"
    [ -n "${X_TMP:-}" ] && cat "$X_TMP/app.log" >&2
    exit 1
}
command -v dosbox >/dev/null || fail "dosbox is not installed (scripts/deps test installs it)"
