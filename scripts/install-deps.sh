#!/usr/bin/env bash
# Installs the build and test dependencies on Debian (as root, or through sudo).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev libfontconfig-dev qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins libgl1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev sqlite3
  zlib1g-dev libminizip-dev libvorbis-dev libogg-dev
  fonts-liberation2 fonts-dejavu-core fonts-noto-cjk pulseaudio zip unzip time poppler-utils
  python3 python3-fonttools wordnet-base espeak-ng libespeak-ng-dev
  hunspell hunspell-en-us desktop-file-utils appstream dpkg-dev hyperfine xvfb
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
# The starter words' sources come from the npm registry at build time; a
# Node.js that brings its own npm is kept.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
