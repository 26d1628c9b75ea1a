#!/usr/bin/env bash
# Starts the real program headless on a fresh program folder, closes it through
# the normal close path, and checks the files of a first start; then checks that
# a second start hands over to a running instance and ends at once.
set -eu
program=$1
home=$(mktemp -d)
export XDG_CONFIG_HOME=$home/config
# A temporary folder of its own: the instances' sockets are looked for there,
# and those of programs other tests run at the same time lie elsewhere.
export TMPDIR=$home/tmp
mkdir -p "$TMPDIR"
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$program" --home "$home/prog" --no-starter --close-after 300 || fail "first start exited with $?"

lang=$home/prog/English
[ -d "$lang" ] || fail "no language folder"
[ -f "$lang/English.usr" ] || fail "no profile file"
for f in English.fat English.son English.dix; do
  [ -f "$lang/$f" ] || fail "no $f"
done
[ "$(stat -c %s "$lang/English.smk")" = 240000 ] || fail "study-record file is not 240,000 bytes"
[ "$(stat -c %s "$lang/English.dix")" = 1032 ] || fail "index of an empty dictionary is not 1,032 bytes"
[ ! -e "$lang/temp.fat" ] || fail "temporary pair left behind"
for f in NorlVoca.pat NorlVoca.pix; do
  [ -f "$home/prog/$f" ] || fail "voice store file $f not created"
done
[ -s "$lang/English.usr" ] || fail "profile not saved at close"
grep -q '^Idx=0' "$XDG_CONFIG_HOME/Kestrane/Tallomere 6.7.conf" || fail "Language/Idx not written"

# The language from the settings store: Korean, and Mongolian only with /mongol.
printf '[Language]\nIdx=2\n' > "$XDG_CONFIG_HOME/Kestrane/Tallomere 6.7.conf"
"$program" --home "$home/prog" --close-after 100 || fail "Korean start failed"
[ -f "$home/prog/Korean/Korean.usr" ] || fail "Korean profile not created"
printf '[Language]\nIdx=3\n' > "$XDG_CONFIG_HOME/Kestrane/Tallomere 6.7.conf"
"$program" --home "$home/prog" --close-after 100 || fail "start with Idx=3 failed"
[ ! -e "$home/prog/Mongolian" ] || fail "Mongolian opened without /mongol"
printf '[Language]\nIdx=3\n' > "$XDG_CONFIG_HOME/Kestrane/Tallomere 6.7.conf"
"$program" --home "$home/prog" /mongol --close-after 100 || fail "Mongolian start failed"
[ -f "$home/prog/Mongolian/Mongolian.usr" ] || fail "Mongolian not opened with /mongol"

# --language NAME chooses the language for the run, and the close stores it.
"$program" --home "$home/prog" --language Japanese --close-after 100 || fail "--language start failed"
[ -f "$home/prog/Japanese/Japanese.usr" ] || fail "--language Japanese did not open Japanese"
grep -q '^Idx=1' "$XDG_CONFIG_HOME/Kestrane/Tallomere 6.7.conf" || fail "--language not stored"
for bad in Klingon Mongolian; do
  status=0
  "$program" --home "$home/prog" --language "$bad" --close-after 100 2>/dev/null || status=$?
  [ "$status" = 2 ] || fail "--language $bad: exit status $status, not 2"
done
printf '[Language]\nIdx=0\n' > "$XDG_CONFIG_HOME/Kestrane/Tallomere 6.7.conf"

# A program folder whose name is not UTF-8 (a Latin-1 é) is the one named: the
# start went to a folder named with the replacement character instead.
latin=$home/caf$'\xe9'
"$program" --home "$latin" --no-starter --close-after 100 || fail "non-UTF-8 folder: exit $?"
[ -s "$latin/English/English.usr" ] || fail "non-UTF-8 folder: no profile in the folder named"
[ ! -e "$home/caf"$'\xef\xbf\xbd' ] || fail "non-UTF-8 folder: another folder was made"

# A second start while the first runs: exit status 0 at once, nothing created.
"$program" --home "$home/second" --close-after 4000 &
first=$!
for _ in $(seq 50); do [ -f "$home/second/English/English.smk" ] && break; sleep 0.1; done
start=$(date +%s%N)
"$program" --home "$home/second" --close-after 4000 || fail "second start exited with $?"
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
kill -0 "$first" 2>/dev/null || fail "first instance ended"
[ "$elapsed" -lt 3500 ] || fail "second start did not end at once (${elapsed} ms)"
# Also through a link to the folder (a stuck start is ended, not waited for).
ln -s "$home/second" "$home/second-link"
timeout -s KILL 3 "$program" --home "$home/second-link" --close-after 4000 ||
  fail "a start through a link to the folder exited with $?"
