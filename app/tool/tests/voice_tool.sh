#!/usr/bin/env bash
# wav check and the voice commands: registering, finding, extracting, deleting,
# import with its companion WAV file, refresh, and export back to a VDF.
set -euo pipefail
source "$(dirname "$0")/support/tool_test.sh" "$1"
tool=$(readlink -f "$tool")  # the export runs in another folder

# WAV files as users have them (44-byte header, plain samples), and broken ones.
python3 - "$home" <<'PY'
import math, os, shutil, struct, sys, wave
home = sys.argv[1]
def tone(n, f, width=2):
    if width == 1:
        return bytes(128 + int(90 * math.sin(2 * math.pi * f * i / 11025)) for i in range(n))
    return b"".join(struct.pack("<h", int(9000 * math.sin(2 * math.pi * f * i / 11025)))
                    for i in range(n))
def write(name, data, channels=1, width=2, rate=11025):
    with wave.open(f"{home}/{name}", "wb") as w:
        w.setnchannels(channels); w.setsampwidth(width); w.setframerate(rate)
        w.writeframes(data)
write("apple.wav", tone(4000, 440))
write("stereo.wav", tone(4000, 440), channels=2)
write("fast.wav", tone(4000, 440), rate=22050)
write("old.wav", tone(3001, 300, 1), width=1)
# A float WAV: format tag 3.
fmt = struct.pack("<HHIIHH", 3, 1, 11025, 44100, 4, 32)
open(f"{home}/float.wav", "wb").write(b"RIFF" + struct.pack("<I", 4 + 24 + 8) + b"WAVE" +
                                      b"fmt " + struct.pack("<I", 16) + fmt +
                                      b"data" + struct.pack("<I", 0))
open(f"{home}/junk.wav", "wb").write(b"this is not a RIFF file")
# Voice data: three voices one after another, and the VDF naming them.
voices = [tone(2000, 300), tone(2500, 500), tone(1500, 700)]
os.makedirs(f"{home}/set", exist_ok=True)
write("set/voices.wav", b"".join(voices))
offset, records = 0, []
for i, (word, v) in enumerate(zip(["Kiwi", " plum ", "fig"], voices)):
    records.append(f"{word}\n{i}\n{offset}\n{offset + len(v) - 2}\n\n")
    write(f"set/expected{i}.wav", v)
    offset += len(v)
open(f"{home}/set/voices.vdf", "w").write("".join(records))
open(f"{home}/set/again.vdf", "w").write(records[0].replace("Kiwi", "plum"))
shutil.copy(f"{home}/set/voices.wav", f"{home}/set/again.wav")
PY

check() {  # FILE EXPECTED [--oldv]
  local out
  out=$(t ${3:-} wav check "$home/$1" 2>&1) || true
  [ "$out" = "$2" ] || fail "wav check $1: '$out', expected $2"
}
check apple.wav 0
check stereo.wav -2
check fast.wav -2
check old.wav -2
check old.wav 0 --oldv
check float.wav 1
check junk.wav -1
check missing.wav -1
t wav check "$home/stereo.wav" >/dev/null && fail "wav check of a wrong file exits 0"

# Register, find case-blind, hear it back as it went in.
[ "$(t voice register apple "$home/apple.wav")" = 15000 ] || fail "first voice number"
[ "$(t voice find APPLE)" = 15000 ] || fail "voice find"
[ -f "$home/pronun15.wav" ] || fail "voice file 15"
t voice extract Apple "$home/out.wav"
cmp -s "$home/out.wav" "$home/apple.wav" || fail "extracted voice differs from the registered WAV"
t voice find nothing >/dev/null && fail "voice find of a word without voice exits 0"

# Extracting fails with the reason, and leaves no cut WAV: on a full disk the
# file that was there stays, and none is made where there was none.
echo kept >"$home/kept.wav"
for out in kept.wav new.wav; do
  (trap '' XFSZ && ulimit -f 4 && t voice extract apple "$home/$out") 2>"$home/err" &&
    fail "extract onto a full disk exits 0"
  grep -qx "Can't write data on '$home/$out' file." "$home/err" || fail "full disk: $(<"$home/err")"
