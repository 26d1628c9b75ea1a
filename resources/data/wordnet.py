"""Reads the WordNet 3.0 database files (index.POS and data.POS)."""

import os
import re

# WordNet's parts, in the order entries list them, with the mini dictionary's
# abbreviation of each (verbs get vt. or vi. from their sentence frames).
PARTS = (("noun", "n"), ("verb", "v"), ("adj", "a"), ("adv", "r"))

# Verb sentence frames that take an object ("Somebody ----s something", ...).
TRANSITIVE_FRAMES = {5, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 24, 25, 26, 30, 31}

_QUOTED = re.compile(r'"([^"]+)"')


class Synset:
    __slots__ = ("definition", "examples", "transitive", "intransitive", "words")

    def __init__(self, definition, examples, transitive, intransitive, words):
        self.definition = definition
        self.examples = examples
        self.transitive = transitive
        self.intransitive = intransitive
        self.words = words


def _parse_gloss(gloss):
    """The definition (before the first quoted example) and the examples."""
    examples = [e.strip() for e in _QUOTED.findall(gloss)]
    first = gloss.find('"')
    definition = gloss if first < 0 else gloss[:first]
    definition = definition.strip().rstrip(";").strip()
    return definition, examples


def _read_data(path):
    synsets = {}
    with open(path, encoding="latin-1") as source:
        for line in source:
            if line.startswith(" "):
                continue
            head, _, gloss = line.partition(" | ")
            fields = head.split()
            offset = int(fields[0])
            count = int(fields[3], 16)
            words = [fields[4 + 2 * i].replace("_", " ") for i in range(count)]
            at = 4 + 2 * count
            pointers = int(fields[at])
            at += 1 + 4 * pointers
            transitive = intransitive = False
            if at < len(fields) and fields[2] == "v":
                for i in range(int(fields[at])):
                    frame = int(fields[at + 2 + 3 * i])
                    if frame in TRANSITIVE_FRAMES:
                        transitive = True
                    else:
                        intransitive = True
            definition, examples = _parse_gloss(gloss.strip())
            synsets[offset] = Synset(definition, examples, transitive, intransitive, words)
    return synsets


def _read_index(path):
    """lemma -> synset offsets, most frequent sense first, and its tagged count."""
    lemmas = {}
    with open(path, encoding="latin-1") as source:
        for line in source:
            if line.startswith(" "):
                continue
            fields = line.split()
            pointers = int(fields[3])
            senses = int(fields[2])
            tagged = int(fields[5 + pointers])
            offsets = [int(f) for f in fields[6 + pointers:6 + pointers + senses]]
            lemmas[fields[0]] = (offsets, tagged)
    return lemmas


class WordNet:
    """Every part's index and synsets: lookups by lemma (lower case, '_' for space)."""

    def __init__(self, folder):
        self.folder = folder
        self.synsets = {}
        self.index = {}
        for name, _ in PARTS:
            self.synsets[name] = _read_data(os.path.join(folder, "data." + name))
            self.index[name] = _read_index(os.path.join(folder, "index." + name))

    def lemmas(self):
        every = set()
        for name, _ in PARTS:
            every.update(self.index[name])
        return sorted(every)

    def senses(self, lemma, part):
        offsets, _ = self.index[part].get(lemma, ((), 0))
        return [self.synsets[part][o] for o in offsets]

    def tagged_count(self, lemma):
        return sum(self.index[part].get(lemma, ((), 0))[1] for part, _ in PARTS)

    def spelling(self, lemma):
        """The lemma as WordNet writes it in its first sense (capitals kept)."""
        wanted = lemma.replace("_", " ")
        for part, _ in PARTS:
            for synset in self.senses(lemma, part):
                for word in synset.words:
                    word = re.sub(r"\([a-z]+\)$", "", word)
                    if word.lower() == wanted:
                        return word
        return wanted


# Inflection endings per part and what replaces them, tried in order.
_ENDINGS = {
    "noun": (("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"), ("shes", "sh"),
             ("men", "man"), ("ies", "y"), ("s", "")),
    "verb": (("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""), ("ing", "e"),
             ("ing", ""), ("s", "")),
    "adj": (("er", ""), ("est", ""), ("er", "e"), ("est", "e")),
    "adv": (),
}


def _read_exceptions(folder):
    exceptions = {}
    for part, _ in PARTS:
        table = {}
        with open(os.path.join(folder, part + ".exc"), encoding="latin-1") as source:
            for line in source:
                fields = line.split()
                if len(fields) >= 2:
                    table.setdefault(fields[0], fields[1])
        exceptions[part] = table
    return exceptions


def base_forms(wordnet, word):
    """(part, base lemma) for each part where the word is an inflected form."""
    if not hasattr(wordnet, "exceptions"):
        wordnet.exceptions = _read_exceptions(wordnet.folder)
    found = []
    for part, _ in PARTS:
        base = wordnet.exceptions[part].get(word)
        if base is None:
            for ending, replacement in _ENDINGS[part]:
                if word.endswith(ending) and len(word) > len(ending) + 1:
                    candidate = word[: -len(ending)] + replacement
                    if candidate in wordnet.index[part]:
                        base = candidate
                        break
        if base is not None and base != word and base in wordnet.index[part]:
            found.append((part, base))
    return found
