#!/usr/bin/env python3
"""Reads a language's dictionary files without the program and prints one line
per word: number, spelling, part bits, content flags and the seven detail texts
(code-page bytes shown as Python byte literals). Exit status 1 when a header
points at a detail block that cannot be read whole.

usage: read_dictionary.py LANGUAGE_FOLDER LANGUAGE_NAME

The header file holds 60-byte records: a NUL-terminated spelling in 52 bytes,
16-bit part bits at 52, 16-bit content flags at 54 and a signed 32-bit detail
offset at 56, all little-endian. A detail block holds seven length-prefixed
texts whose bytes are stored with an amount added that depends on the text's
length and the byte's position.
"""
import struct
import sys


def amount(length, position):
    return (length * 29 + position * 37 + (position >> 3) + 11) & 63


def read_text(data, at):
    if at >= len(data):
        raise ValueError("prefix past the end")
    length = data[at]
    at += 1
    if length == 0xFF:
        (length,) = struct.unpack_from("<H", data, at)
        at += 2
        if length == 0xFFFE:
            raise ValueError("wide text")
        if length == 0xFFFF:
            (length,) = struct.unpack_from("<I", data, at)
            at += 4
    if at + length > len(data):
        raise ValueError("text past the end")
    stored = data[at:at + length]
    text = bytes((b - amount(length, i)) & 0xFF for i, b in enumerate(stored))
    return text, at + length


def main():
    folder, name = sys.argv[1], sys.argv[2]
    with open(f"{folder}/{name}.fat", "rb") as f:
        headers = f.read()
    with open(f"{folder}/{name}.son", "rb") as f:
        details = f.read()
    status = 0
    for number in range(len(headers) // 60):
        record = headers[number * 60:(number + 1) * 60]
        if record[0] == 0:
            continue
        spelling = record[:51].split(b"\0", 1)[0]
        parts, flags, offset = struct.unpack_from("<HHi", record, 52)
        texts = []
        if offset >= 0:
            at = offset
            try:
                for _ in range(7):
                    text, at = read_text(details, at)
                    texts.append(text)
            except (ValueError, struct.error) as e:
                print(f"{number} {spelling!r}: detail block at {offset}: {e}", file=sys.stderr)
                status = 1
        print(number, repr(spelling), parts, flags, [repr(t) for t in texts])
    sys.exit(status)


if __name__ == "__main__":
    main()
