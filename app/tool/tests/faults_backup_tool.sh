#!/usr/bin/env bash
# Killed, torn or out of disk space at every file change: a backup leaves a
# complete archive or none, and a restore leaves the language folder as it was
# or as the archive holds it, once the next command has cleared what the run
# left.
set -u
source "$(dirname "$0")/support/tool_test.sh" "$1"
source "$(dirname "$0")/support/fault_points.sh"
source "$(dirname "$0")/support/old_or_new.sh"

t word add apple --meaning fruit >/dev/null
t bookstand new-wordlist English >/dev/null
t wordlist write "$home/English/New Wordlist 1.wlf" apple >/dev/null
settle="t profile show"
archive="$home/saved.VBK"

folder() {  # every file of the language folder with its checksum
  (cd "$home/English" && find . -type f | LC_ALL=C sort | xargs -d '\n' md5sum)
  find "$home" -maxdepth 1 -name '_VBK_*'
}
backup_state() {
  folder
  if [ -e "$archive" ]; then unzip -tq "$archive" 2>&1 | tail -1; unzip -Z1 "$archive"; fi
}
state=backup_state
old_or_new_sweeps backup -- t backup "$archive"

# The archive holds the state above; the folder then changes: a word, a list.
t backup "$archive" >/dev/null 2>&1 || fail "backup"
t word add pear --meaning fruit >/dev/null
t bookstand new-wordlist English >/dev/null
state=folder
old_or_new_sweeps restore -- t restore "$archive"
finish "$(basename "$0")"
