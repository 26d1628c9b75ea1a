#!/usr/bin/env bash
# bookstand: the tree, new items, rename and delete with the Desk clean-up.
set -euo pipefail
source "$(dirname "$0")/support/tool_test.sh" "$1"

t profile show >/dev/null
mkdir -p "$home/English/Basic" "$home/English/Basic2"
: >"$home/English/Basic/a.wlf"
: >"$home/English/Basic2/b.wlf"
: >"$home/English/x.WLF"
: >"$home/English/notes.txt"
expected='+English
English\\Basic
English\\Basic\\a.wlf
English\\Basic2
English\\Basic2\\b.wlf
English\\x.WLF'
[ "$(t bookstand)" = "$expected" ] || fail tree

[ "$(t bookstand new-wordbook English/Basic/a.wlf)" = 'English\\Basic\\New Wordbook' ] || fail new1
[ "$(t bookstand new-wordbook English/Basic)" = 'English\\Basic\\New Wordbook(1)' ] || fail new2
[ "$(t bookstand new-wordlist English)" = 'English\\New Wordlist 1.wlf' ] || fail new3
t bookstand | grep -qx '+English\\\\Basic' || fail "the parent is recorded open"

t desk load English/Basic/a.wlf
t desk load English/Basic2/b.wlf
[ "$(t bookstand rename English/Basic/a.wlf fruit)" = 'English\\Basic\\fruit.wlf' ] || fail rename
t desk show | grep -qx 'English\\\\Basic\\\\fruit.wlf' || fail "the Desk entry follows the rename"
if t bookstand rename English English2 2>/dev/null; then fail "the root keeps its name"; fi
if t bookstand rename English/Basic Basic2 2>/dev/null; then fail "a taken name is refused"; fi

t bookstand delete English/Basic 2>/dev/null
[ ! -e "$home/English/Basic" ] || fail "folder still there"
[ "$(t desk show | head -1)" = 'English\\Basic2\\b.wlf' ] || fail "Desk clean-up"
if t bookstand delete English 2>/dev/null; then fail "the root cannot be deleted"; fi

[ "$(t bookstand new-wordlist English/Basic2)" = 'English\\Basic2\\New Wordlist 1.wlf' ] || fail new4
t bookstand | grep -qx '+English\\\\Basic2' || fail "the wordbook is recorded open"
t bookstand rename English/Basic2 Fruits >/dev/null
t bookstand | grep -qx '+English\\\\Fruits' || fail "the renamed wordbook stays open"
echo ok
