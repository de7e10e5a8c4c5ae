#!/bin/sh
# `fenwarde FILE.fwc` in a private X server: the window starts and loads the
# file; "Go !" then writes exactly what `--print-ini` prints for that file and
# starts the emulator. A bad file given this way shows its message box and
# changes nothing.
# Usage: window_test.sh PATH_TO_FENWARDE
set -u
fenwarde=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib/x.sh"
. "$here/lib/fake_emulator.sh"
work=$(mktemp -d)
trap 'x_stop; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
export LC_ALL=C.UTF-8

emu="$work/emu dir"
fake_emulator "$emu"

# A good record: emulator directory, a hard disk with a comma and an accent,
# a TOS image, 4 MB, volume 128, both switches; "no action" after the start.
printf '%s\r\n' "#TRUE#,#FALSE#,#FALSE#,\"\",\"\",\"$work/hard disk, é\",\"\",\"\",\"\",\"\",\"\",\"$work/tos104.img\",\"\",\"\",\"$emu\",\"\",0,0,3,1,#TRUE#,#FALSE#,0,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#TRUE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1,0,128,0,0,0,#FALSE#,#FALSE#,5,0,0,2,0,1,1" >"$work/good.fwc"
sed 's/,0,0,3,1,/,3,0,3,1,/' "$work/good.fwc" >"$work/bad.fwc"

x_stop_app() { kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; APP_PID=; }

# Starts the window with a file, through a wrapper that x.sh's app_start runs.
start_with() {
  printf '#!/bin/sh\nexec "%s" "%s"\n' "$fenwarde" "$1" >"$work/start"
  chmod +x "$work/start"
  app_start "$work/start"
}

# Prints the id of the visible message box (title "Fenwarde"), waiting up to
# ten seconds for it; fails when none appears.
box_shown() {
  id=$(xdotool search --onlyvisible --name '^Fenwarde$' 2>/dev/null | head -n 1)
  [ -n "$id" ]
}
box_gone() { ! box_shown; }
message_box() { wait_until 100 box_shown && echo "$id"; }

x_start || exit 1

# A good file: "Go !" right after the start writes what --print-ini prints.
start_with "$work/good.fwc"
click_twips 360 5640 2895 255 # "Go !" on the first tab
wait_until 100 [ -f "$emu/started.txt" ]
[ -f "$emu/started.txt" ] || fail "Go ! after loading good.fwc did not start the emulator"
"$fenwarde" --print-ini "$work/good.fwc" >"$work/printed.ini" 2>"$work/printed.err" || fail "--print-ini failed"
cmp "$work/printed.ini" "$emu/Pacifist.ini" || fail "the window's Pacifist.ini differs from --print-ini"
grep -q "Mount=$work/hard disk, é" "$emu/Pacifist.ini" || fail "the loaded hard disk is not in Pacifist.ini"
printf '%s\n[/maxspeed]\n[/ymrecord]\n' "$emu" | cmp -s - "$emu/started.txt" \
  || fail "emulator started as: $(cat "$emu/started.txt")"
x_stop_app

# A bad file: a message box over the window; once it is closed the settings
# are still the startup ones, so "Go !" only asks for the locations and
# neither writes Pacifist.ini nor starts the emulator.
cp "$emu/Pacifist.ini" "$work/before.ini"
rm -f "$emu/started.txt"
start_with "$work/bad.fwc"
if box=$(message_box); then
  xdotool windowfocus --sync "$box" key Return
  wait_until 50 box_gone
  click_twips 360 5640 2895 255
  message_box >/dev/null || fail "bad.fwc: Go ! showed no message"
else
  fail "bad.fwc: no message box"
fi
sleep 0.5
cmp -s "$work/before.ini" "$emu/Pacifist.ini" || fail "bad.fwc: Pacifist.ini changed"
[ -f "$emu/started.txt" ] && fail "bad.fwc: the emulator was started"
x_stop_app

[ $failures -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "window with a configuration file: all checks passed"
