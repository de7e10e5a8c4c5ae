# Sourced first by the headless command-line tests, with the test's own
# arguments: sets fenwarde (from $1), here (the test's folder), a private work
# folder $work removed at the end, fail (counted in $failures), fake_emulator
# and record. No display is available, so any attempt to open a window fails;
# HOME and XDG_RUNTIME_DIR are private, so the user's own run settings and run
# folders stay out of it.
set -u
fenwarde=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/fake_emulator.sh"
. "$here/../dosbox/lib/record.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

unset DISPLAY WAYLAND_DISPLAY XDG_CONFIG_HOME
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
