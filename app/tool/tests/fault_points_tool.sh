#!/usr/bin/env bash
# The fault points of the file layer, swept over a command that writes its
# files atomically: killed or torn anywhere, the new wordlist is there whole or
# not at all; on a full disk the command fails with status 1.
set -u
source "$(dirname "$0")/support/tool_test.sh" "$1"
source "$(dirname "$0")/support/fault_points.sh"

t profile show >/dev/null
list="$home/English/New Wordlist 1.wlf"
reference=$(mktemp)
t bookstand new-wordlist English >/dev/null
cp "$list" "$reference"
# Without the list and the profile, the command writes both again (a profile
# whose bytes did not change is not written).
rm "$list" "$home/English/English.usr"

whole_or_absent() {
  [ ! -e "$list" ] || cmp -s "$list" "$reference" || return 1
  t profile show >/dev/null || return 1
  [ "$1" != 0 ] || [ -e "$list" ]
}
fault_sweep new_wordlist kill whole_or_absent -- t bookstand new-wordlist English
[ "$fault_points" -ge 4 ] || fail "the sweep saw $fault_points points"
fault_sweep new_wordlist torn whole_or_absent -- t bookstand new-wordlist English

fails_on_a_full_disk() {
  whole_or_absent "$1" && { [ "$1" = 0 ] || [ "$2" = 1 ]; }
}
fault_sweep new_wordlist full fails_on_a_full_disk -- t bookstand new-wordlist English
rm -f "$reference"
finish "$(basename "$0")"
