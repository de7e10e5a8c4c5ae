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
  if [ -n "$newest" ]; then tr -d '\r\n ' <"${newest}y/STATUS.TXT"; else echo gone; fi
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
cmp -s "$w/expected.ini" "$long/Pacifist.ini" || fail "Pacifist.ini is not what --print-ini --way dosbox prints"
cmp -s "$long/Pacifist.ini" "$long/INICOPY.TXT" || fail "PaCifiST read another INI than Fenwarde wrote"
grep -q "^Mount=D:\\\\HD1 *$(printf '\r')\$" "$long/Pacifist.ini" || fail "no Mount=D:\\HD1 line"
[ "$(cat "$user/hard disk ü; \$x (2)/FAKEPAC.TMP")" = x ] || fail "the write to D:\\HD1 did not reach the folder"
"$fenwarde" --print-ini "$w/good.fwc" | grep -q "^Tos = $user/roms %1%/TOS 1.04 (de).img" ||
  fail "the plain --print-ini lost the user's paths"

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

# --- The errorlevel is recorded.
cp "$doubles/exit3/pacifist.exe" "$long/PACIFIST.EXE"
run exit3 --go "$w/good.fwc"
[ $status -eq 0 ] || fail "exit3: status $status"
wait_gone "$(dosbox_pid)"
case $(run_status) in END3 | gone) ;; *) fail "exit3 status: $(run_status)" ;; esac

# --- A program that never ends: started, and DOSBox ends on SIGTERM.
cp "$doubles/hang/pacifist.exe" "$long/PACIFIST.EXE"
run hang --go "$w/good.fwc"
[ $status -eq 0 ] || fail "hang: status $status: $(cat "$w/hang.err")"
pid=$(dosbox_pid)
[ -n "$pid" ] || fail "hang: no live run folder"
hung=$(newest_run)
sleep 1
kill -0 "$pid" 2>/dev/null || fail "hang: DOSBox ended by itself"
# The next run leaves the live run's folder alone.
cp "$doubles/pacifist.exe" "$long/PACIFIST.EXE"
run again --go "$w/good.fwc"
[ $status -eq 0 ] || fail "second run beside a live one: status $status"
[ -d "$hung" ] || fail "the folder of a live run was removed"
kill -TERM "$pid"
wait_gone "$pid" || fail "DOSBox did not end on SIGTERM"
wait_gone "$(dosbox_pid)"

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
