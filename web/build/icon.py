"""The home-screen icon: a die of the game as the game draws it, grey with red pips on black,
three rows of seven cells of the VGA font."""
import struct
import zlib

from glyphs import CREDIT, HEIGHT, WIDTH, bitmaps

BLACK, GREY, RED = (0, 0, 0), (0xAA, 0xAA, 0xAA), (0xAA, 0, 0)
BODY, PIP = 0xDB, 0xFE
# The face of five, as the game lays out its pips in the die's seven columns.
FIVE = ('#.###.#', '###.###', '#.###.#')


def die(font, characters):
    """The die's pixels: rows of colours, 7 cells wide, 3 high."""
    body, pip = bitmaps(font, [characters[BODY], characters[PIP]])
    pixels = []
    for row in FIVE:
        for y in range(HEIGHT):
            line = []
            for cell in row:
                glyph, foreground = (body, GREY) if cell == '#' else (pip, RED)
                background = BLACK if cell == '#' else GREY
                line.extend(foreground if glyph[y] >> x & 1 else background
                            for x in range(WIDTH))
            pixels.append(line)
    return pixels


def png(size, pixels):
    """A square PNG of `size` pixels: the die scaled by a whole number, centred on black."""
    scale = max(1, int(size * 0.85) // len(pixels[0]))
    left = (size - len(pixels[0]) * scale) // 2
    top = (size - len(pixels) * scale) // 2
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        source = (y - top) // scale
        for x in range(size):
            column = (x - left) // scale
            inside = 0 <= source < len(pixels) and 0 <= column < len(pixels[0])
            rows.extend(pixels[source][column] if inside else BLACK)

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data)))

    return (b'\x89PNG\r\n\x1a\n' +
            chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)) +
            chunk(b'tEXt', b'Comment\0' + CREDIT.encode('ascii')) +
            chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b''))
