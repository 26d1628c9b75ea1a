#!/usr/bin/env bash
# Whole-command timing of the desktop program's first start on a new program
# folder, with the starter words imported and with --no-starter, each the
# median of N runs (default 9), and their ratio. Runs offscreen.
#   bench/first_start_timing.sh build/tallomere [N]
set -eu
program=$1
runs=${2:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen

median_ms() {
  local times=()
  for i in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$program" --home "$work/run$i" "$@" --close-after 0 > /dev/null 2>&1
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
    rm -rf "$work/run$i"
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"
}

with=$(median_ms)
without=$(median_ms --no-starter)
echo "first start with the starter words: ${with} ms"
echo "first start with --no-starter:      ${without} ms"
awk -v a="$with" -v b="$without" 'BEGIN { printf "ratio: %.2f\n", a / b }'
