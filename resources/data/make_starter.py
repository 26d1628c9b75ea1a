#!/usr/bin/env python3
"""Writes the starter words: the most frequent English words with meanings,
an example and a pronunciation, as a DDF and a wordbook, and the longer list of
words the supplied voices speak.

  make_starter.py FREQUENCY.txt CMUDICT.js WORDNET_FOLDER FUNCTION_WORDS.tsv LEFT_OUT.txt
                  OUT_FOLDER VOICE_WORDS.txt

OUT_FOLDER receives Starter3000.ddf and the wordbook folder "Starter 3000" of
30 wordlists of 100 words in frequency order; VOICE_WORDS.txt the words of the
supplied voices, one a line, in voice number order.
"""

import os
import re
import sys

from arpabet import to_pronunciation
from wordnet import PARTS, WordNet, base_forms

STARTER_COUNT = 3000
WORDLIST_SIZE = 100
VOICE_COUNT = 15000
SENSES_PER_PART = 3
MAX_TEXT = 900  # the DDF reader takes lines of up to 999 bytes
WORDBOOK = "Starter 3000"
DDF_PARTS = {"noun": "n.", "verb": "v.", "adj": "a.", "adv": "e."}
PART_ORDER = ("n.", "v.", "a.", "e.")
INFLECTED = {"noun": "plural of", "verb": "form of", "adj": "form of", "adv": "form of"}
_CMU_LINE = re.compile(r'\s*"([^"]+)": "([^"]+)"')
_WORD = re.compile(r"[a-z]+")


def read_cmu(path):
    """word -> phones of its first pronunciation."""
    phones = {}
    with open(path, encoding="utf-8") as source:
        for line in source:
            match = _CMU_LINE.match(line)
            if match and match.group(1) not in phones:
                phones[match.group(1)] = match.group(2)
    return phones


def read_function_words(path):
    words = {}
    with open(path, encoding="utf-8") as source:
        for line in source:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                word, parts, meaning, example = line.split("\t")
                words[word] = (parts, meaning, example)
    return words


def is_common(wordnet, lemma, part):
    """Whether some sense spells the lemma in small letters (not a name only)."""
    return any(lemma.replace("_", " ") in synset.words for synset in wordnet.senses(lemma, part))


def wordnet_entry(wordnet, word):
    """(parts text, meaning lines, example) from WordNet, or None."""
    parts, lines, example = [], [], None
    for part, _ in PARTS:
        if word in wordnet.index[part] and is_common(wordnet, word, part):
            lemma, prefix = word, ""
        else:
            bases = [b for p, b in base_forms(wordnet, word) if p == part]
            if not bases or not is_common(wordnet, bases[0], part):
                continue
            lemma, prefix = bases[0], f"{INFLECTED[part]} {bases[0]}: "
        senses = wordnet.senses(lemma, part)[:SENSES_PER_PART]
        glosses = "; ".join(s.definition for s in senses if s.definition)
        if not glosses:
            continue
        if DDF_PARTS[part] not in parts:
            parts.append(DDF_PARTS[part])
        lines.append(f"{DDF_PARTS[part]} {prefix}{glosses}")
        if example is None:
            example = next((s.examples[0] for s in senses if s.examples), None)
    if not lines:
        return None
    parts.sort(key=PART_ORDER.index)
    return "".join(parts), lines, example or ""


def ddf_text(lines):
    """One DDF value line: several lines go in the escaped form."""
    text = "\r\n".join(lines)
    if len(text) > MAX_TEXT:
        text = text[:MAX_TEXT].rsplit(" ", 1)[0]
    if "\r" not in text:
        return text
    return "\\:" + text.replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n")


def choose_starter_words(frequency, cmu, wordnet, function_words):
    chosen = []
    for word in frequency:
        if not _WORD.fullmatch(word) or word not in cmu:
            continue
        if len(word) == 1 and word not in function_words:
            continue
        pronunciation = to_pronunciation(cmu[word])
        if pronunciation is None:
            continue
        if word in function_words:
            parts, meaning, example = function_words[word]
            entry = (parts, [meaning], example)
        else:
            entry = wordnet_entry(wordnet, word)
            if entry is None:
                continue
        chosen.append((word, pronunciation) + entry)
        if len(chosen) == STARTER_COUNT:
            break
    return chosen


def write_lines(path, lines):
    with open(path, "wb") as out:
        for line in lines:
            out.write(line.encode("cp1252") + b"\r\n")


def write_ddf(path, words):
    lines = ["[DDF HEADER BEGIN]", "[DDF HEADER COUNT]", str(len(words)), "[DDF HEADER FIELD]",
             "(word)(pronunciation)(part)(meaning)(example)", "[DDF HEADER END]", "",
             "[DDF VOCA BEGIN]"]
    for word, pronunciation, parts, meaning, example in words:
        lines += [word, pronunciation, parts, ddf_text(meaning), example[:MAX_TEXT], ""]
    lines.append("[DDF VOCA END]")
    write_lines(path, lines)


def voice_words(starter, frequency, cmu, wordnet):
    """The starter words, then the most frequent words after them, up to 15,000."""
    words = [w for w, *_ in starter]
    seen = set(words)
    by_count = sorted((l for l in wordnet.lemmas() if _WORD.fullmatch(l)),
                      key=lambda l: -wordnet.tagged_count(l))
    for word in frequency + by_count:
        if len(words) == VOICE_COUNT:
            break
        if word not in seen and _WORD.fullmatch(word) and len(word) > 1 and word in cmu:
            seen.add(word)
            words.append(word)
    return words


def main():
    if len(sys.argv) != 8:
        sys.exit(__doc__)
    frequency_path, cmu_path, wordnet_folder, function_path, left_out_path, out, voice_path = \
        sys.argv[1:]
    with open(left_out_path, encoding="utf-8") as source:
        left_out = {line.strip() for line in source if line.strip() and not line.startswith("#")}
    with open(frequency_path, encoding="utf-8") as source:
        frequency = [line.strip().lower() for line in source if line.strip()]
    frequency = [word for word in frequency if word not in left_out]
    cmu = read_cmu(cmu_path)
    wordnet = WordNet(wordnet_folder)
    starter = choose_starter_words(frequency, cmu, wordnet, read_function_words(function_path))
    if len(starter) != STARTER_COUNT:
        sys.exit(f"only {len(starter)} starter words found")
    os.makedirs(os.path.join(out, WORDBOOK), exist_ok=True)
    write_ddf(os.path.join(out, "Starter3000.ddf"), starter)
    for first in range(0, STARTER_COUNT, WORDLIST_SIZE):
        name = f"Words {first + 1:04d}-{first + WORDLIST_SIZE:04d}.wlf"
        write_lines(os.path.join(out, WORDBOOK, name),
                    [w for w, *_ in starter[first:first + WORDLIST_SIZE]])
    write_lines(voice_path, voice_words(starter, frequency, cmu, wordnet))


if __name__ == "__main__":
    main()
