"""The 256 glyphs of code page 437 as 9x16 bitmaps, read from the outlines of the VGA font.

The font draws each pixel as a square of its outline, so a pixel is set where its centre lies
inside the glyph. As the VGA's text mode does, the ninth column repeats the eighth in the
line-drawing range and is blank elsewhere, so only the first eight are kept.
"""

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


LINE_DRAWING = range(0xC0, 0xE0)


def packed(glyphs):
    """Per glyph its 16 rows of the first 8 columns, a byte a row; the ninth column follows
    from the eighth, as the page draws it."""
    out = bytearray()
    for code, rows in enumerate(glyphs):
        for y, bits in enumerate(rows):
            ninth = (bits >> 8) & 1
            if ninth != ((bits >> 7) & 1 if code in LINE_DRAWING else 0):
                raise ValueError(f'glyph {code:#x} row {y}: its ninth column breaks the rule')
            out.append(bits & 0xFF)
    return bytes(out)


def characters_from(path):
    with open(path, encoding='ascii') as lines:
        return [int(line, 16) for line in lines if line.strip()]


def main():
    """glyphs.py <font.ttf> <glyphs.bin> <cp437.txt> <command printing the table...>

    Writes the glyphs, packed, and the table, one character of each code a line in hex, as
    the command printed it."""
    import subprocess
    import sys
    font, glyphs, table = sys.argv[1:4]
    printed = subprocess.run(sys.argv[4:], check=True, capture_output=True, text=True).stdout
    with open(table, 'w', encoding='ascii') as out:
        out.write(printed)
    characters = characters_from(table)
    if not characters:
        sys.exit(f'{sys.argv[4:]} printed no characters')
    try:
        data = packed(bitmaps(font, characters))
    except ValueError as error:
        sys.exit(f'{font}: {error}')
    with open(glyphs, 'wb') as out:
        out.write(data)


if __name__ == '__main__':
    main()
