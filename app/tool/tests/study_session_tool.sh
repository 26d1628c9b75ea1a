#!/usr/bin/env bash
# study session: the study wordlist's list editing, one command a line.
set -euo pipefail
source "$(dirname "$0")/support/tool_test.sh" "$1"

for w in apple pear plum fig; do t word add "$w" >/dev/null; done
printf 'apple\r\npear\r\nplum\r\n' >"$home/English/a.wlf"
t desk load English/a.wlf

expect "stepping wraps at both ends" \
"1	0	apple
2	1	pear
1	0	apple
3	2	plum
1	0	apple
3	2	plum" 0 -- t study session <<<$'next\nprevious\nprevious\nnext\nend'

# Insert asks before (yes) or after; drop moves on to the next word, "DECCNT"
# is not heard here; the saved list is a wordlist file.
expect "insert, drop and save" \
"1	0	apple
Insert before or after the current word? (before = yes, after = no)
1	3	fig
1	0	apple
There is the same word already in the wordlist. Insert it anyway?
Insert before or after the current word? (before = yes, after = no)
1	1	pear
1	1	pear" 0 -- t study session <<<$'insert 3\ndrop\ninsert 1\nsave '"$home/saved.wlf"
[ "$(cat "$home/saved.wlf")" = $'pear\r\napple\r\npear\r\nplum\r' ] || fail "saved wordlist"

# A name the Bookstand could not show (letters English cannot write) is refused.
expect "save under a name the Bookstand cannot show" \
"1	0	apple
Can't save '$home/English/日本.wlf': the Bookstand shows only wordlists and wordbooks whose names hold the characters of this language. Choose another name.
1	0	apple" 1 -- t study session <<<"save $home/English/日本.wlf"
[ ! -e "$home/English/日本.wlf" ] || fail "a wordlist the Bookstand cannot show was written"

# Only a word of the dictionary is inserted.
expect "insert a number without a word" \
"1	0	apple
word 9 is not registered
1	0	apple
1	0	apple" 1 -- t study session <<<$'insert 9\ncheck'
t study show 9 | grep -qx 'bytes: 00 00 00 00' || fail "the free number's record stays zero"

# A master mark takes the word out of the list; the last one empties it.
expect "master marks empty the list" \
"1	0	apple
1	1	pear
1	2	plum
The study wordlist is empty. Please, change the study options.
empty
The study wordlist is empty. Please, change the study options.
empty" 0 -- t study session --max 3 <<<$'master\nmaster\nmaster\nnext'
t study show 0 | grep -qx 'master mark: 1' || fail "the master mark is stored"

# The check mark is stored; only check-marked words with --options 128.
printf 'check\n' | out study session --options 384 >/dev/null
out study show 0 | grep -qx 'check mark: 1' || fail "check mark"
expect "only the check-marked word" "1	0	apple" 0 -- t study session --options 128 </dev/null

# A bad line ends the session; the options it was built with are still stored.
expect "unknown command" \
"1	0	apple
tallomere-tool study session: unknown study session command: jump
usage: tallomere-tool study session [--options N] [--max N]" 2 -- t study session --options 384 <<<'jump'
out profile show | grep -qx 'study options: 384' || fail "the options before a bad line"

# A mark that cannot be written (the disk full) is said, the master-marked word
# stays in the list, and the session fails.
t study list --options 256 >/dev/null
expect "an unwritten mark" \
"1	1	pear
The study record could not be written to '$home/English/English.smk'. It is kept as it was.
1	1	pear" 1 -- env TALLOMERE_TEST_FAULT_AT=1 TALLOMERE_TEST_FAULT_MODE=full \
  "$tool" --home "$home" study session --options 256 <<<'master'
finish study_session_tool
