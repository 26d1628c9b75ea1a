#!/usr/bin/env bash
# Takes the manual's pictures (resources/help/images/) from the real windows,
# offscreen, and rebuilds so the program carries them. Run after a window of
# the pictures changes: ./scripts/make-help-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" -j8 --target help_screenshots
mkdir -p resources/help/images
# The sound and printing plug-ins sit in the build folder, not beside the program.
QT_QPA_PLATFORM=offscreen TALLOMERE_PLUGIN_DIR=$(cd "$build" && pwd) \
  "$build/app/shell/help_screenshots" resources/help/images
cmake --build "$build" -j8
