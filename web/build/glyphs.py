"""The 256 glyphs of code page 437 as 9x16 bitmaps, read from the outlines of the VGA font.

The font draws each pixel as a square of its outline, so a pixel is set where its centre lies
inside the glyph.
"""
import base64

from fontTools.pens.pointInsidePen import PointInsidePen
from fontTools.ttLib import TTFont

WIDTH, HEIGHT, BASELINE = 9, 16, 12
CREDIT = ('The glyphs of Px IBM VGA9 from the Ultimate Oldschool PC Font Pack, (c) 2015-2016 '
          'VileR, CC BY-SA 4.0 (https://creativecommons.org/licenses/by-sa/4.0/), drawn from '
          'its outlines at build time.')


def bitmaps(font_path, characters):
    """Each character's 16 rows, each row a number with bit x set for a set pixel x."""
    font = TTFont(font_path)
    unit = font['head'].unitsPerEm / HEIGHT
    cmap, glyph_set = font.getBestCmap(), font.getGlyphSet()
    result = []
    for character in characters:
        glyph = glyph_set[cmap.get(character, '.notdef')]
        rows = []
        for y in range(HEIGHT):
            bits = 0
            for x in range(WIDTH):
                pen = PointInsidePen(glyph_set, ((x + 0.5) * unit, (BASELINE - y - 0.5) * unit))
                glyph.draw(pen)
                if pen.getResult():
                    bits |= 1 << x
            rows.append(bits)
        result.append(rows)
    return result


def packed(glyphs):
    """Per glyph its 16 rows of the first 8 columns, a byte a row, then the ninth column's
    16 bits in two bytes."""
    out = bytearray()
    for rows in glyphs:
        out.extend(bits & 0xFF for bits in rows)
        ninth = sum(((bits >> 8) & 1) << y for y, bits in enumerate(rows))
        out.extend((ninth & 0xFF, ninth >> 8))
    return base64.b64encode(bytes(out)).decode('ascii')


def characters_from(path):
    with open(path, encoding='ascii') as lines:
        return [int(line, 16) for line in lines if line.strip()]


def main():
    """glyphs.py <font.ttf> <glyphs.js> <cp437.txt> <command printing the table...>

    Writes the glyphs as a script that defines vorlaskGlyphs, and the table, one character
    of each code a line in hex, as the command printed it."""
    import subprocess
    import sys
    font, script, table = sys.argv[1:4]
    printed = subprocess.run(sys.argv[4:], check=True, capture_output=True, text=True).stdout
    with open(table, 'w', encoding='ascii') as out:
        out.write(printed)
    characters = characters_from(table)
    if not characters:
        sys.exit(f'{sys.argv[4:]} printed no characters')
    with open(script, 'w', encoding='ascii') as out:
        out.write(f'// {CREDIT}\n')
        out.write(f"const vorlaskGlyphs = '{packed(bitmaps(font, characters))}';\n")


if __name__ == '__main__':
    main()
