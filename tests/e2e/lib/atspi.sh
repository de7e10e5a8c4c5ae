# Runs a command with a private session bus and accessibility bus, as a
# desktop session has them, so that the program shows on the accessibility
# bus (AT-SPI). Source after x.sh; call it as: atspi_run COMMAND...
atspi_run() {
    [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "at-spi-bus-launcher is missing (at-spi2-core)" >&2; return 1; }
    command -v dbus-run-session >/dev/null || { echo "dbus-run-session is missing (dbus)" >&2; return 1; }
    /usr/bin/python3 -c 'import pyatspi' || { echo "pyatspi is missing (python3-pyatspi)" >&2; return 1; }
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 XDG_RUNTIME_DIR="$X_TMP" \
        dbus-run-session -- sh -c '
            /usr/libexec/at-spi-bus-launcher --launch-immediately >"$0/bus.log" 2>&1 &
            bus=$!
            # A program started before the bus has its name comes up without
            # accessibility on a loaded machine: wait for the name, 5 s at most.
            tries=50
            until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
                    org.a11y.Bus.GetAddress >/dev/null 2>&1; do
                tries=$((tries - 1))
                [ $tries -gt 0 ] || { echo "the accessibility bus did not start" >&2; cat "$0/bus.log" >&2; exit 1; }
                sleep 0.1
            done
            "$@"
            status=$?
            kill $bus 2>/dev/null
            exit $status' "$X_TMP" "$@"
}

# Starts $PROGRAM with app_start under atspi_run, gives its window the focus
# when the second argument is "activate", and runs the check lib/CHECK with
# the program on the bus; the program's log shows when the check fails.
# PROGRAM and HERE must be exported. Call it as: atspi_check CHECK [activate]
atspi_check() {
    CHECK=$1
    ACTIVATE=${2:-}
    export CHECK ACTIVATE
    atspi_run sh -c '
        . "$HERE/lib/x.sh"
        app_start "$PROGRAM" || exit 1
        if [ "$ACTIVATE" = activate ]; then xdotool windowactivate --sync "$WIN" 2>/dev/null || true; fi
        PYTHONPATH="$HERE/lib" /usr/bin/python3 "$HERE/lib/$CHECK"
        status=$?
        [ $status -eq 0 ] || cat "$X_TMP/app.log" >&2
        kill $APP_PID
        exit $status'
}
