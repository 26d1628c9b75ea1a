#!/usr/bin/env bash
# test session: the Test screen's commands from standard input on a loaded Desk.
set -euo pipefail
source "$(dirname "$0")/support/tool_test.sh" "$1"

for w in apple pear plum fig kiwi lime date; do
  t word add "$w" --part n. --meaning "fruit $w" --meaning2 "second $w" >/dev/null
done
printf 'pear\r\napple\r\nplum\r\nfig\r\nkiwi\r\nlime\r\ndate\r\n' >"$home/English/a.wlf"
t desk load English/a.wlf
session() { t --seed 3 test session "$@"; }
record() { t study show "$1" | sed -n 's/^bytes: //p'; }

# Test1: a wrong key marks the key wrong and the correct choice right; a
# second key on the answered question scores nothing.
out=$(printf 'new\n' | session --style 1 --attribute all)
word=$(sed -n 's/^question 1: //p' <<<"$out")
correct=$(sed -n 's/^correct: //p' <<<"$out")
key=$(( (correct + 1) % 4 + 1 ))
out=$(printf 'new\nanswer %s\nanswer %s\nanswer %s\n' "$key" "$key" "$((correct + 1))" |
  session --style 1 --attribute all)
grep -qx 'answer: wrong' <<<"$out" || fail "a wrong key: $out"
grep -qx "signs: right $correct wrong $((key - 1)) neutral -1" <<<"$out" || fail "signs of a wrong key: $out"
[ "$(grep -c '^ignored$' <<<"$out")" = 2 ] || fail "later keys score nothing: $out"
[ "$(record "$word")" = "f6 f6 00 00" ] || fail "scored once: $(record "$word")"

# Giving up: only the neutral sign, counted wrong; marks and the index box.
out=$(printf 'new\ngiveup\ncheck\nmaster\nmaster\n' | t --seed 5 test session --style 1 --attribute all)
grep -qx 'signs: right -1 wrong -1 neutral [0-3]' <<<"$out" || fail "give up signs: $out"
grep -qx 'index: -[0-9]i' <<<"$out" || fail "check mark in the index box: $out"
grep -qx 'index: m' <<<"$out" || fail "master mark in the index box: $out"

# Previous asks the listed word again and scores it again; next comes back.
out=$(printf 'previous\nnew\nnew\nlist\nprevious\nlist\ngiveup\nprevious\nnext\nnext\n' |
  t --seed 7 test session --style 2 --attribute all)
first=$(sed -n 's/^question 1: //p' <<<"$out")
second=$(sed -n 's/^question 2: //p' <<<"$out")
grep -qx 'no previous question' <<<"$out" || fail "previous without a list: $out"
grep -qx "list: $first $second" <<<"$out" || fail "the question list: $out"
[ "$(sed -n 's/^question 3: //p' <<<"$out")" = "$first" ] || fail "previous asks the first word: $out"
grep -qx 'position: 0' <<<"$out" || fail "position after previous: $out"
[ "$(sed -n 's/^question 4: //p' <<<"$out")" = "$second" ] || fail "next asks the second word: $out"
grep -qx 'no next question' <<<"$out" || fail "next at the end: $out"

# Test3: the typed word is checked whole, ignoring case; after a wrong answer
# only the right spelling or Shift+Enter (skip) moves on.
# (Asking alone changes nothing, so a second run with the seed asks the same.)
asked() {
  local n
  n=$(printf 'new\n' | t --seed 9 test session --style 3 --attribute all | sed -n 's/^question 1: //p')
  t word show "$n" | sed -n 's/^spelling: //p'
}
spelling=$(asked)
out=$(printf 'new\ntyped %s\n' "$(tr a-z A-Z <<<"$spelling")" | t --seed 9 test session --style 3 --attribute all)
grep -qx 'answer: right' <<<"$out" || fail "capitals are right: $out"
spelling=$(asked)
out=$(printf 'new\ntyped %s \ntyped nope\ntyped %s\n' "$spelling" "$spelling" |
  t --seed 9 test session --style 3 --attribute all)
grep -qx 'answer: wrong' <<<"$out" || fail "a trailing blank is wrong: $out"
grep -qx 'not the answer' <<<"$out" || fail "a wrong Enter keeps the question: $out"
grep -q '^question 2: ' <<<"$out" || fail "the right spelling moves on: $out"
out=$(printf 'new\ntyped nope\nskip\n' | t --seed 9 test session --style 3 --attribute all)
grep -q '^question 2: ' <<<"$out" || fail "Shift+Enter moves on: $out"

# Choices later: the first New Question holds the choices back, the second
# shows them, the third asks anew; keys wait for the choices.
out=$(printf 'new\nanswer 1\nreveal\nreveal\nnew\n' |
  session --style 2 --attribute all --choices-later)
grep -q '^choice' <<<"$(sed -n '1,/^correct/p' <<<"$out")" && fail "choices held back: $out"
grep -qx 'ignored' <<<"$out" || fail "a key before the choices: $out"
grep -qx 'choices shown' <<<"$out" || fail "reveal shows the choices: $out"
grep -qx 'nothing to reveal' <<<"$out" || fail "reveal twice: $out"
grep -q '^question 2: ' <<<"$out" || fail "then a new question: $out"

# A failed generation prints its outcome and the status is 1.
if out=$(printf 'new\n' | t test session --style 1 --attribute master); then fail "no master word"; fi
grep -q '^outcome -24	In the current wordlists, there is no word that has a master mark' <<<"$out" ||
  fail "master only: $out"
if printf 'jump\n' | t test session --style 1 --attribute all 2>/dev/null; then fail "unknown command"; fi

# A study record that cannot be written (the disk full at the first write) is
# said, and the command fails.
full() { TALLOMERE_TEST_FAULT_AT=1 TALLOMERE_TEST_FAULT_MODE=full "$@"; }
for lines in 'new\nanswer 1' 'new\ngiveup' 'new\ncheck' 'new\nmaster'; do
  if out=$(printf "$lines\n" | full t test session --style 1 --attribute all 2>&1); then
    fail "an unwritten record in a session ($lines) succeeded"
  fi
  grep -q 'could not be written' <<<"$out" || fail "an unwritten record is said: $out"
done
if full t test ask --style 1 --attribute all --answer right >/dev/null 2>&1; then
  fail "an unwritten answer succeeded"
fi
echo ok
