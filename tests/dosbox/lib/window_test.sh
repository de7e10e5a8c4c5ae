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

# A start from the window whose name matches the pattern TITLE (WHAT names it
# in the message): the window is put away once DOSBox has started the
# program, DOSBox (DOSBOX_PID, from the run folder) and Fenwarde run, and the
# test double logged its start with the TOS image on D:.
# Call it as: run_started TITLE WHAT EMULATOR_FOLDER
run_started() {
    wait_until 150 sh -c '! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1' sh "$1" ||
        fail "the $2 was not put away once DOSBox had started the program"
    owner=$(ls "$XDG_RUNTIME_DIR"/fenwarde/run*/owner) || fail "no run folder"
    DOSBOX_PID=$(cut -d' ' -f1 "$owner")
    kill -0 "$DOSBOX_PID" || fail "DOSBox is not running"
    kill -0 "$APP_PID" || fail "Fenwarde ended before the run did"
    wait_until 100 grep -qs "^OPEN" "$3/FAKEPAC.LOG" || fail "the program wrote no log"
    log_is "$3/FAKEPAC.LOG" "TAIL " "INI OK" "OPEN D:\\TOS104.IMG OK" END
    xdotool search --name DOSBox >/dev/null || fail "no DOSBox window"
    [ -n "${SHOT:-}" ] && import -window root "$SHOT"
    return 0
}

# Ends the run's DOSBox; Fenwarde then ends, with status 0.
run_ended() {
    kill -TERM "$DOSBOX_PID"
    app_wait_end 100 || fail "Fenwarde did not end once DOSBox had ended"
    [ "$APP_STATUS" -eq 0 ] || fail "the program ended with status $APP_STATUS"
}
