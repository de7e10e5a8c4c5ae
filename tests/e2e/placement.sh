#!/bin/sh
# At start the window is centred by its outer size, border and title bar
# included: exactly without a window manager, and under a real one (openbox)
# from the first time it shows, without moving afterwards.
# Usage: placement.sh path/to/fenwarde
set -eu
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/x.sh"
XEV_PID=
cleanup() {
    [ -n "$XEV_PID" ] && kill "$XEV_PID" 2>/dev/null
    x_stop
}
trap cleanup EXIT INT TERM
fail() { echo "FAIL: $*" >&2; [ -n "${X_TMP:-}" ] && cat "$X_TMP/app.log" >&2; exit 1; }
command -v xev >/dev/null || fail "xev is missing (x11-utils)"

# Screen 1024 x 768 (lib/x.sh).
screen_w=1024 screen_h=768

# The outer rectangle of the window: its frame under a window manager, else itself.
outer_of() {
    top=$1
    parent=$(xwininfo -tree -id "$top" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    [ "$parent" = "$root" ] || top=$parent
    eval "$(xwininfo -id "$top" | awk '
        /Absolute upper-left X/ {print "OX=" $4}
        /Absolute upper-left Y/ {print "OY=" $4}
        /Width:/ {print "OW=" $2}
        /Height:/ {print "OH=" $2}')"
    OUTER=$top
}

# The positions the outer window moved to after it was mapped, from the
# root's substructure events; none means it never moved once shown.
moves_after_map() {
    awk -v w="$1" '
        /^MapNotify event/ { getline; if ($0 ~ "window " w ",") mapped = 1 }
        /^ConfigureNotify event/ {
            getline
            if ($0 !~ "window " w ",") next
            match($0, /\([-0-9]+,[-0-9]+\)/); at = substr($0, RSTART, RLENGTH)
            if (mapped && at != shown) print at
            if (!mapped) shown = at
        }' "$X_TMP/xev.log"
}

check_centred() {
    what=$1
    outer_of "$WIN"
    want_x=$(((screen_w - OW) / 2)) want_y=$(((screen_h - OH) / 2))
    dx=$((OX - want_x)) dy=$((OY - want_y))
    [ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ] ||
        fail "$what: outer window at $OX,$OY (${OW}x$OH), centred would be $want_x,$want_y"
    echo "$what: outer window at $OX,$OY (${OW}x$OH)"
}

stop_app() {
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
}

watch_root() {
    xev -root -event substructure >"$X_TMP/xev.log" 2>&1 &
    XEV_PID=$!
    sleep 0.3
}

# Without a window manager: the window itself, exactly centred.
x_start
watch_root
app_start "$program"
check_centred "no window manager"
eval "$(xdotool getwindowgeometry --shell "$WIN")"
[ "$X" -eq $(((screen_w - 585) / 2)) ] && [ "$Y" -eq $(((screen_h - 409) / 2)) ] ||
    fail "no window manager: window at $X,$Y"
moves=$(moves_after_map "$OUTER")
[ -z "$moves" ] || fail "no window manager: the window moved after it showed: $(echo $moves)"
stop_app
kill "$XEV_PID"; XEV_PID=
x_stop

# Under openbox: the frame, title bar included, centred from the start.
x_start
wm_start || fail "no window manager"
watch_root
app_start "$program"
sleep 0.5
check_centred "openbox"
[ "$OUTER" != "$WIN" ] || fail "openbox: the window has no frame"
[ "$OH" -gt 409 ] || fail "openbox: the frame has no title bar (${OW}x$OH)"
moves=$(moves_after_map "$OUTER")
[ -z "$moves" ] || fail "openbox: the frame moved after it showed, to $(echo $moves)"
echo "ok"
