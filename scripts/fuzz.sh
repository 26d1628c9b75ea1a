#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then runs each for SECONDS
# (default 20) on a working copy of its seed corpus (fuzz/corpus/NAME) and
# prints the executions per target. A crash, leak or sanitizer report ends the
# run with status 1; the input is kept in build-fuzz/crashes/.
#
#   ./scripts/fuzz.sh                 # every target, 20 s each (what CI runs)
#   ./scripts/fuzz.sh 3600 profile    # a longer run of chosen targets
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTALLOMERE_CORE_ONLY=ON \
  -DTALLOMERE_SANITIZE=ON -DTALLOMERE_FUZZ=ON -DTALLOMERE_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in fuzz/*_fuzzer.cpp; do
    name=$(basename "$source" _fuzzer.cpp)
    names+=("$name")
  done
fi

mkdir -p build-fuzz/crashes
status=0
for name in "${names[@]}"; do
  work=build-fuzz/corpus/$name
  mkdir -p "$work"
  log=build-fuzz/$name.log
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "build-fuzz/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/crashes/"$name"- -print_final_stats=1 \
    "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$name: ${runs:-?} executions in ${seconds} s"
  else
    echo "$name: FAILED (see $log)"
    grep -E "ERROR|SUMMARY|Test unit written" "$log" | head -5 || true
    status=1
  fi
done
exit $status
