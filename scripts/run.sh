#!/usr/bin/env bash
# Builds the program and starts it with the supplied data in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build --target tallomere tallomere-tool supplied_files
exec ./build/tallomere "$@"
