# Shell helpers for running DOS programs in the real DOSBox, without a display
# or sound card and without touching the user's own DOSBox set-up.
# Source it; call dosbox_setup first. dosbox_cleanup (also the EXIT trap's
# job) removes the private folders.
#
#   dosbox_setup                 private HOME and XDG_RUNTIME_DIR, SDL dummy drivers
#   dosbox_run SECONDS ARGS...   runs DOSBOX (default: dosbox) with ARGS; after
#                                SECONDS it is sent SIGTERM (SIGKILL 5 s later).
#                                Sets DOSBOX_STATUS (its exit status) and
#                                DOSBOX_TIMED_OUT (1 when it had to be ended);
#                                its output goes to $DOSBOX_TMP/dosbox.log
#   log_is FILE LINE...          status 0 when FILE holds exactly the LINEs, each
#                                ended by CR LF; else calls the test's fail with
#                                the file shown by cat -A, and gives status 1
#   newest_run                   prints the newest run folder Fenwarde made in
#                                the private runtime folder (ends in /); none: ""

dosbox_setup() {
    DOSBOX=${DOSBOX:-dosbox}
    if ! command -v "$DOSBOX" >/dev/null 2>&1; then
        echo "FAIL: $DOSBOX is not installed (scripts/deps test installs it)" >&2
        return 1
    fi
    DOSBOX_TMP=$(mktemp -d)
    mkdir -p "$DOSBOX_TMP/home" "$DOSBOX_TMP/run"
    chmod 700 "$DOSBOX_TMP/run"
    HOME=$DOSBOX_TMP/home
    XDG_RUNTIME_DIR=$DOSBOX_TMP/run
    SDL_VIDEODRIVER=dummy
    SDL_AUDIODRIVER=dummy
    export HOME XDG_RUNTIME_DIR SDL_VIDEODRIVER SDL_AUDIODRIVER
    unset XDG_CONFIG_HOME
}

dosbox_cleanup() {
    if [ -n "${DOSBOX_TMP:-}" ]; then rm -rf "$DOSBOX_TMP"; fi
    DOSBOX_TMP=
}

log_is() {
    _log=$1
    shift
    printf '%s\r\n' "$@" | cmp -s - "$_log" && return 0
    fail "${_log##*/}: $(cat -A "$_log" 2>&1)"
    return 1
}

newest_run() {
    ls -td "$XDG_RUNTIME_DIR"/fenwarde/run*/ 2>/dev/null | head -n 1
}

dosbox_run() {
    limit=$1
    shift
    # timeout sends SIGTERM at the limit (DOSBox ignores SIGINT) and SIGKILL
    # 5 s later should that not end it.
    timeout -s TERM -k 5 "$limit" "$DOSBOX" "$@" </dev/null >"$DOSBOX_TMP/dosbox.log" 2>&1
    DOSBOX_STATUS=$?
    DOSBOX_TIMED_OUT=0
    case $DOSBOX_STATUS in 124 | 137) DOSBOX_TIMED_OUT=1 ;; esac
}
