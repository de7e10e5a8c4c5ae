#!/bin/sh
# "fenwarde --go" through the real DOSBox, headless, with the DOS test double
# as pacifist.exe: the user's paths (spaces, umlauts, ; $ % ( ), an emulator
# folder path of over 300 bytes) reach the program under their DOS names; a
# missing file, no program, no DOSBox, no display, a user configuration whose
# [autoexec] says exit, a program that never ends, and the clean-up that
# leaves the user's files alone.
# Usage: go.sh PATH_TO_FENWARDE DOS_DOUBLE_DIR
set -u
fenwarde=$1
doubles=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/dosbox.sh"
. "$here/lib/record.sh"
dosbox_setup || exit 1
trap 'cleanup' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

w=$DOSBOX_TMP
runs=$XDG_RUNTIME_DIR/fenwarde
# DOSBox processes that a test leaves running are ended at the end.
cleanup() {
  for owner in "$runs"/run*/owner; do
    [ -f "$owner" ] && kill -TERM "$(cut -d' ' -f1 "$owner")" 2>/dev/null
  done
  dosbox_cleanup
}

# A folder path of over 300 bytes, with the characters that break a DOSBox
# mount path or a batch line.
long=$w/emulator
for part in "PaCifiST 0.49 für den ST; \$HOME %PATH% (1)" "$(printf 'x%.0s' $(seq 1 120))" \
  "$(printf 'y%.0s' $(seq 1 120))"; do long=$long/$part; done
mkdir -p "$long"
[ ${#long} -gt 300 ] || { echo "FAIL: the folder path is only ${#long} bytes" >&2; exit 1; }
cp "$doubles/pacifist.exe" "$long/PACIFIST.EXE"
user="$w/Anna's files"
mkdir -p "$user/hard disk ü; \$x (2)" "$user/roms %1%"
printf 'TOS' >"$user/roms %1%/TOS 1.04 (de).img"
printf 'FLOPPY' >"$user/Spiel; Nr. 1.st"
printf 'keep' >"$user/hard disk ü; \$x (2)/GAME.PRG"

good() {
  record "15=\"$long\"${sep}6=\"$user/hard disk ü; \$x (2)\"${sep}12=\"$user/roms %1%/TOS 1.04 (de).img\"${sep}4=\"$user/Spiel; Nr. 1.st\"${sep}49=1${sep}50=1$*"
}
good >"$w/good.fwc"

# run NAME ARGS...: status in $status, standard error in $w/NAME.err
run() {
  name=$1; shift
  "$fenwarde" "$@" >"$w/$name.out" 2>"$w/$name.err"
  status=$?
}
# The process id of the DOSBox of the newest run folder; empty when there is
# none (a DOSBox that ended before Fenwarde did has had its folder removed).
dosbox_pid() {
  newest=$(newest_run)
  [ -n "$newest" ] && cut -d' ' -f1 "${newest}owner"
}
# The status word of the newest run folder, "gone" when there is none.
run_status() {
  newest=$(newest_run)
  if [ -n "$newest" ]; then [ ! -f "${newest}y/STATUS.TXT" ] || tr -d '\r\n ' <"${newest}y/STATUS.TXT"; else echo gone; fi
}
# wait_gone PID: waits up to 10 s for the process to end.
wait_gone() {
  [ -n "$1" ] || return 0
  i=0
  while kill -0 "$1" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  ! kill -0 "$1" 2>/dev/null
}

# --- The user's paths under their DOS names.
run go --go "$w/good.fwc"
[ $status -eq 0 ] || fail "--go: status $status: $(cat "$w/go.err")"
[ -s "$w/go.err" ] && fail "--go said: $(cat "$w/go.err")"
pid=$(dosbox_pid)
wait_gone "$pid" || fail "DOSBox did not end"
log_is "$long/FAKEPAC.LOG" "TAIL  /maxspeed /ymrecord" "INI OK" "MOUNT D:\\HD1 OK" "OPEN D:\\FLOPPYA.ST OK" \
  "OPEN D:\\TOS104.IMG OK" END
case $(run_status) in END0 | gone) ;; *) fail "status: $(run_status)" ;; esac
"$fenwarde" --print-ini --way dosbox "$w/good.fwc" >"$w/expected.ini"
cmp -s "$w/expected.ini" "$long/INICOPY.TXT" || fail "PaCifiST read another INI than --print-ini --way dosbox prints"
grep -q "^Mount=D:\\\\HD1 *$(printf '\r')\$" "$long/INICOPY.TXT" || fail "no Mount=D:\\HD1 line"
# After the run Pacifist.ini holds the preview's text again, with the user's paths.
"$fenwarde" --print-ini "$w/good.fwc" >"$w/preview.ini"
cmp -s "$w/preview.ini" "$long/Pacifist.ini" || fail "Pacifist.ini was not given the preview's text back"
[ "$(cat "$user/hard disk ü; \$x (2)/FAKEPAC.TMP")" = x ] || fail "the write to D:\\HD1 did not reach the folder"
"$fenwarde" --print-ini "$w/good.fwc" | grep -q "^Tos = $user/roms %1%/TOS 1.04 (de).img" ||
  fail "the plain --print-ini lost the user's paths"

