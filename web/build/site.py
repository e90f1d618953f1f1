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


PROGRAM = '<script src="vorlask.js"></script>'


def lean_page(html, script):
    """The page as the browser needs it: no indentation, no comments, its styles without
    the spaces around their punctuation, and the page's lean script inline, before the
    program's (the page keeps no preformatted text)."""
    def bare(block):
        block = re.sub(r'/\*.*?\*/', '', block.group(0), flags=re.S)
        return re.sub(r'^//.*\n', '', block, flags=re.M)

    def tight(style):
        rules = re.sub(r'\s+', ' ', style.group(1))
        return '<style>' + re.sub(r' ?([{};:,>]) ?', r'\1', rules).replace(';}', '}').strip() + \
            '</style>'
    html = re.sub(r'^[ \t]+', '', html, flags=re.M)
    html = re.sub(r'<!--.*?-->\n?', '', html, flags=re.S)
    html = re.sub(r'<(script|style)>.*?</\1>', bare, html, flags=re.S)
    html = re.sub(r'<style>(.*?)</style>', tight, html, flags=re.S)
    if html.count(PROGRAM) != 1 or '</script' in script:
        raise ValueError('the page needs one place for the program and a script it can hold')
    return html.replace(PROGRAM, f'<script>{script}</script>\n{PROGRAM}')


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
    # The font's credit goes with its glyphs.
    write(os.path.join(site, 'vorlask.js'),
          f"// {CREDIT}\nvorlaskRun('{inlined}');\n".encode('ascii'))
    with open(page, encoding='utf-8') as source, open(program, encoding='utf-8') as script:
        write(os.path.join(site, 'index.html'),
              lean_page(source.read(), script.read()).encode('utf-8'))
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
