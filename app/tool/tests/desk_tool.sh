#!/usr/bin/env bash
# desk show | load | unload: containment, duplicates, pools, dropped entries.
set -euo pipefail
source "$(dirname "$0")/support/tool_test.sh" "$1"

for w in apple pear plum fig; do t word add "$w" >/dev/null; done
mkdir -p "$home/English/Basic" "$home/English/Basic2"
printf 'apple\r\npear\r\n' >"$home/English/Basic/a.wlf"
printf 'plum\r\napple\r\n' >"$home/English/Basic/b.wlf"
printf 'fig\r\n' >"$home/English/Basic2/c.wlf"
printf 'fig\r\npear\r\n' >"$home/English/Other.wlf"

t desk load English/Basic/a.wlf
t desk load English/Other.wlf
t desk load English/Basic
t desk load English/Basic/b.wlf 2>/dev/null  # inside a wordbook on the Desk: nothing
t desk load English/Basic2
out=$(t desk show)
[ "$(head -3 <<<"$out")" = "$(printf 'English\\\\Other.wlf\nEnglish\\\\Basic\nEnglish\\\\Basic2')" ] ||
  fail "entries: $out"
grep -qx 'pool 3: 4: 3 1 0 2' <<<"$out" || fail "each word once, at its first place: $out"
grep -qx 'words: 4' <<<"$out" || fail count

if t desk unload English/None.wlf 2>/dev/null; then fail "unloading nothing must fail"; fi
t desk unload English/Basic
t desk show | grep -qx 'words: 2' || fail "after unload"

rm -r "$home/English/Basic2"
t desk show | grep -qx 'English\\\\Basic2' && fail "a missing entry is dropped"
t profile show | grep -qx 'desk entries: 2 | English\\\\Other.wlf | English\\\\Basic2' ||
  fail "show does not save"
echo ok
