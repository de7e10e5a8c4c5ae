# Shell helpers for driving the built program in a private Xvfb server.
# Source it; call x_start first and x_stop (or let the EXIT trap do it) last.

# wait_until TENTHS CMD...: runs CMD every 0.1 s until it succeeds, for at most
# TENTHS tenths of a second; status 0 when it did, 1 when time ran out.
wait_until() {
    _wu_left=$1
    shift
    until "$@"; do
        [ "$_wu_left" -gt 0 ] || return 1
        _wu_left=$((_wu_left - 1))
        sleep 0.1
    done
}

# has_ended PID: status 0 once the process is gone.
has_ended() { ! kill -0 "$1" 2>/dev/null; }

# window_shown NAME: status 0 while a visible window's name matches NAME.
window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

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
    wait_until 50 [ -s "$X_TMP/display" ] || { echo "Xvfb did not start" >&2; cat "$X_TMP/xvfb.log" >&2; return 1; }
    DISPLAY=:$(cat "$X_TMP/display")
    export DISPLAY
}

# wm_start: starts openbox as the window manager (WM_PID), as on a desktop, and
# waits up to 5 s until it manages the screen; x_stop ends it.
wm_start() {
    command -v openbox >/dev/null || { echo "openbox is missing (scripts/deps test installs it)" >&2; return 1; }
    openbox --sm-disable >"$X_TMP/openbox.log" 2>&1 &
    WM_PID=$!
    wait_until 50 wm_running || { echo "openbox did not start" >&2; cat "$X_TMP/openbox.log" >&2; return 1; }
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

x_stop() {
    if [ -n "${APP_PID:-}" ]; then kill "$APP_PID" 2>/dev/null || true; wait "$APP_PID" 2>/dev/null || true; fi
    if [ -n "${WM_PID:-}" ]; then kill "$WM_PID" 2>/dev/null || true; wait "$WM_PID" 2>/dev/null || true; fi
    if [ -n "${X_PID:-}" ]; then kill "$X_PID" 2>/dev/null || true; wait "$X_PID" 2>/dev/null || true; fi
    if [ -n "${X_TMP:-}" ]; then rm -rf "$X_TMP"; fi
    APP_PID= WM_PID= X_PID= X_TMP=
}

# Starts the program ($1) and waits until its main window is shown; sets
# APP_PID, WIN and the window's place WX, WY.
app_start() {
    QT_QPA_PLATFORM=xcb "$1" >"$X_TMP/app.log" 2>&1 &
    APP_PID=$!
    # 20 s: a machine busy with a parallel build can take long to show it.
    wait_until 200 main_window_shown || { echo "the window did not show" >&2; cat "$X_TMP/app.log" >&2; return 1; }
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    WX=$X WY=$Y
    # Let the first paint and focus settle.
    sleep 0.3
}

# Sets WIN to the main window's id; status 0 when it is shown.
main_window_shown() {
    WIN=$(xdotool search --onlyvisible --name '^Fenwarde v0\.2\.4$' 2>/dev/null | head -n 1) || true
    [ -n "$WIN" ]
}

# app_wait_end TENTHS: waits up to TENTHS tenths of a second for the program
# (APP_PID) to end; then sets APP_STATUS to its exit status and clears APP_PID.
# Status 1 when it still runs.
app_wait_end() {
    wait_until "$1" has_ended "$APP_PID" || return 1
    APP_STATUS=0
    wait "$APP_PID" || APP_STATUS=$?
    APP_PID=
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
