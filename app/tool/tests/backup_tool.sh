#!/usr/bin/env bash
# backup and restore: round trip, over a damaged index, hostile entries skipped,
# broken archive refused, an archive that cannot be opened undone.
set -euo pipefail
source "$(dirname "$0")/support/tool_test.sh" "$1"

t word add apple >/dev/null
mkdir -p "$home/English/Verbs"
printf 'apple\r\n' >"$home/English/a.wlf"
printf 'go\r\n' >"$home/English/Verbs/Irregular.wlf"
t desk load English/a.wlf
t backup "$home/save.VBK" 2>/dev/null
names=$(unzip -Z1 "$home/save.VBK" | sort)
grep -qx '_VBK_English/English.usr' <<<"$names" || fail "profile entry"
grep -qx '_VBK_English/Verbs/Irregular.wlf' <<<"$names" || fail "wordlist entry"
unzip -tq "$home/save.VBK" >/dev/null || fail "unzip finds the archive broken"

rm "$home/English/a.wlf"
: >"$home/English/later.wlf"
t restore "$home/save.VBK" 2>/dev/null
[ -f "$home/English/a.wlf" ] || fail "wordlist not restored"
[ ! -e "$home/English/later.wlf" ] || fail "a later wordlist survived"
t desk show | grep -qx 'words: 1' || fail "Desk after restore"

# A restore over a damaged index puts the backed-up dictionary back.
head -c 2048 /dev/zero | tr '\0' '\377' >"$home/English/English.dix"
t restore "$home/save.VBK" 2>/dev/null || fail "restore over a damaged index"
[ "$(out word find apple)" = 0 ] || fail "dictionary after restoring over a damaged index"

# Hostile names are skipped; the final message counts them.
python3 - "$home/evil.VBK" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("../outside.txt", "x")
    z.writestr("_VBK_English/../../outside2.txt", "x")
    z.writestr("NorlVoca.pat", "x")
    z.writestr("_VBK_English/English.usr", "")
    z.writestr("_VBK_English/b.wlf", "apple\r\n")
PY
msg=$(t restore "$home/evil.VBK" 2>&1)
grep -q 'but 3 entries of the backup file were skipped' <<<"$msg" || fail "skipped count: $msg"
[ ! -e "$home/../outside.txt" ] && [ ! -e "$(dirname "$home")/outside2.txt" ] || fail "wrote outside"
[ -f "$home/English/b.wlf" ] && [ ! -e "$home/English/a.wlf" ] || fail "hostile restore result"

# A broken archive replaces nothing and says so.
head -c 100 "$home/save.VBK" >"$home/broken.VBK"
if t restore "$home/broken.VBK" 2>/dev/null; then fail "a broken archive must fail"; fi
[ -f "$home/English/b.wlf" ] || fail "the folder was touched"
ls "$home" | grep -q '^_VBK_' && fail "leftovers"

# An archive whose dictionary or study records cannot be opened (a folder where
# the header file or the study-record file belongs), of the current language or
# of another one it replaces, fails, and the language folders from before are
# back.
t restore "$home/save.VBK" 2>/dev/null
t --language Korean bookstand >/dev/null
printf 'kept\r\n' >"$home/Korean/k.wlf"
for unopenable in English/English.fat English/English.smk Korean/Korean.fat; do
  language=${unopenable%%/*}
  python3 - "$home/unopenable.VBK" "$unopenable" <<'PY'
import sys, zipfile
language, name = sys.argv[2].split("/")
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr(f"_VBK_{language}/{language}.usr", "")
    if name != f"{language}.fat":
        z.writestr(f"_VBK_{language}/{language}.fat", "")
    z.writestr(f"_VBK_{language}/{name}/x", "x")
    z.writestr(f"_VBK_{language}/c.wlf", "apple\r\n")
PY
  if msg=$(t restore "$home/unopenable.VBK" 2>&1); then fail "$unopenable: restored as it was"; fi
  grep -qx "Restoring task has failed: the dictionary or the study records restored from '$home/unopenable.VBK' could not be opened. The former content has been put back." <<<"$msg" ||
    fail "$unopenable: message: $msg"
  [ "$(out word find apple)" = 0 ] || fail "$unopenable: the dictionary from before"
  t desk show | grep -qx 'words: 1' || fail "$unopenable: the Desk from before"
  [ -f "$home/English/a.wlf" ] && [ ! -e "$home/$language/c.wlf" ] || fail "$unopenable: the folder from before"
  out --language Korean bookstand | grep -q 'k\.wlf$' || fail "$unopenable: the Korean folder from before"
  ls "$home" | grep -q '^_VBK_' && fail "$unopenable: leftovers"
done
# One that opens replaces the other language's folder.
python3 - "$home/korean.VBK" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("_VBK_Korean/Korean.usr", "")
    z.writestr("_VBK_Korean/c.wlf", "apple\r\n")
PY
t restore "$home/korean.VBK" 2>/dev/null || fail "another language's folder that opens"
out --language Korean bookstand | grep -q 'c\.wlf$' || fail "the Korean folder restored"

# A link at the backup's name stays a link, and the file it names gets the
# archive; a named pipe there, which cannot be read back, is refused and stays.
mkdir "$home/elsewhere"
ln -s elsewhere/kept.VBK "$home/link.VBK"
t backup "$home/link.VBK" 2>/dev/null || fail "backup to a link"
[ -L "$home/link.VBK" ] || fail "the link became a file"
unzip -tq "$home/elsewhere/kept.VBK" >/dev/null || fail "the linked file got no archive"
mkfifo "$home/pipe.VBK"
if t backup "$home/pipe.VBK" 2>/dev/null; then fail "backup into a named pipe reported made"; fi
[ -p "$home/pipe.VBK" ] || fail "the named pipe was replaced"

# A wordbook that cannot be read fails a backup, and the archive from before
# stays; a restore, whose copy of the folder it replaces would lack files too,
# replaces nothing. (Root reads any folder: these run as another user.)
other_user_folder
locked_t word add apple >/dev/null
for wordbook in A B C D E F; do
  mkdir "$locked/home/English/$wordbook"
  printf 'apple\r\n' >"$locked/home/English/$wordbook/l.wlf"
done
locked_t backup "$locked/save.VBK" >/dev/null
cp "$locked/save.VBK" "$locked/before.VBK"
chmod 000 "$locked/home/English/C"
if msg=$(locked_t backup "$locked/save.VBK" 2>&1); then fail "backup past an unreadable wordbook: $msg"; fi
grep -qx "Backup task has failed: '$locked/save.VBK' could not be written completely, and no backup file has been made." <<<"$msg" ||
  fail "backup past an unreadable wordbook: message: $msg"
cmp -s "$locked/save.VBK" "$locked/before.VBK" || fail "the archive from before"
if msg=$(locked_t restore "$locked/save.VBK" 2>&1); then fail "restore over an unreadable wordbook: $msg"; fi
grep -q "^Restoring task has failed: the current content could not be backed up to " <<<"$msg" ||
  fail "restore over an unreadable wordbook: message: $msg"
chmod 755 "$locked/home/English/C"
[ -f "$locked/home/English/C/l.wlf" ] && [ "$(locked_t word find apple)" = 0 ] || fail "restore replaced the folder"
rm -rf "$locked"
echo ok