# --- Memory: the XMS that the program sees grows with the ST memory chosen
# (1 MB: DOSBox's 16; 14 MB: 14 + 4 = 18).
xms() { sed -n 's/^XMS \([0-9]*\)\r$/\1/p' "$long/FAKEPAC.MEM"; }
small=$(xms)
[ -n "$small" ] && [ "$small" -ge 15000 ] || fail "1 MB: $(cat -A "$long/FAKEPAC.MEM")"
good "${sep}28=#FALSE#${sep}35=#TRUE#" >"$w/14mb.fwc"
run 14mb --go "$w/14mb.fwc"
[ $status -eq 0 ] || fail "14 MB: status $status: $(cat "$w/14mb.err")"
large=$(xms)
[ -n "$large" ] && [ "$large" -eq $((small + 2048)) ] || fail "14 MB: XMS $large after $small for 1 MB"

# --- What DOSBox takes from the configurations --print-run shows, read in
# their order: the user's cycles=20000 stays, memory and joystick follow the
# set-up.
printf '[cpu]\ncycles=20000\n' >"$w/cycles.conf"
# settings FWC: "cycles memsize joysticktype" as DOSBox has them.
settings() {
  rm -rf "$w/plan"
  mkdir -p "$w/plan"
  "$fenwarde" --print-run --dosbox-config "$w/cycles.conf" "$1" >"$w/plan.txt"
  awk -v dir="$w/plan" '/^--- / { f = ""; if ($2 ~ /defaults.conf$/) f = dir "/defaults.conf";
    if ($2 ~ /decided.conf$/) f = dir "/decided.conf"; next } f != "" { print > f }' "$w/plan.txt"
  dosbox_run 20 -conf "$w/plan/defaults.conf" -conf "$w/cycles.conf" -conf "$w/plan/decided.conf" -noautoexec \
    -c "mount Y \"$w/plan\"" -c "config -get cpu cycles > Y:\\C.TXT" -c "config -get dosbox memsize > Y:\\M.TXT" \
    -c "config -get joystick joysticktype > Y:\\J.TXT" -c exit
  for f in C M J; do tr -d '\r\n' <"$w/plan/$f.TXT"; echo; done | paste -sd' '
}
[ "$(settings "$w/good.fwc")" = "20000 16 none" ] || fail "1 MB, no joystick: DOSBox has $(settings "$w/good.fwc")"
good "${sep}28=#FALSE#${sep}35=#TRUE#${sep}45=1" >"$w/stick.fwc"
[ "$(settings "$w/stick.fwc")" = "20000 18 auto" ] || fail "14 MB, joystick: DOSBox has $(settings "$w/stick.fwc")"

