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

# Also where the lock file is one this user may only read (left by a run as
# another user), and in a read-only program folder where none can be made,
# which is held itself: both went on without a hold, and two processes wrote
# the same dictionary at once. (Root opens any file: these run as another user.)
for case in read-only-lock-file read-only-folder; do
  other_user_folder
  locked_t profile show >/dev/null
  held=$locked/home/Tallomere.lock
  if [ "$case" = read-only-lock-file ]; then
    chmod 444 "$held"
    [ "$(id -u)" = 0 ] && chown 0:0 "$held"
  else
    rm "$held"
    chmod 555 "$locked/home"
    [ "$(id -u)" = 0 ] && chown 0:0 "$locked/home"
    held=$locked/home
  fi
  err=$(flock "$held" "${as_user[@]}" env XDG_CONFIG_HOME="$locked/config" \
    "$tool" --home "$locked/home" word add apple 2>&1 >/dev/null) && fail "$case: ran beside the holder"
  grep -q "^Tallomere is running on the program folder '$locked/home/'" <<<"$err" || fail "$case: $err"
  locked_t word add apple >/dev/null || fail "$case: held by nobody else"
  chmod 755 "$locked/home"
  rm -rf "$locked"
done
echo ok
