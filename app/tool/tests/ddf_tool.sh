#!/usr/bin/env bash
# ddf header, import and export of tallomere-tool.
set -u
source "$(dirname "$0")/support/tool_test.sh" "$1"

t word add run --meaning "go fast" --part v. --pron "r^n" >/dev/null
t word add walk --example $'line one\nline two' >/dev/null
printf 'run\r\nwalk\r\nnot-registered\r\n' > "$home/list.wlf"

expect export_plain "2" 0 -- out ddf export "$home/list.wlf" "$home/plain.ddf" --items "(word)(meaning)(example)" --plain
expect export_layout "$(printf '[DDF HEADER BEGIN]\r\n[DDF HEADER COUNT]\r\n2\r\n[DDF HEADER FIELD]\r\n(word)(meaning)(example)\r\n[DDF HEADER END]\r\n\r\n[DDF VOCA BEGIN]\r\nrun\r\ngo fast\r\n\r\n\r\nwalk\r\n\r\n\\:line one\\nline two\r\n\r\n[DDF VOCA END]\r\n_')" 0 -- \
  bash -c "cat \"$home/plain.ddf\"; printf _"
expect header "count: 2
fields: (word)(meaning)(example)
map: 0 4 6 -1 -1 -1 -1 -1 -1" 0 -- out ddf header "$home/plain.ddf"
expect export_all_scrambled "2" 0 -- out ddf export "$home/list.wlf" "$home/all.ddf"
expect scrambled_meaning "//no fb|r" 0 -- bash -c "sed -n 13p \"$home/all.ddf\" | tr -d '\r'"

# Into a fresh program folder: the words come back with their multi-line example.
home2=$(mktemp -d)
trap 'rm -rf "$home" "$home2"' EXIT
t2() { "$tool" --home "$home2" "$@"; }
expect import_fresh "2" 0 -- bash -c "\"$tool\" --home \"$home2\" ddf import \"$home/all.ddf\" 2>/dev/null"
expect imported_example "example: line one\\nline two" 0 -- bash -c "\"$tool\" --home \"$home2\" word show 1 | grep '^example:'"
expect imported_pron "pronunciation: r^n" 0 -- bash -c "\"$tool\" --home \"$home2\" word show 0 | grep '^pronunciation:'"

# Methods and word choices.
cat > "$home/m.ddf" <<'DDF'
[DDF HEADER BEGIN]
[DDF HEADER COUNT]
2
[DDF HEADER FIELD]
(word)
(meaning1)
[DDF HEADER END]

[DDF VOCA BEGIN]
run
to hurry

fly
to soar

[DDF VOCA END]
DDF
expect import_existing_append "1" 0 -- out ddf import "$home/m.ddf" --words existing --method append
expect appended "meaning: go fast; to hurry" 0 -- bash -c "\"$tool\" --home \"$home\" word show 0 | grep '^meaning:'"
expect not_registered "" 1 -- t word find fly
expect import_new_default "1" 0 -- out ddf import "$home/m.ddf" --words new
expect fly_registered "2" 0 -- t word find fly
expect import_default_fill "2" 0 -- out ddf import "$home/m.ddf"
expect fill_kept "meaning: go fast; to hurry" 0 -- bash -c "\"$tool\" --home \"$home\" word show 0 | grep '^meaning:'"
expect import_items_word_only "2" 0 -- out ddf import "$home/m.ddf" --items "(word)" --method overwrite
expect check "" 0 -- t dict check

# Bad files.
printf '[DDF HEADER BEGIN]\n[DDF HEADER COUNT]\n0\n' > "$home/zero.ddf"
expect count_zero "There is no information about the number of words in the DDF file." 1 -- t ddf header "$home/zero.ddf"
head -c 3000 /dev/urandom > "$home/garbage.ddf"
expect garbage "Can't find '[DDF HEADER BEGIN]' tag in the DDF file." 1 -- t ddf import "$home/garbage.ddf"
expect missing "Can't open '$home/none.ddf' file." 1 -- t ddf import "$home/none.ddf"
expect bad_method "" 2 -- bash -c "\"$tool\" --home \"$home\" ddf import \"$home/m.ddf\" --method merge >/dev/null 2>&1"
expect bad_items "" 2 -- bash -c "\"$tool\" --home \"$home\" ddf export \"$home/list.wlf\" x.ddf --items meaning >/dev/null 2>&1"
# A word that cannot be registered ends the import there, keeping the words
# before it: the words after it are not imported, so the import fails.
printf '[DDF HEADER BEGIN]\n[DDF HEADER COUNT]\n3\n[DDF HEADER FIELD]\n(word)\n[DDF HEADER END]\n\n[DDF VOCA BEGIN]\nkiwi\n\n1st\n\nlime\n\n[DDF VOCA END]\n' >"$home/stops.ddf"
expect bad_word_ends_import "The word cannot be registered into the dictionary.
Total 1 items have been processed.
1" 1 -- t ddf import "$home/stops.ddf"
expect bad_word_before_kept "kiwi" 0 -- bash -c "\"$tool\" --home \"$home\" word show \"\$(\"$tool\" --home \"$home\" word find kiwi)\" | sed -n 's/^spelling: //p'"
expect bad_word_after_absent "" 1 -- t word find lime
expect check_after "" 0 -- t dict check

# A link stays a link, and the file it names gets the export; a named pipe
# takes it as it is written.
mkdir "$home/out"
echo old >"$home/out/kept.ddf"
ln -s kept.ddf "$home/out/link.ddf"
expect export_to_link "2" 0 -- out ddf export "$home/list.wlf" "$home/out/link.ddf"
expect link_stays "kept.ddf" 0 -- readlink "$home/out/link.ddf"
expect linked_file_written "[DDF HEADER BEGIN]" 0 -- bash -c "head -1 \"$home/out/kept.ddf\" | tr -d '\r'"
mkfifo "$home/out/pipe.ddf"
timeout 10 cat "$home/out/pipe.ddf" >"$home/out/from_pipe" &  # bounded: a pipe replaced by a file is never written
expect export_to_pipe "2" 0 -- out ddf export "$home/list.wlf" "$home/out/pipe.ddf"
wait
expect pipe_stays "yes" 0 -- bash -c "[ -p \"$home/out/pipe.ddf\" ] && echo yes"
expect pipe_read "$(cat "$home/out/kept.ddf")" 0 -- cat "$home/out/from_pipe"

# An export never replaces a file of the dictionary, whatever the name it is
# given by: the export would take the place of the words it reads.
ln -s ../English/English.son "$home/out/son.ddf"
words_before=$(out word list)
for target in English/English.fat English/English.son English/English.dix English/../English/English.fat out/son.ddf; do
  expect "export_over_$target" "'$home/$target' is a file of the dictionary, and the export would replace it. Choose another name for the exported file." 1 -- \
    t ddf export "$home/list.wlf" "$home/$target"
done
expect words_after_refused_exports "$words_before" 0 -- out word list
expect check_after_refused_exports "" 0 -- t dict check
expect interchange_export_over_dictionary "'$home/English/English.son' is a file of the dictionary, and the export would replace it. Choose another name for the exported file." 1 -- \
  t export "$home/list.wlf" "$home/English/English.son" --format tsv

finish "ddf tool"
