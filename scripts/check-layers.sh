#!/usr/bin/env bash
# Checks that every include of the project's own headers stays in its layer, and
# that the core includes no Qt. Prints each offending line and exits 1.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Folder -> the top folders its files may include (besides itself).
declare -A allowed=(
  [base]=""
  [dictionary]="base"
  [voice]="base dictionary"
  [study]="base dictionary voice"
  [wordlists]="base dictionary voice study"
  [quiz]="base dictionary voice study wordlists"
  [profile]="base dictionary voice study wordlists quiz"
  [ui]="base dictionary voice study wordlists quiz profile"
  [plugins]="base dictionary voice ui"
)
core="base dictionary voice study wordlists quiz profile"

status=0
while IFS= read -r file; do
  top=${file%%/*}
  [ -n "${allowed[$top]+set}" ] || continue
  may="$top ${allowed[$top]}"
  # voice/qt is the sound layer's Qt backend: it sits beside ui, not in the core.
  case $file in voice/qt/*) may="$may voice/qt" ;; esac
  # Tests may use the test support too.
  case $file in */tests/*) may="$may testing" ;; esac
  while IFS=: read -r line text; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$text")
    ok=0
    for m in $may; do
      case $target in "$m"/*) ok=1 ;; esac
    done
    # A file's own folder may be reached by a bare name (generated .moc files).
    [[ $target != */* ]] && ok=1
    if [ $ok = 0 ]; then
      echo "$file:$line: $text  ($top may include: ${allowed[$top]:-the standard library only})"
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  case " $core " in
    *" $top "*)
      case $file in voice/qt/*) ;; *)
        while IFS=: read -r line text; do
          echo "$file:$line: $text  (the core uses no Qt)"
          status=1
        done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file" || true)
        ;;
      esac
      ;;
  esac
done < <(git ls-files '*.cpp' '*.h')
exit $status
