import unittest

from arpabet import to_pronunciation

CASES = (
    ("the", "DH AH0", "3@"),
    ("of", "AH1 V", "Bv"),
    ("and", "AH0 N D", "@nd"),
    ("cat", "K AE1 T", "k7t"),
    ("father", "F AA1 DH ER0", "fC3@R"),
    ("pronounce", "P R AH0 N AW1 N S", "pr@n1uns"),
    ("measure", "M EH1 ZH ER0", "m2Z@R"),
    ("thing", "TH IH1 NG", "04N"),
    ("ship", "SH IH1 P", "S4p"),
    ("judge", "JH AH1 JH", "dZBdZ"),
    ("church", "CH ER1 CH", "tSDrtS"),
    ("white", "HH W AY1 T", "Hw1it"),
    ("food", "F UW1 D", "f6:d"),
    ("book", "B UH1 K", "b6k"),
    ("boy", "B OY1", "b8i"),
    ("day", "D EY1", "d2i"),
    ("go", "G OW1", "g5u"),
    ("see", "S IY1", "s4:"),
    ("law", "L AO1", "l8"),
    ("university", "Y UW2 N AH0 V ER1 S AH0 T IY0", "jL:n@vDrs@ti"),
    ("car", "K AA1 R", "kCR"),
    ("about", "AH0 B AW1 T", "@b1ut"),
)


class ArpabetTest(unittest.TestCase):
    def test_words(self):
        for word, phones, expected in CASES:
            with self.subTest(word=word):
                self.assertEqual(to_pronunciation(phones), expected)

    def test_unknown_phone_gives_none(self):
        for phones in ("K QQ1 T", "K1 AE1"):
            with self.subTest(phones=phones):
                self.assertIsNone(to_pronunciation(phones))


if __name__ == "__main__":
    unittest.main()
