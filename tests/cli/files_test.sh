#!/bin/sh
# Unusual configuration files on the command line: a name that is not UTF-8
# is opened by its bytes; a named pipe, a device, a folder and a huge file are
# refused at once with one line saying what they are, and nothing is started.
# Usage: files_test.sh PATH_TO_FENWARDE
. "$(dirname "$0")/lib/setup.sh"

emu="$work/emu"
fake_emulator "$emu"
# The startup record with the emulator directory set.
record "15=\"$emu\"" >"$work/plain.fwc"

run() {
  name=$1; shift
  timeout 20 "$fenwarde" "$@" >"$work/$name.out" 2>"$work/$name.err"
  status=$?
}

# A name in Latin-1 ("café.fwc"), given as it lies on disk and relative to
# the working directory.
latin1=$(printf 'caf\351.fwc')
cp "$work/plain.fwc" "$work/$latin1"
run plain --print-ini "$work/plain.fwc"
[ $status -eq 0 ] || fail "--print-ini plain.fwc: status $status: $(cat "$work/plain.err")"
run latin1 --print-ini "$work/$latin1"
[ $status -eq 0 ] || fail "--print-ini with a Latin-1 name: status $status: $(cat "$work/latin1.err")"
cmp -s "$work/latin1.out" "$work/plain.out" || fail "--print-ini with a Latin-1 name gave other text"
(cd "$work" && timeout 20 "$fenwarde" --go "$latin1" >"$work/go.out" 2>"$work/go.err")
[ $? -eq 0 ] || fail "--go with a relative Latin-1 name: $(cat "$work/go.err")"
i=0
while [ ! -f "$emu/started.txt" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -f "$emu/started.txt" ] || fail "--go with a Latin-1 name started nothing"

# Files that are not configuration files.
mkfifo "$work/pipe.fwc"
mkdir "$work/folder.fwc"
: >"$work/huge.fwc"
truncate -s 65M "$work/huge.fwc"
check() { # NAME FILE EXPECTED-LINE
  run "$1" --print-ini "$2"
  [ $status -eq 1 ] || fail "$1: status $status (a timeout is 124)"
  [ "$(cat "$work/$1.err")" = "$3" ] || fail "$1: said: $(cat "$work/$1.err")"
  [ -s "$work/$1.out" ] && fail "$1: printed INI text"
}
check pipe "$work/pipe.fwc" "fenwarde: Could not open \"$work/pipe.fwc\": pipe.fwc is not a regular file: it is a named pipe."
check zero /dev/zero "fenwarde: Could not open \"/dev/zero\": zero is not a regular file: it is a device."
check folder "$work/folder.fwc" "fenwarde: Could not open \"$work/folder.fwc\": folder.fwc is not a regular file: it is a folder."
check huge "$work/huge.fwc" "fenwarde: Could not open \"$work/huge.fwc\": huge.fwc is larger than 64 MiB, too large to be a configuration file."

[ $failures -eq 0 ] || exit 1
echo "files_test: all passed"
