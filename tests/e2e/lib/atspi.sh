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
            "$@"
            status=$?
            kill $bus 2>/dev/null
            exit $status' "$X_TMP" "$@"
}
