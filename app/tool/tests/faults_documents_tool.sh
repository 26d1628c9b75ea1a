#!/usr/bin/env bash
# Killed, torn or out of disk space at every file change: loading the Desk
# (the profile save), a study action (the study-record write) and a wordlist
# save leave the old state or the new one, never a mixture.
set -u
source "$(dirname "$0")/support/tool_test.sh" "$1"
source "$(dirname "$0")/support/fault_points.sh"
source "$(dirname "$0")/support/old_or_new.sh"

t word add apple --meaning fruit >/dev/null
t word add pear --meaning fruit >/dev/null
t bookstand new-wordlist English >/dev/null
list="English/New Wordlist 1.wlf"
file="$home/$list"
t wordlist write "$file" apple pear >/dev/null

settle="t profile show"
desk() { t desk show; }
state=desk
old_or_new_sweeps desk_load -- t desk load "$list"

t desk load "$list" >/dev/null
record() { t study show 1; }
state=record
old_or_new_sweeps study_apply -- t study apply 1 correct

words() { cat "$file"; }
state=words
old_or_new_sweeps wordlist_save -- t wordlist write "$file" pear apple go
finish "$(basename "$0")"
