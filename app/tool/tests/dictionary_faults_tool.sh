#!/usr/bin/env bash
# Every command that writes the dictionary, killed at each of its file changes
# in turn and run on a full disk failing at each write: after a reopen the
# dictionary holds each word as it was before the command or as the command
# leaves it, read by a reader of its own, the index agrees with the headers,
# and running the command again gives exactly what it gives uninterrupted.
set -u
source "$(dirname "$0")/support/tool_test.sh" "$1"
source "$(dirname "$0")/support/fault_points.sh"
reader="$(dirname "$0")/support/read_dictionary.py"

words() { python3 "$reader" "$home/English" English; }

# The first start creates the dictionary's files and index: stopped anywhere in
# it, the next start opens the dictionary and a word can be added.
first_start_check() { t --no-starter word add apple >/dev/null; }
for mode in kill torn; do
  fault_sweep first_start "$mode" first_start_check -- t --no-starter word list
done

for w in apple bread cheese dough egg flour grape honey ice jam kale lemon; do
  t word add "$w" --meaning "the $w" --part n. >/dev/null
done
t word change 4 --meaning "a second block for egg" >/dev/null
cat >"$home/words.ddf" <<'DDF'
[DDF HEADER BEGIN]
[DDF HEADER COUNT]
2
[DDF HEADER FIELD]
(word)
(meaning1)
[DDF HEADER END]

[DDF VOCA BEGIN]
apple
a round fruit
mango
a stone fruit
cheese
made of milk
nut
a hard fruit
olive
a small fruit
egg
laid by a hen
[DDF VOCA END]
DDF

# Each word, by number, as it is now must be as it was before or as after.
per_word_old_or_new() {
  python3 - "$before" "$after" "$1" <<'PY'
import sys
def load(text):
    return {line.split(" ", 1)[0]: line for line in text.splitlines()}
old, new, now = (load(t) for t in sys.argv[1:4])
bad = [n for n in set(old) | set(new) | set(now) if now.get(n) not in (old.get(n), new.get(n))]
for n in sorted(bad, key=int):
    print(f"word {n}: {now.get(n)!r}, before {old.get(n)!r}, after {new.get(n)!r}")
sys.exit(1 if bad else 0)
PY
}

# After the faulted run: a reopen (which rebuilds the index after a crash),
# a clean check, each word old or new; then the command once more gives the
# state after it.
command=()
state_check() {
  local now
  t dict check >/dev/null 2>&1 || { echo "dict check: $(t dict check 2>&1)"; return 1; }
  now=$(words) || return 1
  per_word_old_or_new "$now" || return 1
  "${command[@]}" >/dev/null 2>&1
  t dict check >/dev/null 2>&1 || return 1
  [ "$(words)" = "$after" ] || { echo "the command run again: $(words)"; return 1; }
}
full_check() {
  if [ "$1" != 0 ] && [ "$2" != 1 ]; then echo "a failed write gave status $2"; return 1; fi
  state_check "$@"
}

sweep() {
  local name=$1
  shift
  command=("$@")
  before=$(words)
  "$@" >/dev/null 2>&1
  after=$(words)
  t dict check >/dev/null || fail "$name: the dictionary is not clean after an uninterrupted run"
  rm -rf "${home:?}"/* && cp -a "$start/." "$home/"
  fault_sweep "$name" kill state_check -- "$@"
  fault_sweep "$name" full full_check -- "$@"
}

start=$(mktemp -d)
cp -a "$home/." "$start/"
sweep word_add t word add ajo --meaning garlic
sweep word_change t word change 3 --spelling dumpling --meaning "a small dough ball"
sweep word_delete t word delete 2
sweep ddf_import t ddf import "$home/words.ddf" --method overwrite
sweep dict_refresh t dict refresh
sweep dict_reindex t dict reindex
rm -rf "$start"

# A disk that fills up takes no more appended detail blocks, while headers
# written over their old places still go in; a file size limit below the
# detail file's length (and above the header file's) does the same. No word
# may then point at a block that was not written.
t word change 5 --meaning "$(printf 'flour %.0s' {1..200})" >/dev/null  # past 1 KiB
cat >"$home/known.ddf" <<'DDF'
[DDF HEADER BEGIN]
[DDF HEADER COUNT]
3
[DDF HEADER FIELD]
(word)(meaning)
[DDF HEADER END]

[DDF VOCA BEGIN]
apple
a round fruit
cheese
made of milk
egg
laid by a hen
[DDF VOCA END]
DDF
before=$(words)
if (trap '' XFSZ && ulimit -f 1 && t ddf import "$home/known.ddf" --method overwrite) \
  >/dev/null 2>"$home/err"; then
  fail "an import on a full disk reported success"
fi
now=$(words) || fail "the dictionary cannot be read after an import on a full disk"
[ "$now" = "$before" ] || fail "an import on a full disk changed the words: $now"
t dict check >/dev/null || fail "the dictionary is not clean after an import on a full disk"
# The message names the file that could not be written: the detail file here,
# although a header write was what found the held-back blocks unwritable.
grep -qx "Can't write data on '$home/English/English.son' file." "$home/err" ||
  fail "the message of an import whose detail blocks found no room: $(cat "$home/err")"

# The other way round: new words without details, whose detail blocks fit but
# whose headers pass the limit when the import writes them at its end.
{
  printf '[DDF HEADER BEGIN]\n[DDF HEADER COUNT]\n30\n[DDF HEADER FIELD]\n(word)\n'
  printf '[DDF HEADER END]\n\n[DDF VOCA BEGIN]\n'
  printf 'new%02d\n' $(seq 30)
  printf '[DDF VOCA END]\n'
} >"$home/new.ddf"
if (trap '' XFSZ && ulimit -f 2 && t ddf import "$home/new.ddf") >/dev/null 2>"$home/err"; then
  fail "an import whose headers found no room reported success"
fi
grep -qx "Can't write data on '$home/English/English.fat' file." "$home/err" ||
  fail "the message of an import whose headers found no room: $(cat "$home/err")"
t dict check >/dev/null 2>&1 || fail "the dictionary is not clean after headers found no room"
finish "$(basename "$0")"
