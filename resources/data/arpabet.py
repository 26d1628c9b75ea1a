"""ARPAbet (the CMU pronouncing dictionary's phones) to the program's
pronunciation codes, as the pronunciation font draws them."""

# Vowel phones: the symbols they are written with when unstressed and when
# stressed; the first symbol of a stressed vowel takes the stress code.
VOWELS = {
    "AA": ("J", "J"),
    "AE": ("A", "A"),
    "AH": ("@", "^"),
    "AO": ("O", "O"),
    "AW": ("au", "au"),
    "AY": ("ai", "ai"),
    "EH": ("e", "e"),
    "ER": ("@r", "Er"),
    "EY": ("ei", "ei"),
    "IH": ("i", "i"),
    "IY": ("i", "i:"),
    "OW": ("ou", "ou"),
    "OY": ("Oi", "Oi"),
    "UH": ("u", "u"),
    "UW": ("u", "u:"),
}

CONSONANTS = {
    "B": "b", "CH": "tS", "D": "d", "DH": "3", "F": "f", "G": "g", "HH": "h", "JH": "dZ",
    "K": "k", "L": "l", "M": "m", "N": "n", "NG": "N", "P": "p", "R": "r", "S": "s",
    "SH": "S", "T": "t", "TH": "0", "V": "v", "W": "w", "Y": "j", "Z": "z", "ZH": "Z",
}

# The font's stress codes of each vowel symbol: primary (typed with an
# apostrophe after it), secondary (typed with a backquote before it).
STRESS_CODES = {
    "a": ("1", "F"), "e": ("2", "G"), "i": ("4", "I"), "o": ("5", "Y"), "u": ("6", "L"),
    "A": ("7", "M"), "O": ("8", "X"), "@": ("9", "Q"), "^": ("B", "T"), "J": ("C", "V"),
    "E": ("D", "W"),
}


def to_pronunciation(phones):
    """'K AA1 R' -> 'kCR'; None when a phone is unknown."""
    out = []
    for phone in phones.split():
        stress = phone[-1] if phone[-1].isdigit() else None
        name = phone.rstrip("012")
        if name in VOWELS:
            symbols = VOWELS[name][0 if stress in (None, "0") else 1]
            if stress in ("1", "2"):
                symbols = STRESS_CODES[symbols[0]][0 if stress == "1" else 1] + symbols[1:]
            out.append(symbols)
        elif name in CONSONANTS and stress is None:
            out.append(CONSONANTS[name])
        else:
            return None
    text = "".join(out)
    # The h of hw and a final r have their own codes.
    text = text.replace("hw", "Hw")
    if text.endswith("r"):
        text = text[:-1] + "R"
    return text
