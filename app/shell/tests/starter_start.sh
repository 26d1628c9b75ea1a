#!/usr/bin/env bash
# The first start of a new English folder: the supplied files are copied into
# the program folder and the starter words imported with their wordbook;
# --no-starter starts empty, and an existing folder is never changed.
set -eu
program=$1
tool=$(dirname "$program")/tallomere-tool
home=$(mktemp -d)
export XDG_CONFIG_HOME=$home/config
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
words() { "$tool" --home "$1" word list --count 100000 | wc -l; }

"$program" --home "$home/new" --close-after 300 || fail "first start exited with $?"
for f in Pronun.ttf ekesdic.idx ekesdic.dat starter/Starter3000.ddf; do
  [ -f "$home/new/$f" ] || fail "supplied file $f not copied"
done
[ "$(find "$home/new" -name '*.part' | wc -l)" = 0 ] || fail "temporary copies left"
book="$home/new/English/Starter 3000"
[ "$(ls "$book" | wc -l)" = 30 ] || fail "the wordbook does not hold 30 wordlists"
[ "$(words "$home/new")" = 3000 ] || fail "not 3,000 starter words"
number=$("$tool" --home "$home/new" word find the) || fail "'the' not registered"
"$tool" --home "$home/new" word show "$number" | grep -q '^meaning: .' || fail "'the' has no meaning"
head -n 1 "$book/Words 0001-0100.wlf" | grep -q '^the' || fail "first wordlist does not start with 'the'"

# A second start changes nothing: a removed wordlist stays removed.
rm "$book/Words 0101-0200.wlf"
"$program" --home "$home/new" --close-after 100 || fail "second start exited with $?"
[ ! -e "$book/Words 0101-0200.wlf" ] || fail "existing wordbook changed"
[ "$(words "$home/new")" = 3000 ] || fail "second start imported again"

# A first start killed on the way (at a file change: as the dictionary is
# created, and once the words are written but before their wordbook is
# placed): the next start brings the starter words once and the wordbook.
TALLOMERE_TEST_FAULT_TRACE=$home/trace "$program" --home "$home/traced" --close-after 100 ||
  fail "traced first start exited with $?"
point() { awk -v op="$1" -v end="$2" '$2 == op && substr($3, length($3) - length(end) + 1) == end \
  { print $1; exit }' "$home/trace"; }
for at in "$(point create English/English.fat)" "$(point remove English/English.open)"; do
  [ -n "$at" ] || fail "no such file change in the first start"
  folder=$home/killed-$at
  status=0
  TALLOMERE_TEST_FAULT_AT=$at "$program" --home "$folder" --close-after 100 || status=$?
  [ "$status" = 86 ] || fail "start killed at change $at exited with $status"
  # The tool rebuilds an index the kill left behind, which the program would
  # say in a box that nobody closes here.
  "$tool" --home "$folder" dict check > /dev/null 2>&1 || true
  "$program" --home "$folder" --close-after 100 || fail "start after change $at exited with $?"
  [ "$(words "$folder")" = 3000 ] || fail "after change $at: not 3,000 starter words"
  [ "$(ls "$folder/English/Starter 3000" | wc -l)" = 30 ] || fail "after change $at: no wordbook"
  "$tool" --home "$folder" dict check > /dev/null || fail "after change $at: dictionary damaged"
done

# --no-starter, and a folder the tool made first, start without starter words.
"$program" --home "$home/empty" --no-starter --close-after 100 || fail "--no-starter start failed"
[ ! -e "$home/empty/English/Starter 3000" ] || fail "--no-starter placed the wordbook"
[ "$(words "$home/empty")" = 0 ] || fail "--no-starter imported words"
"$tool" --home "$home/tool" word add apple --part n. > /dev/null
"$program" --home "$home/tool" --close-after 100 || fail "start on the tool's folder failed"
[ "$(words "$home/tool")" = 1 ] || fail "an existing folder received the starter words"
# Its voice store, made by the tool before, received the supplied voices' records.
[ "$("$tool" --home "$home/tool" voice find the)" = 0 ] || fail "no supplied voice for 'the'"
"$tool" --home "$home/noprofile" word add apple --part n. > /dev/null
rm "$home/noprofile/English/English.usr"
"$program" --home "$home/noprofile" --close-after 100 || fail "start without a profile failed"
[ "$(words "$home/noprofile")" = 1 ] || fail "a dictionary without a profile received the starter words"
[ ! -e "$home/noprofile/English/Starter 3000" ] || fail "a used folder received the wordbook"

# On request the tool adds them, from the folder the programs were built in.
"$tool" --home "$home/tool" starter install | grep -q '^3000 words imported' || fail "starter install"
[ "$(words "$home/tool")" = 3000 ] || fail "starter install did not reach 3,000 words"
echo "starter start: all passed"
