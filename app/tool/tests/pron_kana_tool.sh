#!/usr/bin/env bash
# pron convert and kana type of tallomere-tool.
set -u
source "$(dirname "$0")/support/tool_test.sh" "$1"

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

finish "pron and kana tool"
