#!/usr/bin/env bash
# profile show: defaults of a new profile, and a truncated profile kept aside.
set -euo pipefail
source "$(dirname "$0")/support/tool_test.sh" "$1"

out=$(t profile show)
[ "$(grep -c . <<<"$out")" -eq 66 ] || fail "expected 36 field lines and 30 font lines"
grep -qx 'version: 63' <<<"$out" || fail version
grep -qx 'print header: Word List Title' <<<"$out" || fail header
grep -qx 'font 0: -35 700 0 0 800000 260 Times New Roman' <<<"$out" || fail font0
grep -qx 'font 29: 12 400 0 0 000000 0 Times New Roman' <<<"$out" || fail font29
grep -qx 'last screen: 32772' <<<"$out" || fail "last screen"
[ "$(stat -c %s "$home/English/English.usr")" -eq 0 ] || fail "show must not write the profile"

# Cut inside the print header: opens as defaults with one line on stderr, the
# damaged file kept aside and nothing written in its place by a read-only command.
t desk load English >/dev/null 2>&1 || true
head -c 45 "$home/English/English.usr" >"$home/cut"
cp "$home/cut" "$home/English/English.usr"
out=$(t profile show 2>"$home/err")
grep -qx 'desk entries: 0' <<<"$out" || fail "defaults after a truncated profile"
grep -q "kept as '$home/English/English.usr.damaged'" "$home/err" || fail "no message"
cmp -s "$home/cut" "$home/English/English.usr.damaged" || fail "damaged profile not kept"
[ ! -s "$home/English/English.usr" ] || fail "show must not write the profile"
t profile show >/dev/null 2>"$home/err"
[ ! -s "$home/err" ] || fail "said twice"

# While another process holds the program folder (the desktop program, another
# tool command), a command says so, exits 1 and touches nothing.
cp "$home/cut" "$home/English/English.usr"
err=$(flock "$home/Tallomere.lock" "$tool" --home "$home" profile show 2>&1 >/dev/null) && fail "ran"
grep -q "^Tallomere is running on the program folder '$home/'" <<<"$err" || fail "lock: $err"
cmp -s "$home/cut" "$home/English/English.usr" || fail "profile touched while held"
# Also when the lock file is one this user may only read (left by a run as
# another user): the hold needs no write, and both went on without one.
locked=$(mktemp -d)
chmod 777 "$locked"
as_user=()
[ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
locked_t() { "${as_user[@]}" env XDG_CONFIG_HOME="$locked/config" "$tool" --home "$locked/home" "$@"; }
locked_t profile show >/dev/null
chmod 444 "$locked/home/Tallomere.lock"
[ "$(id -u)" = 0 ] && chown 0:0 "$locked/home/Tallomere.lock"
err=$(flock "$locked/home/Tallomere.lock" "${as_user[@]}" env XDG_CONFIG_HOME="$locked/config" \
  "$tool" --home "$locked/home" word add apple 2>&1 >/dev/null) && fail "ran beside a read-only lock's holder"
grep -q "^Tallomere is running on the program folder '$locked/home/'" <<<"$err" || fail "read-only lock: $err"
locked_t word add apple >/dev/null || fail "a read-only lock held by nobody else"
rm -rf "$locked"
echo ok
