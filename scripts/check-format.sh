#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file is not clang-formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
