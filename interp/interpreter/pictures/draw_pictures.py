#!/usr/bin/env python3
"""Draws the interpreter's icons and bitmaps as SVG files (icons/<id>.svg, bitmaps/<id>.svg).

Run it again after changing a picture; the SVG files are kept in the repository."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "Noto Sans CJK JP, sans-serif"


def write(folder, ident, width, height, body):
    os.makedirs(os.path.join(HERE, folder), exist_ok=True)
    with open(os.path.join(HERE, folder, f"{ident}.svg"), "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def tile(colour, glyph, size=32, glyph_size=15, text_colour="#ffffff", dy=0):
    return (f'<rect x="1" y="1" width="{size-2}" height="{size-2}" rx="6" fill="{colour}" '
            f'stroke="#30405a" stroke-width="1"/>\n'
            f'<text x="{size/2}" y="{size/2 + glyph_size*0.36 + dy}" font-family="{FONT}" '
            f'font-size="{glyph_size}" font-weight="bold" text-anchor="middle" '
            f'fill="{text_colour}">{glyph}</text>')


ICONS = {
    128: ("#2c6fb7", "訳"),      # the program
    137: ("#3b8f5a", "世"),      # world quick reference
    138: ("#d9822b", "応"),      # QuickReply
    139: ("#6b6b8f", "設"),      # translation settings
    261: ("#b8492f", "例"),      # QuickReference
    270: ("#7a4fa3", "辞"),      # lookup, both dictionaries
    282: ("#2c6fb7", "訳"),      # translate
    304: ("#7a4fa3", "▼"),       # choose the dictionary browser
    309: ("#4f7fa3", "?"),       # help
    311: ("#7a4fa3", "辞"),      # lookup, one dictionary
    312: ("#a34f7a", "S"),       # lookup in Scrivel's dictionary
    325: ("#5a7d3b", "音"),      # speech settings
}


def speaker(on):
    colour = "#d9502b" if on else "#8a8a8a"
    waves = ('<path d="M20 10 q5 6 0 12" stroke="#ffffff" stroke-width="2" fill="none"/>'
             '<path d="M23 7 q8 9 0 18" stroke="#ffffff" stroke-width="2" fill="none"/>') if on else \
            '<path d="M20 11 l8 10 M28 11 l-8 10" stroke="#ffffff" stroke-width="2"/>'
    return (f'<rect x="1" y="1" width="30" height="30" rx="6" fill="{colour}" stroke="#30405a"/>'
            '<path d="M6 12 h5 l6 -5 v18 l-6 -5 h-5 z" fill="#ffffff"/>' + waves)


def size_icon(letter, chosen):
    fill = "#2c6fb7" if chosen else "#dfe6ef"
    ink = "#ffffff" if chosen else "#30405a"
    return (f'<rect x="1" y="1" width="22" height="30" rx="4" fill="{fill}" stroke="#30405a"/>'
            f'<text x="12" y="21" font-family="{FONT}" font-size="14" font-weight="bold" '
            f'text-anchor="middle" fill="{ink}">{letter}</text>')


def main():
    for ident, (colour, glyph) in ICONS.items():
        write("icons", ident, 32, 32, tile(colour, glyph, glyph_size=14 if len(glyph) == 1 else 10))
    write("icons", 290, 32, 32, speaker(True))
    write("icons", 142, 32, 32, speaker(False))
    for ident, letter, chosen in ((284, "S", False), (285, "M", False), (286, "L", False),
                                  (287, "S", True), (289, "M", True), (288, "L", True)):
        write("icons", ident, 24, 32, size_icon(letter, chosen))

    # The close button "終了".
    write("bitmaps", 306, 96, 36,
          '<rect x="1" y="1" width="94" height="34" rx="5" fill="#b8492f" stroke="#5a2416"/>'
          f'<text x="48" y="24" font-family="{FONT}" font-size="16" font-weight="bold" '
          'text-anchor="middle" fill="#ffffff">終了</text>')
    # Splash and about box.
    write("bitmaps", 288, 360, 200,
          '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
          '<stop offset="0" stop-color="#2c6fb7"/><stop offset="1" stop-color="#16385c"/></linearGradient></defs>'
          '<rect width="360" height="200" fill="url(#g)"/>'
          f'<text x="180" y="92" font-family="{FONT}" font-size="44" font-weight="bold" '
          'text-anchor="middle" fill="#ffffff">Parlan</text>'
          f'<text x="180" y="130" font-family="{FONT}" font-size="16" text-anchor="middle" '
          'fill="#dfe6ef">英日・日英 会話通訳</text>'
          f'<text x="180" y="178" font-family="{FONT}" font-size="11" text-anchor="middle" '
          'fill="#9fb4cc">Quorel</text>')
    # Backgrounds of the three sizes: a band under the buttons and a pale page.
    for ident, height in ((336, 420), (337, 560), (338, 700)):
        write("bitmaps", ident, 459, height,
              '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
              '<stop offset="0" stop-color="#dfe6ef"/><stop offset="1" stop-color="#f4f6f9"/></linearGradient></defs>'
              f'<rect width="459" height="{height}" fill="url(#g)"/>'
              '<rect x="0" y="0" width="459" height="56" fill="#c9d5e3"/>'
              f'<rect x="0" y="{height - 60}" width="459" height="60" fill="#e6ebf2"/>')


if __name__ == "__main__":
    main()
