#!/bin/sh
# The headless command line on real files, with a fake emulator directory
# whose pacifist.exe records how it was started. No display is available, so
# any attempt to open a window fails the test.
# Usage: headless_test.sh PATH_TO_FENWARDE
. "$(dirname "$0")/lib/setup.sh"

emu="$work/emu dir; \$(x)"
fake_emulator "$emu"

good() { record "15=\"$emu\"${sep}6=\"$work/hard disk, é\"${sep}12=\"$work/tos104.img\"${sep}30=#TRUE#${sep}28=#FALSE#${sep}38=128${sep}49=1${sep}50=1$*"; }

good >"$work/good.fwc"
# Field 17 (chkSTdisk) at 3, which no check box takes.
good "${sep}17=3" >"$work/bad.fwc"
record "15=\"$emu\"" | head -c 120 >"$work/short.fwc"
record >"$work/nodir.fwc"
record "15=\"$work/no emulator here\"" >"$work/noexe.fwc"
mkdir -p "$work/no emulator here"

# run NAME ARGS...: status in $status, output in $work/NAME.out and .err
run() {
  name=$1; shift
  "$fenwarde" "$@" >"$work/$name.out" 2>"$work/$name.err"
  status=$?
}
one_line() { [ "$(wc -l <"$1")" -eq 1 ] && [ -n "$(tr -d '\n' <"$1")" ]; }
wait_started() {
  i=0
  while [ ! -f "$emu/started.txt" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
}

# --go with a good file: Pacifist.ini written, the emulator started in its
# directory with both switches, nothing said.
run go_good --go "$work/good.fwc"
[ $status -eq 0 ] || fail "--go good.fwc: status $status: $(cat "$work/go_good.err")"
[ -s "$work/go_good.err" ] && fail "--go good.fwc printed: $(cat "$work/go_good.err")"
[ -s "$work/go_good.out" ] && fail "--go good.fwc wrote to standard output"
wait_started
if [ -f "$emu/started.txt" ]; then
  printf '%s\n[/maxspeed]\n[/ymrecord]\n' "$emu" | cmp -s - "$emu/started.txt" \
    || fail "emulator started as: $(cat "$emu/started.txt")"
else
  fail "--go good.fwc did not start pacifist.exe"
fi
[ -f "$emu/Pacifist.ini" ] || fail "--go good.fwc wrote no Pacifist.ini"
grep -q "hard disk, é" "$emu/Pacifist.ini" || fail "Pacifist.ini lacks the hard disk path"
grep -q "tos104.img" "$emu/Pacifist.ini" || fail "Pacifist.ini lacks the TOS path"
[ "$(tr -cd '\n' <"$emu/Pacifist.ini" | wc -c)" -eq "$(tr -cd '\r' <"$emu/Pacifist.ini" | wc -c)" ] \
  || fail "Pacifist.ini lines do not all end in CR LF"

# --print-ini: exactly the bytes that --go wrote, nothing on standard error.
run print_good --print-ini "$work/good.fwc"
[ $status -eq 0 ] || fail "--print-ini good.fwc: status $status: $(cat "$work/print_good.err")"
cmp "$work/print_good.out" "$emu/Pacifist.ini" || fail "--print-ini differs from the Pacifist.ini of --go"
[ -s "$work/print_good.err" ] && fail "--print-ini good.fwc printed: $(cat "$work/print_good.err")"

# The other two after-launch actions (minimize, end) have no window to act
# on: the emulator is started and the command succeeds just the same.
for action in "1=#FALSE#${sep}2=#TRUE#" "1=#FALSE#${sep}3=#TRUE#"; do
  good "${sep}$action" >"$work/action.fwc"
  rm -f "$emu/started.txt"
  run action --go "$work/action.fwc"
  wait_started
  [ $status -eq 0 ] && [ -f "$emu/started.txt" ] && [ ! -s "$work/action.err" ] \
    || fail "--go with action $action: status $status, $(cat "$work/action.err")"
done

# Standard output that cannot take the text is a failure, not a success.
if [ -w /dev/full ]; then
  "$fenwarde" --print-ini "$work/good.fwc" >/dev/full 2>"$work/full.err"
  status=$?
  [ $status -eq 1 ] && one_line "$work/full.err" || fail "--print-ini >/dev/full: status $status: $(cat "$work/full.err")"
fi

# A bad file: one line naming line and field, non-zero, nothing written,
# nothing started, no INI text.
printf 'earlier\r\n' >"$emu/Pacifist.ini"
rm -f "$emu/started.txt"
for mode in --go --print-ini; do
  run bad "$mode" "$work/bad.fwc"
  [ $status -ne 0 ] || fail "$mode bad.fwc: status 0"
  one_line "$work/bad.err" || fail "$mode bad.fwc: not one line: $(cat "$work/bad.err")"
  for word in "line 1" "field 17" "Use PC A: As ST A on Locations" bad.fwc; do
    grep -qi "$word" "$work/bad.err" || fail "$mode bad.fwc: message lacks '$word': $(cat "$work/bad.err")"
  done
  [ -s "$work/bad.out" ] && fail "$mode bad.fwc wrote to standard output"
done
run short --go "$work/short.fwc"
[ $status -ne 0 ] || fail "--go short.fwc: status 0"
one_line "$work/short.err" || fail "--go short.fwc: not one line: $(cat "$work/short.err")"
# A missing file: one line naming it.
for mode in --go --print-ini; do
  run missing "$mode" "$work/missing.fwc"
  [ $status -ne 0 ] || fail "$mode missing.fwc: status 0"
  one_line "$work/missing.err" && grep -q "missing.fwc" "$work/missing.err" \
    || fail "$mode missing.fwc: message: $(cat "$work/missing.err")"
  [ -s "$work/missing.out" ] && fail "$mode missing.fwc wrote to standard output"
done
sleep 0.5
printf 'earlier\r\n' | cmp -s - "$emu/Pacifist.ini" || fail "a failed load changed Pacifist.ini"
[ -f "$emu/started.txt" ] && fail "a failed load started the emulator"

# "Go !" failures: no emulator directory; no pacifist.exe in it.
run nodir --go "$work/nodir.fwc"
[ $status -ne 0 ] || fail "--go nodir.fwc: status 0"
grep -qxF "fenwarde: Please set the loactions first ! Set the PaCifiST folder, the folder that holds pacifist.exe, on the Locations tab." "$work/nodir.err" \
  || fail "--go nodir.fwc: message: $(cat "$work/nodir.err")"
run noexe --go "$work/noexe.fwc"
[ $status -ne 0 ] || fail "--go noexe.fwc: status 0"
one_line "$work/noexe.err" && grep -q "There is no pacifist.exe in .*Set the PaCifiST folder" "$work/noexe.err" \
  || fail "--go noexe.fwc: message: $(cat "$work/noexe.err")"
[ -z "$(ls -A "$work/no emulator here")" ] || fail "--go noexe.fwc wrote into a folder without the emulator"
# --print-run shows the same stop as the run.
run printrun_noexe --print-run "$work/noexe.fwc"
grep -q "^error: There is no pacifist.exe in " "$work/printrun_noexe.out" \
  || fail "--print-run noexe.fwc: $(cat "$work/printrun_noexe.out")"
# --print-ini needs no emulator directory: the text alone.
run print_nodir --print-ini "$work/nodir.fwc"
[ $status -eq 0 ] && [ -s "$work/print_nodir.out" ] || fail "--print-ini nodir.fwc: status $status"

# The run options of --go reach the DOSBox start: a stand-in for DOSBox
# records its arguments, keeps the generated configuration and answers as
# RUN.BAT would. DOSBox needs a display; the SDL driver stands for one.
cat >"$work/fake dosbox" <<'SCRIPT'
#!/bin/sh
# Fenwarde asks once which DOSBox it is.
if [ "$1" = --version ]; then echo "DOSBox version 0.74-3, copyright 2002-2019 DOSBox Team."; exit 0; fi
out=$(dirname "$0")/dosbox-run
for a in "$@"; do echo "[$a]"; done >"$out.args"
conf=
while [ $# -gt 0 ]; do
  case $1 in
  -conf) conf=$2; shift ;;
  "mount Y "*) y=${1#mount Y \"}; y=${y%\"} ;;
  esac
  shift
done
cp "$conf" "$out.conf"
printf 'RUN\r\n' >"$y/STATUS.TXT"
SCRIPT
chmod +x "$work/fake dosbox"
printf '[cpu]\ncycles=3000\n' >"$work/my dosbox.conf"
mkdir -p "$work/hard disk, é"
printf 'TOS' >"$work/tos104.img"
for screen in --fullscreen --windowed; do
  rm -f "$work/dosbox-run.args" "$work/dosbox-run.conf"
  SDL_VIDEODRIVER=dummy run dosbox --go --way dosbox --dosbox "$work/fake dosbox" \
    --dosbox-config "$work/my dosbox.conf" "$screen" "$work/good.fwc"
  [ $status -eq 0 ] || fail "--go --way dosbox $screen: status $status: $(cat "$work/dosbox.err")"
  # Our defaults first, then the user's own configuration, then what the set-up decides.
  sed -n 3,4p "$work/dosbox-run.args" 2>/dev/null | tr -d '\n' | grep -qxF "[-conf][$work/my dosbox.conf]" ||
    fail "$screen: DOSBox got: $(cat "$work/dosbox-run.args" 2>/dev/null)"
  case $screen in --fullscreen) want=true ;; *) want=false ;; esac
  grep -qx "fullscreen=$want" "$work/dosbox-run.conf" 2>/dev/null || fail "$screen: no fullscreen=$want"
