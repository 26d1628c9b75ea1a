#!/usr/bin/env bash
# Whole-command start-up figures of the desktop program on a full program
# folder (60,000 words, 20,000 of them on the Desk) against the bare Qt window:
# `tallomere --close-after 0` and `bench/bare_window`, each started, shown and
# closed as soon as its window was first painted, timed with hyperfine (RUNS
# runs, default 10) and their peak memory taken with /usr/bin/time, offscreen
# and, when xvfb-run is there, under Xvfb.
#   bench/startup_timing.sh build [RUNS]
set -eu

figures() {
  hyperfine -N -w 3 -r "$runs" --export-json "$work/times.json" "$build/bench/bare_window" \
    "$build/tallomere --home $work/home --close-after 0" > /dev/null 2>&1
  python3 - "$work/times.json" << 'EOF'
import json, sys
bare, program = json.load(open(sys.argv[1]))["results"]
cpu = lambda r: r["user"] + r["system"]
print("  wall %.1f ms vs %.1f ms: %.2fx; cpu %.1f ms vs %.1f ms: %.2fx" % (
    program["median"] * 1e3, bare["median"] * 1e3, program["median"] / bare["median"],
    cpu(program) * 1e3, cpu(bare) * 1e3, cpu(program) / cpu(bare)))
EOF
  local bare program
  bare=$(/usr/bin/time -f %M "$build/bench/bare_window" 2>&1 > /dev/null | tail -1)
  program=$(/usr/bin/time -f %M "$build/tallomere" --home "$work/home" --close-after 0 2>&1 \
    > /dev/null | tail -1)
  awk -v a="$program" -v b="$bare" \
    'BEGIN { printf "  peak memory %d KiB vs %d KiB: %.2fx\n", a, b, a / b }'
}

# Under Xvfb the script runs itself again for the figures only.
if [ "${1:-}" = --figures ]; then
  build=$2 runs=$3 work=$4
  figures
  exit
fi

build=$(cd "$1" && pwd)
runs=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config

# The folder the Desk benchmark builds, its wordbook loaded onto the Desk and
# the program started once, so the runs measured find everything in place.
TALLOMERE_BENCH_KEEP=$work/home "$build/bench/desk_bench" \
  --benchmark_filter='BM_RebuildDeskWords$' --benchmark_min_time=0.01 > /dev/null 2>&1
rm -f "$work/home/words.db"
"$build/tallomere-tool" --home "$work/home" desk load English/Desk > /dev/null
QT_QPA_PLATFORM=offscreen "$build/tallomere" --home "$work/home" --close-after 0 2> /dev/null

echo "offscreen:"
QT_QPA_PLATFORM=offscreen figures
if command -v xvfb-run > /dev/null; then
  echo "Xvfb:"
  xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$0" --figures "$build" \
    "$runs" "$work"
fi
