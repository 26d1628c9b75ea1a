#!/usr/bin/env bash
# Killed, torn or out of disk space at every file change, the voice refresh
# leaves the old voice file with the old records or the new file with the new
# records (finished by the next open): every voice extracts as it went in.
set -u
source "$(dirname "$0")/support/tool_test.sh" "$1"
source "$(dirname "$0")/support/fault_points.sh"
source "$(dirname "$0")/support/old_or_new.sh"

python3 - "$home" <<'PY'
import math, struct, sys, wave
for name, f, n in (("apple", 440, 3000), ("pear", 520, 2500), ("fig", 660, 2000)):
    with wave.open(f"{sys.argv[1]}/{name}.wav", "wb") as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(11025)
        w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * f * i / 11025)))
                               for i in range(n)))
PY
# The first voice of a fresh folder creates the voice table, the index and a
# voice file: stopped anywhere in it, the next start opens the store and a
# voice can be registered.
first_voice_check() {
  t voice register pear "$home/pear.wav" >/dev/null &&
    t voice extract pear "$home/out.wav" && cmp -s "$home/out.wav" "$home/pear.wav"
}
for mode in kill torn full; do
  fault_sweep first_voice "$mode" first_voice_check -- t voice register apple "$home/apple.wav"
done

for word in apple pear fig; do t voice register "$word" "$home/$word.wav" >/dev/null; done
t voice delete pear >/dev/null  # its sound stays in the file until a refresh

# Stopped anywhere in a delete, the word never gets the next voice registered
# (its freed number with its index entry left).
delete_check() {
  t voice register plum "$home/pear.wav" >/dev/null || return 1
  if t voice extract fig "$home/out.wav" 2>/dev/null; then cmp -s "$home/out.wav" "$home/fig.wav"; fi
}
for mode in kill full; do fault_sweep voice_delete "$mode" delete_check -- t voice delete fig; done

settle="t voice find apple"
voices() {
  stat -c %s "$home/pronun15.wav"
  ls "$home"/temp.wav* 2>/dev/null
  for word in apple fig; do
    t voice extract "$word" "$home/out.wav" && cmp -s "$home/out.wav" "$home/$word.wav" && echo "$word ok"
  done
  t voice find pear
}
state=voices
old_or_new_sweeps voice_refresh -- t voice refresh
finish "$(basename "$0")"