kill -0 "$first" 2>/dev/null || fail "first instance ended"
wait "$first" || fail "first instance exited with $?"

# An instance killed outright leaves its socket behind: the next start takes it
# over and is found by the start after it.
"$program" --home "$home/second" &
killed=$!
sleep 1
kill -KILL "$killed"
wait "$killed" 2>/dev/null || true
socket=$(ls "${TMPDIR:-/tmp}"/tallomere-"$(id -u)"-* 2>/dev/null | grep -v '\.lock$' | head -1)
[ -S "$socket" ] || fail "no socket left by the killed instance"
[ "$(stat -c %a "$socket")" = 700 ] || fail "the socket is open to others: $(stat -c %a "$socket")"
"$program" --home "$home/second" --close-after 4000 &
first=$!
sleep 1
"$program" --home "$home/second" --close-after 4000 || fail "start after a killed one exited with $?"
kill -0 "$first" 2>/dev/null || fail "the start after a killed instance ended"
wait "$first" || fail "the start after a killed instance exited with $?"

# A termination signal closes the window through its normal path: the profile
# and the placement are saved and the exit status is 0.
rm -rf "$home/term"
"$program" --home "$home/term" &
pid=$!
for _ in $(seq 50); do [ -f "$home/term/English/English.smk" ] && break; sleep 0.1; done
sleep 0.3
kill -TERM "$pid"
wait "$pid" || fail "termination signal: exit status $?"
[ -s "$home/term/English/English.usr" ] || fail "termination signal: profile not saved"
# Also while the start waits on a message (here: the study-record file was cut
# short, which the start fills up and then says): the message is closed and
# the window closes the same way once it is shown.
: > "$home/term/English/English.smk"
rm "$home/term/English/English.usr"
"$program" --home "$home/term" &
pid=$!
for _ in $(seq 50); do
  [ "$(stat -c %s "$home/term/English/English.smk")" = 240000 ] && break
  sleep 0.1
done
sleep 0.3
kill -TERM "$pid"
status=0
timeout 10 tail --pid="$pid" -f /dev/null || { kill -KILL "$pid"; fail "a message at start kept it open"; }
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "termination signal during a message at start: exit status $status"
[ -s "$home/term/English/English.usr" ] || fail "termination during a message: profile not saved"

# A close whose profile save meets the file-size limit, as on a full disk: the
# save fails and the window stays open with the message (ended here from
# outside after a while); the profile is as it was, and no part of it is left.
tool=$(dirname "$program")/tallomere-tool
"$tool" --home "$home/limit" bookstand new-wordlist English > /dev/null
"$tool" --home "$home/limit" desk load "English/New Wordlist 1.wlf" > /dev/null
rm "$home/limit/English/New Wordlist 1.wlf"  # the Desk drops it: the profile changes
cp "$home/limit/English/English.usr" "$home/limit-profile"
status=0
(ulimit -f 0; exec timeout -s KILL 3 "$program" --home "$home/limit" --close-after 100 \
  > /dev/null 2>&1) || status=$?
[ "$status" = 137 ] || fail "close at the file-size limit: exit status $status, not killed at last"
cmp -s "$home/limit/English/English.usr" "$home/limit-profile" || fail "profile changed at the limit"
[ ! -e "$home/limit/English/English.usr.part" ] || fail "part of the profile left at the limit"

# A damaged voice index ends the start with its message and exit status 1,
# while the start's own threads are at work: it ended on a crash (status 139
# or 135) nearly every time.
for run in 1 2 3; do
  mkdir -p "$home/damaged$run"
  head -c 4096 /dev/urandom > "$home/damaged$run/NorlVoca.pix"
  status=0
  "$program" --home "$home/damaged$run" --no-starter --close-after 0 \
    > /dev/null 2> "$home/damaged.err" || status=$?
  [ "$status" = 1 ] || fail "damaged voice index: exit status $status"
  grep -q "index file '.*NorlVoca.pix'" "$home/damaged.err" || fail "damaged voice index: no message"
done

echo "first start: ok"