done

# Warnings never stop a start: one line each on standard error, once.
good "${sep}39=1${sep}40=1" >"$work/ports.fwc"
SDL_VIDEODRIVER=dummy run ports --go --way dosbox --dosbox "$work/fake dosbox" "$work/ports.fwc"
[ $status -eq 0 ] || fail "warnings: status $status: $(cat "$work/ports.err")"
printf '%s\n' \
  "fenwarde: warning: The ST's serial port reaches only DOSBox's dummy port. To use a real one, set it in your own DOSBox config (serial1=directserial realport:ttyS0)." \
  "fenwarde: warning: The ST's parallel port reaches only a dummy port inside DOSBox. To use a real one, use a DOSBox that has one and set it in your own DOSBox config (parallel1=reallpt realbase:378)." |
  cmp -s - "$work/ports.err" || fail "warnings: $(cat "$work/ports.err")"

# The command line itself.
run help --help
[ $status -eq 0 ] || fail "--help: status $status: $(cat "$work/help.err")"
for option in --go --print-ini --print-run --library "--way <WAY>" "--dosbox <PROGRAM>" "--dosbox-config <FILE>" --fullscreen --windowed; do
  grep -q -- "^ *$option  " "$work/help.out" || fail "--help does not list $option: $(cat "$work/help.out")"
