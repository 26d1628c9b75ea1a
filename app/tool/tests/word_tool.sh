#!/usr/bin/env bash
# word and dict commands of tallomere-tool on a fresh program folder.
set -u
source "$(dirname "$0")/support/tool_test.sh" "$1"

expect add_first "0" 0 -- t word add apple --part n.v. --meaning "a round fruit" --pron "ae"
expect add_second "1" 0 -- t word add café --meaning $'two\nlines' --example 'back\slash'
expect add_third "2" 0 -- t word add Polish
expect add_case_twin "The word has been already registered in the Dictionary." 1 -- t word add polish
expect add_exact_duplicate "The word has been already registered in the Dictionary." 1 -- t word add apple
expect add_not_a_word "The word cannot be registered into the dictionary." 1 -- t word add 1st
expect add_too_long "The word's spelling is not proper. It should be below 50 characters. " 1 -- \
  t word add "$(printf 'x%.0s' $(seq 52))"
expect add_51_bytes "3" 0 -- t word add "$(printf 'y%.0s' $(seq 51))"

expect show "number: 1
spelling: café
part: 
pronunciation: 
origin: 
meaning: two\\nlines
meaning2: 
example: back\\\\slash
example2: 
reference: 
flags: 0014
offset: 22" 0 -- t word show 1
expect show_parts "part: n.v." 0 -- bash -c "\"$tool\" --home \"$home\" word show 0 | grep part:"
# A part text that names no part is refused, and the word keeps its parts.
for command in "word add fig" "word change 0"; do
  expect "part_unknown_${command// /_}" "tallomere-tool ${command% *}: --part: 'noun' names no part (n. a. v. e.)
usage: tallomere-tool ${command% *} $(t --help | sed -n "s/^  ${command% *} //p")" 2 -- t $command --part noun
done
expect part_unknown_kept "part: n.v." 0 -- bash -c "\"$tool\" --home \"$home\" word show 0 | grep part:"
expect part_unknown_not_added "" 1 -- t word find fig
# A spelling with a line break in it is refused: no wordlist line could hold the word.
for row in "add:SPELLING:" "change:--spelling:0 --spelling"; do
  IFS=: read -r command what before <<<"$row"
  expect "line_break_$command" "tallomere-tool word $command: $what: a spelling is one line
usage: tallomere-tool word $command $(t --help | sed -n "s/^  word $command //p")" 2 -- \
    t word $command $before $'fig\ntree'
done
expect line_break_not_added "" 1 -- t word find $'fig\ntree'

expect find "1" 0 -- t word find CAFé
expect find_non_ascii_case "" 1 -- t word find CAFÉ
expect find_case "2" 0 -- t word find POLISH
expect find_trimmed "2" 0 -- t word find $' polish\t'
expect find_absent "" 1 -- t word find pear
expect list "0	apple
1	café
2	Polish
3	yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy" 0 -- t word list
expect list_from "2	Polish
3	yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy" 0 -- t word list --from po --count 2
expect list_from_p "2	Polish" 0 -- t word list --from p --count 1

expect change_spelling "" 0 -- t word change 0 --spelling Apple --meaning "changed"
expect change_shows "meaning: changed" 0 -- bash -c "\"$tool\" --home \"$home\" word show 0 | grep meaning:"
expect change_to_duplicate "The word has been already registered in the Dictionary." 1 -- t word change 0 --spelling Café
t study apply 1 correct >/dev/null
t study apply 1 master >/dev/null
expect delete "" 0 -- t word delete 1
expect deleted "" 1 -- t word find café
expect reuse "1" 0 -- t word add pear
# The deleted word's index and mark went with it.
expect reuse_fresh_record "bytes: 00 00 00 00" 0 -- bash -c "\"$tool\" --home \"$home\" study show 1 | grep bytes:"
expect check "" 0 -- t dict check
expect refresh "Sometimes, it takes long to refresh the dictionary(DB).

Are  you going to do it?" 0 -- t dict refresh
expect reindex "" 0 -- t dict reindex
expect check_again "" 0 -- t dict check
expect find_after "1" 0 -- t word find pear

