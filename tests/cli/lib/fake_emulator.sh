# Sourced by the command-line tests. fake_emulator DIR makes DIR an emulator
# directory whose pacifist.exe records its working directory and arguments
# ("[arg]" a line) in DIR/started.txt, written whole once it is complete.
fake_emulator() {
  mkdir -p "$1"
  cat >"$1/pacifist.exe" <<'SCRIPT'
#!/bin/sh
{ pwd; for a in "$@"; do echo "[$a]"; done; } >"$(dirname "$0")/started.tmp"
mv "$(dirname "$0")/started.tmp" "$(dirname "$0")/started.txt"
SCRIPT
  chmod +x "$1/pacifist.exe"
}