# --- A missing file: one message naming it, nothing written or started.
rm -f "$long/Pacifist.ini" "$long/FAKEPAC.LOG"
good "${sep}5=\"$user/no such disk.st\"" >"$w/missing.fwc"
run missing --go "$w/missing.fwc"
[ $status -eq 1 ] || fail "missing file: status $status"
grep -q "no such disk.st\" (floppy B image: no such file)" "$w/missing.err" || fail "missing: $(cat "$w/missing.err")"
[ -e "$long/Pacifist.ini" ] && fail "missing file: Pacifist.ini written"
sleep 1
[ -e "$long/FAKEPAC.LOG" ] && fail "missing file: the program ran"

# --- A Pacifist.ini that is a link: refused, the file it leads to unchanged,
# nothing started.
printf 'mine\n' >"$user/notes.txt"
ln -s "$user/notes.txt" "$long/Pacifist.ini"
run inilink --go "$w/good.fwc"
[ $status -eq 1 ] || fail "linked INI: status $status"
grep -q "Pacifist.ini in \"$long\" is a link to \"$user/notes.txt\"" "$w/inilink.err" ||
  fail "linked INI: $(cat "$w/inilink.err")"
[ "$(cat "$user/notes.txt")" = mine ] || fail "linked INI: the link's target was written"
[ -L "$long/Pacifist.ini" ] || fail "linked INI: the link was replaced"
sleep 1
[ -e "$long/FAKEPAC.LOG" ] && fail "linked INI: the program ran"
rm -f "$long/Pacifist.ini"

# --- No program in the folder.
mkdir -p "$w/empty folder"
record "15=\"$w/empty folder\"" >"$w/noexe.fwc"
run noexe --go --way dosbox "$w/noexe.fwc"
[ $status -eq 1 ] || fail "no program: status $status"
grep -q "There is no pacifist.exe in \"$w/empty folder\"" "$w/noexe.err" ||
  fail "no program: $(cat "$w/noexe.err")"
[ -z "$(ls -A "$w/empty folder")" ] || fail "no program: something was written into the folder"

# --- No DOSBox, and no display: nothing written or started.
PATH=/nonexistent "$fenwarde" --go "$w/good.fwc" 2>"$w/nodosbox.err"
status=$?
[ $status -eq 1 ] || fail "no DOSBox: status $status"
grep -q "Install the dosbox package" "$w/nodosbox.err" || fail "no DOSBox: $(cat "$w/nodosbox.err")"
(unset SDL_VIDEODRIVER; "$fenwarde" --go "$w/good.fwc" 2>"$w/nodisplay.err")
status=$?
[ $status -eq 1 ] || fail "no display: status $status"
grep -q "DOSBox needs a display" "$w/nodisplay.err" || fail "no display: $(cat "$w/nodisplay.err")"
[ -e "$long/Pacifist.ini" ] && fail "no DOSBox or display: Pacifist.ini written"

# --- The user's own configuration, whose [autoexec] mounts C: elsewhere and
# says exit, and which turns the speed down: our run still happens.
printf '[cpu]\ncycles=100\n[autoexec]\nmount c /\nexit\n' >"$w/my dosbox.conf"
run userconf --go --dosbox-config "$w/my dosbox.conf" "$w/good.fwc"
[ $status -eq 0 ] || fail "user config: status $status: $(cat "$w/userconf.err")"
wait_gone "$(dosbox_pid)" || fail "user config: DOSBox did not end"
log_is "$long/FAKEPAC.LOG" "TAIL  /maxspeed /ymrecord" "INI OK" "MOUNT D:\\HD1 OK" "OPEN D:\\FLOPPYA.ST OK" \
  "OPEN D:\\TOS104.IMG OK" END

# --- PaCifiST that quits at once with an error: a failed start that says
# why, with what it printed; Pacifist.ini gets the preview's text back.
cp "$doubles/exit3/pacifist.exe" "$long/PACIFIST.EXE"
run exit3 --go "$w/good.fwc"
[ $status -eq 1 ] || fail "exit3: status $status"
grep -q "PaCifiST stopped at once with error code 3. It printed: Not enough memory" "$w/exit3.err" ||
  fail "exit3: $(cat "$w/exit3.err")"
cmp -s "$w/preview.ini" "$long/Pacifist.ini" || fail "exit3: Pacifist.ini was not given the preview's text back"
[ "$(ls -d "$runs"/run* 2>/dev/null | wc -l)" -eq 0 ] || fail "exit3: the run folder was left"

