#!/usr/bin/env bash
# Renders the real windows offscreen into OUT (default build/screenshots): the
# window tests save what they draw when TALLOMERE_RENDER_DIR is set. The
# AppStream screenshot and the manual's pictures come from here.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen TALLOMERE_RENDER_DIR=$(realpath "$out")
for test in build/app/shell/shell_*_test build/ui/ui_*_test; do
  [ -x "$test" ] && "$test" >/dev/null 2>&1 || true
done
ls "$out"