done
[ "$(<"$home/kept.wav")" = kept ] || fail "a failed extract changed the file that was there"
[ ! -e "$home/new.wav" ] || fail "a failed extract left a cut WAV"
ls "$home" | grep -q '\.part$' && fail "a failed extract left its temporary file"
msg=$(t voice extract apple "$home/none/out.wav" 2>&1) && fail "extract into a missing folder"
grep -qx "Can't create '$home/none/out.wav' file." <<<"$msg" || fail "missing folder: $msg"
msg=$(t voice extract nothing "$home/out3.wav" 2>&1) && fail "extract of a word without voice"
grep -qx "'nothing' has no playable voice" <<<"$msg" || fail "no voice: $msg"
msg=$(t voice register pear "$home/stereo.wav" 2>&1) && fail "stereo WAV registered"
grep -q "must be PCM, 16bit, mono, 11kHz" <<<"$msg" || fail "message 61254: $msg"
[ "$(t voice find apple)" = 15000 ] || fail "a refused WAV lost a voice"

# Import, then replace one voice: the refresh that follows is answered yes.
msg=$(t voice import "$home/set/voices.vdf" 2>&1)
grep -qx "Total 3 items have been processed." <<<"$msg" || fail "import summary: $msg"
for i in 0 1 2; do
  word=$(sed -n "$((i * 5 + 1))p" "$home/set/voices.vdf" | tr -d ' ' | tr A-Z a-z)
  t voice extract "$word" "$home/got$i.wav"
  cmp -s "$home/got$i.wav" "$home/set/expected$i.wav" || fail "imported voice of $word"
done
before=$(stat -c %s "$home/pronun15.wav")
msg=$(t voice import "$home/set/again.vdf" 2>&1)
grep -q "Do you want to do it?" <<<"$msg" || fail "no refresh question after replacing: $msg"
after=$(stat -c %s "$home/pronun15.wav")
[ "$after" -lt "$before" ] || fail "refresh did not shrink the voice file ($before -> $after)"
t voice extract plum "$home/plum.wav"
cmp -s "$home/plum.wav" "$home/set/expected0.wav" || fail "replaced voice after refresh"
t voice extract apple "$home/out2.wav"
cmp -s "$home/out2.wav" "$home/apple.wav" || fail "refresh changed another voice"
t voice refresh 2>/dev/null || fail "voice refresh"
msg=$(t voice import "$home/set/missing.vdf" 2>&1) && fail "import of a missing VDF exits 0"
grep -q "Can't open the following VDF" <<<"$msg" || fail "message 61253: $msg"

# Export the user voices of a word list and import them into a fresh store.
mkdir "$home/out"
printf 'apple\nkiwi\n  fig \nnothing\n' >"$home/out/extract.wlf"
(cd "$home/out" && t voice export 2>/dev/null) || fail "voice export"
[ "$(sed -n 1p "$home/out/extract.vdf")" = apple ] || fail "exported VDF"
[ "$(grep -c '^$' "$home/out/extract.vdf")" = 3 ] || fail "three exported records"
home2=$(mktemp -d)
trap 'rm -rf "$home" "$home2"' EXIT
"$tool" --home "$home2" voice import "$home/out/extract.vdf" 2>/dev/null
"$tool" --home "$home2" voice extract kiwi "$home/kiwi2.wav"
cmp -s "$home/kiwi2.wav" "$home/set/expected0.wav" || fail "export/import round trip"
(cd "$home2" && "$tool" --home "$home2" voice export 2>/dev/null) && fail "export without extract.wlf exits 0"

# Delete: the word has no voice afterwards; a second delete fails.
t voice delete apple
t voice find apple >/dev/null && fail "deleted voice still found"
t voice delete apple 2>/dev/null && fail "second delete exits 0"

# The old voice format keeps 8-bit voices.
home3=$(mktemp -d)
trap 'rm -rf "$home" "$home2" "$home3"' EXIT
"$tool" --home "$home3" --oldv voice register ancient "$home/old.wav" >/dev/null
"$tool" --home "$home3" --oldv voice extract ancient "$home/old2.wav"
cmp -s "$home/old2.wav" "$home/old.wav" || fail "8-bit voice round trip"
echo "voice_tool: ok"