# --- A program that never ends: --go stays while it runs, a second run
# beside it leaves its folder alone, and when DOSBox is ended --go exits 0.
cp "$doubles/hang/pacifist.exe" "$long/PACIFIST.EXE"
"$fenwarde" --go "$w/good.fwc" >"$w/hang.out" 2>"$w/hang.err" &
hang_go=$!
i=0
while [ "$(run_status)" != RUN ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
pid=$(dosbox_pid)
[ -n "$pid" ] || fail "hang: no live run folder"
hung=$(newest_run)
sleep 2
kill -0 "$hang_go" 2>/dev/null || fail "hang: --go ended while DOSBox ran"
kill -0 "$pid" 2>/dev/null || fail "hang: DOSBox ended by itself"
cp "$doubles/pacifist.exe" "$long/PACIFIST.EXE"
run again --go "$w/good.fwc"
[ $status -eq 0 ] || fail "second run beside a live one: status $status"
[ -d "$hung" ] || fail "the folder of a live run was removed"
kill -TERM "$pid"
wait_gone "$pid" || fail "DOSBox did not end on SIGTERM"
wait "$hang_go"
hang_status=$?
[ $hang_status -eq 0 ] || fail "hang: --go exited with $hang_status: $(cat "$w/hang.err")"
[ -s "$w/hang.err" ] && fail "hang: --go said: $(cat "$w/hang.err")"
[ -d "$hung" ] && fail "hang: the run folder was left"

# --- A stubborn DOSBox stand-in: a script that ignores SIGTERM and has a
# child (which ignores it too) never starts PaCifiST. After the time limit
# both are really ended, and the message says how.
cat >"$w/stubborn" <<SCRIPT
#!/bin/sh
[ "\$1" = --version ] && { echo "DOSBox version 0.74-3"; exit 0; }
trap '' TERM
sleep 300 &
echo "\$\$ \$!" >"$w/stubborn.pids"
while :; do sleep 1; done
SCRIPT
chmod +x "$w/stubborn"
run stubborn --go --dosbox "$w/stubborn" "$w/good.fwc"
[ $status -eq 1 ] || fail "stubborn: status $status"
grep -q "did not start PaCifiST within 10 seconds, and it did not end when asked, so Fenwarde killed it and everything it had started" "$w/stubborn.err" ||
  fail "stubborn: $(cat "$w/stubborn.err")"
for p in $(cat "$w/stubborn.pids"); do
  kill -0 "$p" 2>/dev/null && { fail "stubborn: process $p still runs"; kill -KILL "$p"; }
done
cmp -s "$w/preview.ini" "$long/Pacifist.ini" || fail "stubborn: Pacifist.ini was not given the preview's text back"

# --- Clean-up: the next "Go !" removes every ended run's folder, and the
# user's files are all there.
run last --go "$w/good.fwc"
wait_gone "$(dosbox_pid)"
left=$(ls -d "$runs"/run* 2>/dev/null | wc -l)
[ "$left" -le 1 ] || fail "clean-up: $left run folders left"
[ "$(cat "$user/roms %1%/TOS 1.04 (de).img")" = TOS ] || fail "the TOS image changed"
[ "$(cat "$user/Spiel; Nr. 1.st")" = FLOPPY ] || fail "the floppy image changed"
[ "$(cat "$user/hard disk ü; \$x (2)/GAME.PRG")" = keep ] || fail "the hard disk's file changed"
[ -f "$long/PACIFIST.EXE" ] || fail "the emulator is gone"
# At exit, too: --print-ini makes no run and leaves none behind.
"$fenwarde" --print-ini "$w/good.fwc" >/dev/null
run final --go --way direct "$w/good.fwc"
[ "$(ls -d "$runs"/run* 2>/dev/null | wc -l)" -eq 0 ] || fail "clean-up at exit: run folders left"

[ $failures -eq 0 ] && echo "PASS" || echo "$failures failure(s)"
[ $failures -eq 0 ]
