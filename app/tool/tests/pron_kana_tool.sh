#!/usr/bin/env bash
# pron convert and kana type of tallomere-tool.
set -u
tool=$1
home=$(mktemp -d)
export XDG_CONFIG_HOME=$home/config
trap 'rm -rf "$home"' EXIT
failures=0
t() { "$tool" --home "$home" "$@"; }
expect() {  # expect NAME EXPECTED-OUTPUT EXPECTED-STATUS -- COMMAND...
  local name=$1 want=$2 status=$3; shift 4
  local got rc
  got=$("$@" 2>&1); rc=$?
  if [ "$got" != "$want" ] || [ "$rc" != "$status" ]; then
    echo "FAIL $name: status $rc (want $status)"; echo "--- got:"; echo "$got"; echo "--- want:"; echo "$want"
    failures=$((failures + 1))
  fi
}

expect pron_stress "pr9nAUns" 0 -- t pron convert "pr@'nAUns"
expect pron_backquote "Qbaut" 0 -- t pron convert '`@bAut'
expect pron_final_r "cAR" 0 -- t pron convert car
expect pron_hw "HwAt" 0 -- t pron convert hwat
expect pron_empty "" 0 -- t pron convert ""
expect pron_usage "" 2 -- bash -c "\"$tool\" --home \"$home\" pron convert >/dev/null 2>&1"

expect kana_kyou "きょう" 0 -- t kana type hiragana kyou
expect kana_katakana "カッカ" 0 -- t kana type katakana kakkka
expect kana_backspace "" 0 -- t kana type hiragana 'ky\b'
expect kana_backspace_kana "か" 0 -- t kana type hiragana 'kana.\b\b'
expect kana_punctuation "か、き" 0 -- t kana type hiragana 'ka、ki'
expect kana_discard_six "" 0 -- t kana type hiragana bcdfgh
expect kana_bad_mode "" 2 -- bash -c "\"$tool\" --home \"$home\" kana type romaji ka >/dev/null 2>&1"

[ $failures = 0 ] && echo "pron and kana tool: ok"
exit $((failures > 0))
