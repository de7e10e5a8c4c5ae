# Shell helpers for driving the built program in a private Xvfb server.
# Source it; call x_start first and x_stop (or let the EXIT trap do it) last.

# x_start also gives the program a private home, configuration folder and
# runtime folder, so the user's own settings and run folders stay out of it.
x_start() {
    X_TMP=$(mktemp -d)
    HOME=$X_TMP/home
    XDG_CONFIG_HOME=$X_TMP/config
    XDG_RUNTIME_DIR=$X_TMP/run
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export HOME XDG_CONFIG_HOME XDG_RUNTIME_DIR
    # Xvfb picks a free display itself and writes its number to the file.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$X_TMP/display" 2>"$X_TMP/xvfb.log" &
    X_PID=$!
    i=0
    while [ ! -s "$X_TMP/display" ]; do
        i=$((i + 1))
        [ $i -gt 100 ] && { echo "Xvfb did not start" >&2; cat "$X_TMP/xvfb.log" >&2; return 1; }
        sleep 0.05
    done
    DISPLAY=:$(cat "$X_TMP/display")
    export DISPLAY
}

x_stop() {
    if [ -n "${APP_PID:-}" ]; then kill "$APP_PID" 2>/dev/null || true; wait "$APP_PID" 2>/dev/null || true; fi
    if [ -n "${X_PID:-}" ]; then kill "$X_PID" 2>/dev/null || true; wait "$X_PID" 2>/dev/null || true; fi
    if [ -n "${X_TMP:-}" ]; then rm -rf "$X_TMP"; fi
    APP_PID= X_PID= X_TMP=
}

# Starts the program ($1) and waits until its main window is shown; sets
# APP_PID, WIN and the window's place WX, WY.
app_start() {
    QT_QPA_PLATFORM=xcb "$1" >"$X_TMP/app.log" 2>&1 &
    APP_PID=$!
    WIN=
    i=0
    while [ -z "$WIN" ]; do
        i=$((i + 1))
        [ $i -gt 200 ] && { echo "the window did not show" >&2; cat "$X_TMP/app.log" >&2; return 1; }
        sleep 0.05
        WIN=$(xdotool search --onlyvisible --name '^Fenwarde v0\.2\.4$' 2>/dev/null | head -n 1) || true
    done
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    WX=$X WY=$Y
    # Let the first paint and focus settle.
    sleep 0.3
}

# Clicks at a point given in pixels from the window's top-left corner.
click_at() {
    xdotool mousemove $((WX + $1)) $((WY + $2)) click 1
    sleep 0.15
}

# Clicks a tab (0 to 7) of the two rows of four.
click_tab() {
    click_at $(((($1 % 4) * 2 + 1) * 585 / 8)) $((($1 / 4) * 20 + 10))
}

# Clicks the centre of a rectangle given in twips from the window's client corner.
click_twips() {
    click_at $((($1 + $3 / 2) / 15)) $((($2 + $4 / 2) / 15))
}
