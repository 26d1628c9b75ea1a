#!/usr/bin/env python3
"""Makes the pronunciation font Pronun.ttf (family "Pronun") from a sans face.

  make_pronun_font.py SYMBOLS.tsv SOURCE.ttf OUT.ttf

Every printable ASCII code shows as itself unless the symbol table maps it to
another character, or to a vowel with a stress mark drawn above it. The font
keeps only the glyphs these 95 codes need, without layout tables, so every
code has one fixed glyph and width.
"""

import sys

from fontTools import subset
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

FAMILY = "Pronun"
MARKS = {"acute": 0x0301, "grave": 0x0300}
MARK_GAP = 80  # font units between a vowel's top and its stress mark
# A marked vowel drawn on another base: an i with a stress mark loses its dot.
MARKED_BASES = {0x0069: 0x0131}


def read_symbols(path):
    """(code, code point, stress mark or None) for each line of the table."""
    symbols = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < 3 or len(fields[0]) != 1 or not 0x21 <= ord(fields[0]) <= 0x7E:
                sys.exit(f"{path}:{number}: bad line")
            mark = fields[2] or None
            if mark is not None and mark not in MARKS:
                sys.exit(f"{path}:{number}: unknown stress mark {mark!r}")
            symbols.append((fields[0], int(fields[1], 16), mark))
    return symbols


def bounds(glyph_set, name):
    pen = BoundsPen(glyph_set)
    glyph_set[name].draw(pen)
    return pen.bounds or (0, 0, 0, 0)


def marked_glyph(font, glyph_set, base, mark):
    """A composite glyph: the base with the mark centred above it."""
    bx0, _, bx1, by1 = bounds(glyph_set, base)
    mx0, my0, mx1, _ = bounds(glyph_set, mark)
    dx = round((bx0 + bx1) / 2 - (mx0 + mx1) / 2)
    dy = round(max(0, by1 + MARK_GAP - my0))
    pen = TTGlyphPen(glyph_set)
    pen.addComponent(base, (1, 0, 0, 1, 0, 0))
    pen.addComponent(mark, (1, 0, 0, 1, dx, dy))
    glyph = pen.glyph()
    glyph.recalcBounds(font["glyf"])
    return glyph


def rename(font):
    names = font["name"]
    style = "Regular"
    for record in list(names.names):
        if record.nameID in (1, 3, 4, 6, 16, 17, 18, 21, 22):
            names.removeNames(nameID=record.nameID)
    for name_id, text in ((1, FAMILY), (2, style), (3, f"{FAMILY}-{style}"), (4, FAMILY),
                          (6, FAMILY)):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    font["name"].names.sort()


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: make_pronun_font.py SYMBOLS.tsv SOURCE.ttf OUT.ttf")
    symbols = read_symbols(sys.argv[1])
    font = TTFont(sys.argv[2])
    unicode_cmap = font.getBestCmap()
    glyph_set = font.getGlyphSet()

    mapping = {code: unicode_cmap[code] for code in range(0x20, 0x7F) if code in unicode_cmap}
    order = list(font.getGlyphOrder())
    for code, point, mark in symbols:
        if point not in unicode_cmap:
            sys.exit(f"the source face has no glyph for U+{point:04X}")
        base = unicode_cmap[point]
        if mark is None:
            mapping[ord(code)] = base
            continue
        name = f"pronun.{ord(code):02X}"
        mark_name = unicode_cmap[MARKS[mark]]
        marked_base = unicode_cmap[MARKED_BASES.get(point, point)]
        font["glyf"][name] = marked_glyph(font, glyph_set, marked_base, mark_name)
        advance = font["hmtx"][base][0]
        font["hmtx"][name] = (advance, font["glyf"][name].xMin)
        if name not in order:
            order.append(name)
        mapping[ord(code)] = name
    font.setGlyphOrder(order)
    font["glyf"].glyphOrder = order

    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap = dict(mapping)
    font["cmap"].tables = [t for t in font["cmap"].tables if t.isUnicode()]

    options = subset.Options()
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "kern", "hdmx", "LTSH", "VDMX", "FFTM"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=list(mapping))
    subsetter.subset(font)

    rename(font)
    font.save(sys.argv[3])


if __name__ == "__main__":
    main()
