"""site.py <site folder> <index.html> <program.js> <program.wasm> <manifest> <sw.js>
<font.ttf> <cp437.txt> <zopfli> <glyphs.bin>

The site as a static host serves it: the page, the program with its WebAssembly inlined (so
that a page opened from disk needs no fetch) and the glyphs inside that as a section of their
own, the manifest and icons that let a phone keep it on its home screen, and the service
worker that keeps it offline, named after this build."""
import base64
import hashlib
import json
import os
import re
import subprocess
import sys

import icon
from glyphs import CREDIT, characters_from

ICONS = (192, 512)


def write(path, data):
    with open(path, 'wb') as out:
        out.write(data)


def leb128(number):
    out = bytearray()
    while True:
        byte, number = number & 0x7F, number >> 7
        out.append(byte | (0x80 if number else 0))
        if not number:
            return bytes(out)


def with_section(wasm, name, data):
    """The WebAssembly with a custom section of that name added at its end, which the page
    reads through WebAssembly.Module.customSections."""
    body = leb128(len(name)) + name.encode('ascii') + data
    return wasm + b'\0' + leb128(len(body)) + body


def lean_page(html):
    """The page as the browser needs it: no indentation, and no comments in its styles or
    whole-line comments in its scripts. (The page keeps no preformatted text.)"""
    def bare(block):
        block = re.sub(r'/\*.*?\*/', '', block.group(0), flags=re.S)
        return re.sub(r'^//.*\n', '', block, flags=re.M)
    html = re.sub(r'^[ \t]+', '', html, flags=re.M)
    return re.sub(r'<(script|style)>.*?</\1>', bare, html, flags=re.S)


def main():
    site, page, program, wasm, manifest, worker, font, table, zopfli, glyphs = sys.argv[1:11]
    os.makedirs(site, exist_ok=True)
    with open(wasm, 'rb') as binary, open(glyphs, 'rb') as drawn:
        packed = with_section(binary.read(), 'glyphs', drawn.read())
    # zopfli's gzip stream, which the page's DecompressionStream reads as any other (zopfli
    # reads files, not pipes).
    whole = os.path.splitext(wasm)[0] + '.whole.wasm'
    write(whole, packed)
    compressed = subprocess.run([zopfli, '-c', whole], check=True, capture_output=True).stdout
    inlined = base64.b64encode(compressed).decode('ascii')
    with open(program, 'rb') as script:
        # The linker drops comments: the font's credit goes with its glyphs here.
        write(os.path.join(site, 'vorlask.js'),
              f"// {CREDIT}\nconst vorlaskWasm = '{inlined}';\n".encode('ascii') + script.read())
    with open(page, encoding='utf-8') as source:
        write(os.path.join(site, 'index.html'), lean_page(source.read()).encode('utf-8'))
    with open(manifest, encoding='utf-8') as source:
        write(os.path.join(site, 'manifest.webmanifest'),
              json.dumps(json.load(source), separators=(',', ':')).encode('utf-8'))
    pixels = icon.die(font, characters_from(table))
    for size in ICONS:
        write(os.path.join(site, f'icon-{size}.png'), icon.png(size, pixels))
    files = ['index.html', 'vorlask.js', 'manifest.webmanifest'] + [f'icon-{s}.png' for s in ICONS]
    version = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), 'rb') as part:
            version.update(part.read())
    with open(worker, encoding='utf-8') as template:
        text = template.read().replace('@VERSION@', version.hexdigest()[:16]).replace(
            '@FILES@', json.dumps(files))
    write(os.path.join(site, 'sw.js'), text.encode('utf-8'))


if __name__ == '__main__':
    main()