done
# The exit statuses that the runs above give, each explained.
grep -qx "Exit status:" "$work/help.out" || fail "--help does not explain the exit statuses"
for n in 0 1 2; do
  grep -q "^  $n  [a-z]" "$work/help.out" || fail "--help does not explain exit status $n: $(cat "$work/help.out")"
done
run version --version
[ $status -eq 0 ] && grep -qx "Fenwarde 0.2.4" "$work/version.out" || fail "--version: $(cat "$work/version.out")"
for args in "--bogus" "--go" "--print-ini" "--go --print-ini $work/good.fwc" "--go $work/good.fwc $work/bad.fwc" \
  "--go --way sometimes $work/good.fwc" "--go --fullscreen --windowed $work/good.fwc" \
  "--fullscreen $work/good.fwc" "--print-ini --dosbox dosbox-x $work/good.fwc" "--way dosbox $work/good.fwc" \
  "--library --go $work/good.fwc" "--library --print-ini $work/good.fwc" "--library --way dosbox $work"; do
  # shellcheck disable=SC2086
  run usage $args
  [ $status -eq 2 ] || fail "'$args': status $status"
  grep -q "^fenwarde: " "$work/usage.err" || fail "'$args': message: $(cat "$work/usage.err")"
  [ -s "$work/usage.out" ] && fail "'$args' wrote to standard output"
done
run bogus --bogus
grep -q "bogus" "$work/bogus.err" || fail "--bogus: message does not name the option: $(cat "$work/bogus.err")"

[ $failures -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "headless command line: all checks passed"
