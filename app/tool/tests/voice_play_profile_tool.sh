#!/usr/bin/env bash
# A stored voice play repeat above 30 is read as 1 and an interval above 50 as
# 5, by profile show and by the next save of the profile.
set -euo pipefail
source "$(dirname "$0")/support/tool_test.sh" "$1"

# A command that saves the profile writes all its fields.
t word add apple >/dev/null
printf 'apple\r\n' >"$home/English/a.wlf"
t desk load English/a.wlf
usr="$home/English/English.usr"
# Fields 35 and 36 (two WORDs) stand before the 19 reserved WORDs at the end.
at=$(($(stat -c %s "$usr") - 38 - 4))
printf '\x28\x00\x3c\x00' | dd of="$usr" bs=1 seek="$at" conv=notrunc status=none
out=$(t profile show)
grep -qx 'voice play repeat: 1' <<<"$out" || fail "repeat 40 must read as 1"
grep -qx 'voice play interval: 5' <<<"$out" || fail "interval 60 must read as 5"
# The next save writes what was read.
t desk unload English/a.wlf
at=$(($(stat -c %s "$usr") - 38 - 4))  # one Desk entry fewer
[ "$(od -An -tx1 -j "$at" -N4 "$usr" | tr -d ' ')" = 01000500 ] || fail "saved as 1 and 5"
echo ok