# A lost index is rebuilt at the next open; an emptied one is noticed by the
# check and rebuilt on request.
rm "$home/English/English.dix"
expect check_lost "$(printf '%s' "The dictionary's index did not match its word headers: the program may have been stopped while it was writing. The index is now rebuilt from the word headers.")" 0 -- t dict check
empty=$(mktemp -d)
XDG_CONFIG_HOME=$empty/config "$tool" --home "$empty" word list
cp "$empty/English/English.dix" "$home/English/English.dix"
rm -rf "$empty"
expect check_emptied "word 0 'Apple': no index entry" 1 -- bash -c "\"$tool\" --home \"$home\" dict check | head -1; exit \${PIPESTATUS[0]}"
expect reindex_emptied "" 0 -- t dict reindex
expect check_rebuilt "" 0 -- t dict check

# A damaged block of the index, first read while the dictionary is opened, is
# said with the file and what is wrong with it; the index is kept aside and
# rebuilt, and the command goes on.
damaged=$(mktemp -d)
{
  printf '[DDF HEADER BEGIN]\n[DDF HEADER COUNT]\n200\n[DDF HEADER FIELD]\n(word)\n'
  printf '[DDF HEADER END]\n\n[DDF VOCA BEGIN]\n'
  printf 'word%03d\n\n' $(seq 200)
  printf '[DDF VOCA END]\n'
} >"$damaged/words.ddf"
XDG_CONFIG_HOME=$damaged/config "$tool" --home "$damaged" ddf import "$damaged/words.ddf" >/dev/null 2>&1
printf '\xd0\x07\x00\x00' | dd of="$damaged/English/English.dix" bs=1 seek=1036 conv=notrunc 2>/dev/null
index=$damaged/English/English.dix
expect damaged_index_block \
  "The dictionary's index '$index' is damaged and cannot be read (block at offset 1032: used 2000 out of range 0..1012). It has been kept as '$index.damaged', and the index is now rebuilt from the word headers.
199" 0 -- env XDG_CONFIG_HOME="$damaged/config" "$tool" --home "$damaged" word find word200
expect damaged_index_rebuilt "" 0 -- env XDG_CONFIG_HOME="$damaged/config" "$tool" --home "$damaged" dict check
rm -rf "$damaged"

# An index that cannot be opened for writing is not damaged: the command fails
# naming it, and the index stays as it is. (Root opens any file: the commands
# then run as another user.)
other_user_folder
locked_t word add apple >/dev/null
chmod 444 "$locked/home/English/English.dix"
expect read_only_index "Can't open '$locked/home/English/English.dix' file." 1 -- locked_t word find apple
expect read_only_index_kept "English.dix
English.fat
English.son
English.usr" 0 -- ls "$locked/home/English"
# In a folder that takes no new file the word's first write cannot begin: that
# is said once, and no file is named that was never written.
chmod 644 "$locked/home/English/English.dix"
chmod 555 "$locked/home/English"
expect read_only_folder "Can't create '$locked/home/English/English.open' file." 1 -- \
  locked_t word add pear
chmod 755 "$locked/home/English"
rm -rf "$locked"

# A word whose detail block is cut off is still registered: showing or changing
# it says the block cannot be read; a number without a header is not registered.
cut=$(mktemp -d)
cut_t() { XDG_CONFIG_HOME="$cut/config" "$tool" --home "$cut" "$@"; }
cut_t word add plum --meaning "a fruit" >/dev/null
truncate -s 3 "$cut/English/English.son"
unreadable="Can't read data about 'plum'(0) from the data file.

Please, check if the file has been corrupted or not.
word 0 cannot be read"
expect change_unreadable "$unreadable" 1 -- cut_t word change 0 --meaning x
expect show_unreadable "$unreadable" 1 -- cut_t word show 0
expect show_beyond_headers "word 5 is not registered" 1 -- cut_t word show 5
expect change_beyond_headers "word 5 is not registered" 1 -- cut_t word change 5
rm -rf "$cut"

# Usage errors.
expect no_command "" 2 -- bash -c "\"$tool\" --home \"$home\" >/dev/null 2>&1"
expect bad_number "" 2 -- bash -c "\"$tool\" --home \"$home\" word show 60000 >/dev/null 2>&1"
expect unknown_option "" 2 -- bash -c "\"$tool\" --home \"$home\" word add x --colour red >/dev/null 2>&1"
expect not_in_code_page "" 2 -- bash -c "\"$tool\" --home \"$home\" word add 한 >/dev/null 2>&1"
expect korean_word "0" 0 -- t --language Korean word add 한국
expect korean_find "0" 0 -- t --language Korean word find 한국
expect help "" 0 -- bash -c "\"$tool\" --help | grep -q 'word add' && \"$tool\" --help | grep -q 'dict check'"

finish "word tool"
