#!/usr/bin/env bash
# Sound, printing and speech are loaded at first use: the programs do not link
# their libraries, a start loads none of them, the plug-ins need nothing of the
# program, and a missing or broken plug-in is reported, never a crash.
set -eu
program=$1
build=$(dirname "$program")
tool=$build/tallomere-tool
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
lazy='libQt6Multimedia|libQt6PrintSupport|libespeak-ng|libtallomere_'

for exe in "$program" "$tool"; do
  if readelf -d "$exe" | grep NEEDED | grep -E "$lazy"; then
    fail "$(basename "$exe") links a library it should load at first use"
  fi
done
for plugin in "$build"/libtallomere_audio.so "$build"/libtallomere_print.so; do
  [ -f "$plugin" ] || fail "$plugin was not built"
  if nm -DC --undefined-only "$plugin" | grep 'tallomere::'; then
    fail "$(basename "$plugin") calls code of the program"
  fi
done

# A start, first one included, loads none of them.
loaded=$(LD_DEBUG=files "$program" --home "$work/home" --close-after 0 2>&1 >/dev/null |
  grep -oE "file=[^ ]*($lazy)[^ ]*" | sort -u || true)
[ -z "$loaded" ] || fail "the start loaded: $loaded"

out=$("$tool" --home "$work/home" plugins check) || fail "the plug-ins do not load: $out"
[ "$(grep -c ': loaded$' <<<"$out")" = 2 ] || fail "plugins check said: $out"

# Missing, not a library, and a library without the factory.
mkdir "$work/none" "$work/text" "$work/wrong"
echo "not a library" >"$work/text/libtallomere_audio.so"
cp "$work/text/libtallomere_audio.so" "$work/text/libtallomere_print.so"
cp "$build/libtallomere_print.so" "$work/wrong/libtallomere_audio.so"
cp "$build/libtallomere_audio.so" "$work/wrong/libtallomere_print.so"
for dir in none text wrong; do
  rc=0
  err=$(TALLOMERE_PLUGIN_DIR=$work/$dir "$tool" --home "$work/home" plugins check 2>&1 >/dev/null) ||
    rc=$?
  [ "$rc" = 1 ] || fail "$dir: plugins check exited with $rc"
  grep -q "the program's sound part could not be loaded" <<<"$err" || fail "$dir: no sound message: $err"
  grep -q "the program's printing part could not be loaded" <<<"$err" ||
    fail "$dir: no printing message: $err"
done
grep -q "libtallomere_audio.so' is not in $work/none" <<<"$(TALLOMERE_PLUGIN_DIR=$work/none \
  "$tool" --home "$work/home" plugins check 2>&1)" || fail "the message does not say where it looked"
echo "first-use libraries: ok"
