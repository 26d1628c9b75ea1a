#!/usr/bin/env bash
# wordlist read: trimming, the closing bracket, overlong and unknown lines.
set -euo pipefail
source "$(dirname "$0")/support/tool_test.sh" "$1"

apple=$(t word add apple)
pear=$(t word add Pear)
long=$(printf 'x%.0s' {1..60})
printf '  Apple  \r\nbanana\r\n%s\r\n\r\npear\n[rest]\napple\n' "$long" >"$home/list.wlf"
[ "$(t wordlist read "$home/list.wlf")" = "$(printf '%s\n%s' "$apple" "$pear")" ] || fail read
if t wordlist read "$home/none.wlf" 2>/dev/null; then fail "a missing file must fail"; fi
echo ok
