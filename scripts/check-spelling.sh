#!/usr/bin/env bash
# Spell-checks the texts the program shows: the string table and the string
# literals of the menus, windows and dialogs, with hunspell's American English
# dictionary and the program's own words (resources/spelling/words.txt).
# Prints each unknown word with the files it stands in and exits 1.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
command -v hunspell >/dev/null || { echo "hunspell is not installed" >&2; exit 1; }
files=$(git ls-files base/string_table.cpp app/shell/main_actions.cpp app/shell/main_frame.cpp \
  'ui/*.cpp' | grep -v '/tests/')
# Literals that read as text: with a space or a capital first, not style sheets
# (braces, colons before a semicolon) nor resource paths.
texts=$(grep -ohE '"([^"\\]|\\.)*"' $files |
  sed -E 's/^"//; s/"$//' |
  grep -E ' |^[A-Z][a-z]' | grep -vE '^[A-Z][a-z]+([A-Z][A-Za-z]*)+$' |
  grep -vE '[{}]|^[a-z-]+:|:/|qrc:|^Q[A-Z]|#[0-9a-fA-F]{3}' |
  sed -E 's/\\[nt]/ /g; s/&//g; s/%[0-9]*[ds1-9]//g; s/%s//g')
unknown=$(hunspell -d en_US -p resources/spelling/words.txt -l <<<"$texts" | sort -u)
[ -z "$unknown" ] && exit 0
echo "Unknown words in the program's texts (correct them or add the program's own terms to resources/spelling/words.txt):"
for word in $unknown; do
  echo "  $word: $(grep -lw -- "$word" $files | tr '\n' ' ')"
done
exit 1
