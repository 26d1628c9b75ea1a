#!/usr/bin/env bash
# study show | apply | init on a loaded Desk.
set -euo pipefail
source "$(dirname "$0")/support/tool_test.sh" "$1"

t word add apple >/dev/null
t word add pear >/dev/null
printf 'apple\r\npear\r\n' >"$home/English/a.wlf"
t desk load English/a.wlf

for _ in 1 2 3 4; do t study apply 0 correct >/dev/null; done
out=$(t study show 0)
grep -qx 'bytes: 1e 1e 00 00' <<<"$out" || fail "four right answers stop at 30, 30"
grep -qx 'index: 3' <<<"$out" || fail index
out=$(t study apply 0 wrong)
grep -qx 'index: 1' <<<"$out" || fail "one wrong answer from the top gives +1"
grep -qx 'pools: 4' <<<"$out" || fail "moved to pool 4"
t study apply 1 master | grep -qx 'pools: 8' || fail "master pool"
out=$(t study apply 1 check)
grep -qx 'bytes: 00 00 01 00' <<<"$out" || fail "check clears the master mark"
grep -qx 'pools: 3 7' <<<"$out" || fail "back in its level pool and in the check pool"

# A number without a word is refused: a word registered there later would
# start with the record.
for action in correct wrong check master; do
  said=$(t study apply 5 "$action" 2>&1) && fail "$action on a free number succeeded"
  [ "$said" = "word 5 is not registered" ] || fail "$action on a free number: $said"
done
t study show 5 | grep -qx 'bytes: 00 00 00 00' || fail "the free number's record stays zero"

t study init --scope desk --checks 2>/dev/null
t study show 1 | grep -qx 'check mark: 0' || fail "check marks cleared"
t study show 0 | grep -qx 'progress: 20' || fail "counters kept"
t study init --scope all --indices 2>/dev/null
t study show 0 | grep -qx 'bytes: 00 00 00 00' || fail "indices cleared"
if t study init --scope all 2>/dev/null; then fail "no choice must fail"; fi
echo ok
