#!/usr/bin/env python3
"""Writes the manual's page of pronunciation symbols from the symbol table.

  make_symbol_page.py SYMBOLS.tsv OUT.html

Each row shows the key to type (for a stressed vowel: the vowel with an
apostrophe after it, or a backquote before it), the code as the Pronun font
draws it, and what it stands for.
"""

import html
import sys

from make_pronun_font import read_symbols

# The vowel symbol of each stressed code, and how it is typed.
PRIMARY = dict(zip("1245678" "9BCD", "aeiouAO" "@^JE"))
SECONDARY = dict(zip("FGIYLMX" "QTVW", "aeiouAO" "@^JE"))


def typed(code):
    if code in PRIMARY:
        return PRIMARY[code] + "'"
    if code in SECONDARY:
        return "`" + SECONDARY[code]
    return code


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_symbol_page.py SYMBOLS.tsv OUT.html")
    meanings = {}
    with open(sys.argv[1], encoding="utf-8") as source:
        for line in source:
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 4 and not line.startswith("#"):
                meanings[fields[0]] = fields[3]
    rows = []
    for code, _, mark in read_symbols(sys.argv[1]):
        rows.append(
            f"<tr><td><tt>{html.escape(typed(code))}</tt></td>"
            f"<td style=\"font-family:'Pronun'; font-size:20px\">{html.escape(code)}</td>"
            f"<td>{html.escape(meanings[code])}</td></tr>")
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("""<html>
<head><title>Tallomere Help: Pronunciation symbols</title></head>
<body style="background-color:#fcf6de; color:#3c2814; font-family:'Liberation Serif'">
<p style="font-size:small"><a href="index.html">Contents</a> &middot;
<a href="pronunciation.html">The pronunciation notation</a></p>
<h1 style="color:#660000">Pronunciation symbols</h1>
<p>Pronunciations are typed with ordinary keys and shown in the pronunciation font.
Type an apostrophe after a vowel, or a backquote before it, to stress it; a final
<tt>r</tt> and the <tt>h</tt> of <tt>hw</tt> get their own symbols by themselves.
Every other key shows as itself.</p>
<table cellpadding="4" border="1" style="border-collapse:collapse">
<tr><th>Type</th><th>Shows</th><th>Stands for</th></tr>
""" + "\n".join(rows) + """
</table>
</body>
</html>
""")


if __name__ == "__main__":
    main()
