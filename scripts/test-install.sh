#!/usr/bin/env bash
# Installs the build into a staging prefix, checks what lands where (programs,
# supplied data, manual, desktop entry, icons, metainfo), validates the desktop
# entry and the metainfo, and starts the installed program headless; then does
# the same with the .deb CPack makes, unpacked.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

check_tree() {
  local root=$1 prefix=$2  # where the files are, where they are meant to be
  for f in bin/tallomere bin/tallomere-tool share/tallomere/ekesdic.idx \
           share/tallomere/ekesdic.dat share/tallomere/help/index.html share/tallomere/Pronun.ttf \
           share/tallomere/NorlVoca.pat share/tallomere/pronun/pronun00.vwp \
           share/tallomere/starter/Starter3000.ddf \
           lib/tallomere/libtallomere_audio.so lib/tallomere/libtallomere_print.so \
           share/applications/tallomere.desktop share/metainfo/io.kestrane.Tallomere.metainfo.xml; do
    [ -e "$root/$f" ] || fail "$f is not installed under $root"
  done
  for size in 16 22 24 32 48 64 128 256; do
    [ -s "$root/share/icons/hicolor/${size}x${size}/apps/tallomere.png" ] || fail "no ${size}px icon"
  done
  # The menu starts the program by its path, also without bin/ on the PATH.
  grep -qxF "Exec=$prefix/bin/tallomere" "$root/share/applications/tallomere.desktop" ||
    fail "the desktop entry does not start $prefix/bin/tallomere"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/share/applications/tallomere.desktop" || fail "desktop entry"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/share/metainfo/io.kestrane.Tallomere.metainfo.xml" \
      >/dev/null || fail "metainfo"
  fi
  XDG_CONFIG_HOME=$stage/config QT_QPA_PLATFORM=offscreen \
    "$root/bin/tallomere" --home "$stage/home-$(basename "$root")" --close-after 300 ||
    fail "the installed program exited with $?"
  [ -s "$stage/home-$(basename "$root")/English/English.usr" ] || fail "installed program saved no profile"
  # Sound and printing are plug-ins loaded at first use, looked for beside bin/.
  env -u TALLOMERE_PLUGIN_DIR XDG_CONFIG_HOME=$stage/config "$root/bin/tallomere-tool" \
    --home "$stage/home-$(basename "$root")" plugins check >/dev/null ||
    fail "the installed program cannot load its plug-ins"
  [ -d "$stage/home-$(basename "$root")/English/Starter 3000" ] ||
    fail "the installed program's first start placed no starter wordbook"
  # Without --home the data goes to the per-user data folder, also when the
  # user may write to bin/ (an install into ~/.local): bin/ keeps the programs.
  local user=$stage/user-$(basename "$root")
  env -u TALLOMERE_HOME HOME="$user" XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/data" \
    QT_QPA_PLATFORM=offscreen "$root/bin/tallomere" --close-after 300 ||
    fail "the installed program exited with $? without --home"
  [ "$(ls "$root/bin")" = "$(printf 'tallomere\ntallomere-tool')" ] ||
    fail "the installed program put data into bin/: $(ls "$root/bin" | tr '\n' ' ')"
  [ -s "$user/data/Kestrane/Tallomere 6.7/English/English.usr" ] ||
    fail "the installed program kept no profile in the per-user data folder"
  # A bin/ already used as the program folder stays the program folder.
  mkdir "$root/bin/English"
  env -u TALLOMERE_HOME HOME="$user" XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/data" \
    QT_QPA_PLATFORM=offscreen "$root/bin/tallomere" --close-after 300 ||
    fail "the installed program exited with $? on a bin/ holding its data"
  [ -s "$root/bin/English/English.usr" ] || fail "the data kept in bin/ was left for another folder"
}

cmake --install "$build" --prefix "$stage/prefix" >/dev/null
check_tree "$stage/prefix" "$stage/prefix"

if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  (cd "$build" && cpack -G DEB -B "$stage/deb" >/dev/null) || fail "cpack could not make the .deb"
  deb=$(ls "$stage"/deb/tallomere_*.deb)
  dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" || fail "the .deb does not depend on Qt"
  dpkg-deb -f "$deb" Depends Recommends | grep -q "libespeak-ng1" ||
    fail "the .deb brings no synthesizer for the words without a voice"
  dpkg-deb -x "$deb" "$stage/debroot"
  check_tree "$stage/debroot/usr" /usr
fi
