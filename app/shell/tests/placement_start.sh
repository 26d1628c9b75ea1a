#!/usr/bin/env bash
# Starts the real program headless on two screens side by side and closes it
# through the normal close path: a placement on the second screen stays
# there, and one on a screen that is no longer there comes onto the first.
set -eu
program=$1
home=$(mktemp -d)
export XDG_CONFIG_HOME=$home/config
export TMPDIR=$home/tmp
mkdir -p "$TMPDIR" "$XDG_CONFIG_HOME/Kestrane"
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat > "$home/screens.json" << 'SCREENS'
{ "screens": [
  { "name": "first", "x": 0, "y": 0, "width": 800, "height": 600 },
  { "name": "second", "x": 800, "y": 0, "width": 800, "height": 600 } ] }
SCREENS
settings="$XDG_CONFIG_HOME/Kestrane/Tallomere 6.7.conf"

# Starts on a placement (LEFT TOP right bottom) and prints the one the close
# stored, as "LEFT TOP WIDTH HEIGHT".
placed() {
  printf '[Main%%20Frame]\nLEFT=%s\nTOP=%s\nWIDTH=%s\nHEIGHT=%s\n' "$@" > "$settings"
  QT_QPA_PLATFORM="offscreen:configfile=$home/screens.json" \
    "$program" --home "$home/prog" --no-starter --close-after 100 2> /dev/null ||
    fail "start on $* exited with $?"
  awk -F= '/^\[/ { main = ($0 == "[Main%20Frame]") }
    main && $1 ~ /^(LEFT|TOP|WIDTH|HEIGHT)$/ { v[$1] = $2 }
    END { print v["LEFT"], v["TOP"], v["WIDTH"], v["HEIGHT"] }' "$settings"
}

# On the second screen: kept as it was (it was moved onto the first).
[ "$(placed 900 100 1500 500)" = "900 100 1500 500" ] ||
  fail "a placement on the second screen came back as $(placed 900 100 1500 500)"

# Right of both screens: onto the first, whole.
read -r left top right bottom <<< "$(placed 2000 100 2600 500)"
[ "$left" -ge 0 ] && [ "$right" -le 800 ] && [ $((right - left)) = 600 ] &&
  [ $((bottom - top)) = 400 ] || fail "a placement off every screen came back as $left $top $right $bottom"

echo "placement: ok"
