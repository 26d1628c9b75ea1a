#!/usr/bin/env python3
"""Makes the seven sound effects as short WAV files (mono, 22,050 Hz, 16-bit)
in resources/sounds/. The files are kept in the repository; run this again
after changing a sound:  python3 resources/make_sounds.py resources/sounds
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def tone(freq, seconds, volume=0.5, attack=0.005, decay=None, harmonics=(1.0,), glide=0.0):
    """A tone with a short attack and an exponential decay; glide moves the
    frequency by that factor over the tone."""
    n = int(RATE * seconds)
    decay = decay if decay is not None else seconds / 4
    out = []
    phase = [0.0] * len(harmonics)
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + glide * t / seconds)
        env = min(1.0, t / attack) * math.exp(-t / decay)
        s = 0.0
        for k, amp in enumerate(harmonics):
            phase[k] += 2 * math.pi * f * (k + 1) / RATE
            s += amp * math.sin(phase[k])
        out.append(volume * env * s / sum(harmonics))
    return out


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def mix(*parts):
    """Overlays (offset seconds, samples) pairs."""
    length = max(int(off * RATE) + len(s) for off, s in parts)
    out = [0.0] * length
    for off, s in parts:
        start = int(off * RATE)
        for i, v in enumerate(s):
            out[start + i] += v
    return out


def noise(seconds, volume, decay):
    rnd = random.Random(3)
    n = int(RATE * seconds)
    return [volume * math.exp(-(i / RATE) / decay) * (rnd.random() * 2 - 1) for i in range(n)]


def write(folder, name, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = min(1.0, 0.9 / peak)
    with wave.open(os.path.join(folder, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(v * scale * 32767)) for v in samples))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(folder, exist_ok=True)
    bell = (1.0, 0.35, 0.15, 0.06)
    # A bright rising pair of bell notes.
    write(folder, "CORRECT", mix((0.0, tone(784, 0.30, harmonics=bell, decay=0.10)),
                                 (0.09, tone(1175, 0.45, harmonics=bell, decay=0.16))))
    # Two low falling buzzes.
    buzz = (1.0, 0.6, 0.45, 0.3, 0.2)
    write(folder, "WRONG", mix((0.0, tone(220, 0.18, 0.45, harmonics=buzz, decay=0.12, glide=-0.1)),
                               (0.16, tone(165, 0.30, 0.45, harmonics=buzz, decay=0.15, glide=-0.1))))
    # A quick sparkling arpeggio.
    star = [(i * 0.045, tone(f, 0.25, 0.35, harmonics=bell, decay=0.07))
            for i, f in enumerate((1319, 1568, 2093, 2637))]
    write(folder, "STAR", mix(*star))
    # A soft low wooden knock.
    write(folder, "PAUSE", mix((0.0, tone(330, 0.22, 0.5, harmonics=(1.0, 0.2), decay=0.05)),
                               (0.0, noise(0.03, 0.15, 0.006))))
    # A short clock tick.
    write(folder, "DECCNT", mix((0.0, tone(1760, 0.06, 0.4, attack=0.001, decay=0.012)),
                                (0.0, noise(0.02, 0.25, 0.003))))
    # A plucked note for the check mark ...
    write(folder, "IMPOCHK", tone(988, 0.25, 0.5, attack=0.002, harmonics=(1.0, 0.5, 0.25), decay=0.06))
    # ... and a two-note pluck for the master mark.
    write(folder, "MOUTCHK", mix((0.0, tone(659, 0.2, 0.45, attack=0.002, harmonics=(1.0, 0.5, 0.25), decay=0.05)),
                                 (0.07, tone(880, 0.28, 0.45, attack=0.002, harmonics=(1.0, 0.5, 0.25), decay=0.07))))


if __name__ == "__main__":
    main()
