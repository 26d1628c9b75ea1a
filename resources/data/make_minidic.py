#!/usr/bin/env python3
"""Writes the English mini dictionary's source from WordNet.

  make_minidic.py WORDNET_FOLDER OUT.tsv

One line per lemma, as `tallomere-tool minidic build` reads it: headword, part
flags (abbreviations run together), entry text. The entry text holds a line per
part, its abbreviation and the glosses of its first senses, and then the first
example of those senses in quotation marks.
"""

import sys

from wordnet import PARTS, WordNet


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", " ")


def verb_abbreviation(senses):
    transitive = any(s.transitive for s in senses)
    intransitive = any(s.intransitive for s in senses)
    if transitive and intransitive:
        return "vt.vi."
    if transitive:
        return "vt."
    if intransitive:
        return "vi."
    return "v."


def entry(wordnet, lemma):
    """(part flags text, entry text) of a lemma."""
    flags = []
    lines = []
    example = None
    for part, _ in PARTS:
        senses = wordnet.senses(lemma, part)
        if not senses:
            continue
        abbreviation = {"noun": "n.", "adj": "a.", "adv": "ad."}.get(part) or verb_abbreviation(senses)
        flags.append(abbreviation)
        lines.append(abbreviation + " " + "; ".join(s.definition for s in senses if s.definition))
        if example is None:
            example = next((s.examples[0] for s in senses if s.examples), None)
    if example:
        lines.append('"' + example + '"')
    return "".join(flags), "\\n".join(escape(line) for line in lines)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_minidic.py WORDNET_FOLDER OUT.tsv")
    wordnet = WordNet(sys.argv[1])
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
        out.write("# The English mini dictionary, from WordNet 3.0.\n")
        for lemma in wordnet.lemmas():
            headword = wordnet.spelling(lemma)
            if len(headword.encode("utf-8")) > 99:
                continue
            flags, text = entry(wordnet, lemma)
            out.write(f"{escape(headword)}\t{flags}\t{text}\n")


if __name__ == "__main__":
    main()
