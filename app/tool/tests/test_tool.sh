#!/usr/bin/env bash
# study list, test ask and test files on a loaded Desk.
set -euo pipefail
source "$(dirname "$0")/support/tool_test.sh" "$1"

# Fruits 0..6 (nouns with meanings), 7 a verb, 8 a word without meanings.
for w in apple pear plum fig kiwi lime date; do
  t word add "$w" --part n. --meaning "fruit $w" --meaning2 "second $w" --pron "p$w" >/dev/null
done
t word add run --part v. --meaning "to run" >/dev/null
t word add bare >/dev/null

# An empty Desk: every attribute gives its outcome; nothing is listed.
[ -z "$(t study list)" ] || fail "empty Desk lists nothing"
out=$(t test ask --style 1 --attribute check 2>/dev/null) && fail "no question on an empty Desk"
grep -q '^question 1: outcome -23	In the current wordlists, there is no word that has a check mark' <<<"$out" ||
  fail "check only on an empty Desk: $out"
for row in all:-11 lower:-12 zero:-25 master:-24; do
  out=$(t test ask --style 1 --attribute "${row%:*}" 2>/dev/null || true)
  grep -q "^question 1: outcome ${row#*:}	" <<<"$out" || fail "${row%:*} on an empty Desk: $out"
done

printf 'pear\r\napple\r\nplum\r\nfig\r\nkiwi\r\nlime\r\ndate\r\napple\r\n' >"$home/English/a.wlf"
t desk load English/a.wlf

# The study list: Desk order without duplicates; with bit 15 with them;
# alphabetical (bit 9); cut to the maximum.
[ "$(t study list | cut -f2 | tr '\n' ' ')" = "pear apple plum fig kiwi lime date " ] || fail "Desk order"
[ "$(t study list --options $((255 | 0x8000)) | wc -l)" = 8 ] || fail "duplicates kept"
[ "$(t study list --options $((255 | 0x200)) --max 3 | cut -f2 | tr '\n' ' ')" = "apple date fig " ] ||
  fail "alphabetical, three words"
t profile show | grep -qx 'study options: 767' || fail "the options word is stored"
[ "$(t study list --options $((255 | 0x400)) | sort | tr '\n' ' ')" = "$(t study list --options 255 | sort | tr '\n' ' ')" ] ||
  fail "random order is a permutation"

# The same seed gives the same questions; no record changes without --answer.
a=$(t --seed 11 test ask --style 1 --attribute all --count 5)
b=$(t --seed 11 test ask --style 1 --attribute all --count 5)
[ "$a" = "$b" ] || fail "seeded runs differ"
[ "$(grep -c '^question' <<<"$a")" = 5 ] || fail "five questions"
grep -q '^choice 3: ' <<<"$a" || fail "four choices"
grep -q '^correct: [0-3]$' <<<"$a" || fail "correct position"
for n in 0 1 2 3 4 5 6; do
  t study show "$n" | grep -qx 'bytes: 00 00 00 00' || fail "word $n changed without --answer"
done

# Answers move the records: right gives 10 10, wrong -10 -10.
out=$(t --seed 4 test ask --style 2 --attribute all --display 1 --answer right)
grep -qx 'answer: right' <<<"$out" || fail "right answer"
grep -qx 'record: 10 10 0 0' <<<"$out" || fail "record after a right answer: $out"
grep -qx 'index: 1' <<<"$out" || fail "index box after a right answer"
word=$(sed -n 's/^question 1: //p' <<<"$out")
t study show "$word" | grep -qx 'bytes: 0a 0a 00 00' || fail "record written"
out=$(t --seed 4 test ask --style 3 --attribute zero --answer giveup)
grep -qx 'record: -10 -10 0 0' <<<"$out" || fail "giving up counts as wrong: $out"

# Test files: upper-case names, CR LF, numbers running on across items.
out=$(t --seed 2 test files "$home/sheet.tst" --item 2,all,3,0 --item 3,all,3,0 2>/dev/null)
[ -f "$home/SHEET.TST" ] && [ -f "$home/SHEET.ANS" ] || fail "upper-case pair"
grep -qx 'written: 5' <<<"$out" || fail "five questions written: $out"
grep -c $'^[1-5]\\.  [a-z]*\r$' "$home/SHEET.ANS" | grep -qx 5 || fail "Test3 answers numbered 1..5"
grep -q $'^5\\.\tfruit' "$home/SHEET.TST" || fail "question 5"
if t test files "$home/sheet.txt" --item 1,all,1,0 2>"$home/err"; then fail "txt refused"; fi
grep -q "Wrong file name. Extension should be 'tst.'" "$home/err" || fail "extension message"
if t test files "$home/x.tst" --item 0,all,1,0 2>"$home/err"; then fail "count 0 refused"; fi
grep -q "First, please, enter the number of questions" "$home/err" || fail "count message"
if t test files "$home/x.tst" 2>"$home/err"; then fail "no items refused"; fi
grep -q "There is no test item in the listbox." "$home/err" || fail "no-items message"
ln -s /dev/full "$home/FULL.ANS"
if t test files "$home/full.tst" --item 2,all,3,0 2>"$home/err" >/dev/null; then fail "full disk"; fi
grep -qx "Can't write data on '$home/FULL.ANS' file." "$home/err" || fail "full-disk message"
# A pair that does not reach the disk whole leaves the pair that was there.
echo kept >"$home/KEPT.TST"
echo kept >"$home/KEPT.ANS"
if bash -c "trap '' XFSZ; ulimit -f 1; \"$tool\" --home \"$home\" test files \"$home/kept.tst\" --item 40,all,1,0" \
  2>"$home/err" >/dev/null; then fail "full disk refused"; fi
grep -qx "Can't write data on '$home/KEPT.TST' file." "$home/err" || fail "full-disk message: $(cat "$home/err")"
[ "$(cat "$home/KEPT.TST" "$home/KEPT.ANS")" = "$(printf 'kept\nkept')" ] || fail "full disk kept the pair"
[ ! -e "$home/KEPT.TST.part" ] && [ ! -e "$home/KEPT.ANS.part" ] || fail "full disk left part files"
echo ok
