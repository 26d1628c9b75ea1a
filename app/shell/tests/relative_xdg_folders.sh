#!/usr/bin/env bash
# Starts the real program from a folder of its own with XDG_CONFIG_HOME and
# XDG_DATA_HOME relative: the settings file and the per-user program folder go
# below the home folder, and nothing goes below the folder it was started in.
set -eu
program=$1
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$top/user/cwd" "$top/tmp"
export HOME=$top/user TMPDIR=$top/tmp XDG_CONFIG_HOME=config XDG_DATA_HOME=data
cd "$top/user/cwd"

"$program" --home "$top/prog" --no-starter --close-after 100 || fail "start exited with $?"
[ -f "$HOME/.config/Kestrane/Tallomere 6.7.conf" ] || fail "settings file not in ~/.config"
[ -z "$(ls -A)" ] || fail "the start wrote below the folder it was started in: $(ls -A)"

# The per-user program folder is used when the program's own folder is not
# writable, which for root it always is: root starts the program as nobody.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  chown -R 65534:65534 "$top"
  setpriv --reuid=65534 --regid=65534 --clear-groups "$program" --no-starter --close-after 100 ||
    fail "start as nobody exited with $?"
  [ -d "$HOME/.local/share/Kestrane/Tallomere 6.7/English" ] ||
    fail "program folder not in ~/.local/share"
  [ -z "$(ls -A)" ] || fail "the start wrote below the folder it was started in: $(ls -A)"
fi
