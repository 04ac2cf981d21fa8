#!/usr/bin/env python3
"""Writes short Hebrew labels as SVG paths, pixel by pixel, in the stroke font
of the text pages (formats/stroke_glyphs.h), so that a label drawn in a picture
reads as crisply as the pages beside it.

    tools/svglabel/svglabel.py X Y COLOUR TEXT [X Y COLOUR TEXT ...]

X, Y is the top left of the first (leftmost) cell; TEXT is in reading order.
Each label becomes one <path> of 1 x 1 squares on whole pixels.
"""
import re
import sys
from pathlib import Path

HEADER = Path(__file__).resolve().parents[2] / "formats" / "stroke_glyphs.h"
CELL = 6


def glyphs():
    text = HEADER.read_text()
    out = {}
    for m in re.finditer(r"/\* (\d+) [^*]*\*/ G\(([^\n]*)\),", text):
        strokes = []
        for kind, args in re.findall(r"([LD])\(([-\d, ]+)\)", m.group(2)):
            strokes.append((kind, [int(a) for a in args.split(",")]))
        out[int(m.group(1))] = strokes
    return out


# Positions of the alphabet: alef to tav without the finals, then the finals.
LETTERS = "אבגדהוזחטיכלמנסעפצקרשת" + "ךםןףץ"
SIGNS = " -.,!?\":%1234567890=+()/*'"


def position(ch):
    if ch in LETTERS:
        return LETTERS.index(ch) + 1
    if ch in SIGNS:
        return len(LETTERS) + 1 + SIGNS.index(ch)
    raise SystemExit(f"no stroke glyph for {ch!r}")


def line(x1, y1, x2, y2):
    dx, dy = abs(x2 - x1), -abs(y2 - y1)
    sx, sy = (1 if x1 < x2 else -1), (1 if y1 < y2 else -1)
    err = dx + dy
    while True:
        yield x1, y1
        if x1 == x2 and y1 == y2:
            return
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x1 += sx
        if e2 <= dx:
            err += dx
            y1 += sy


def pixels(x, y, text, table):
    # Hebrew is drawn from the right: the last character read stands leftmost.
    # A run of digits keeps its own order.
    runs = re.findall(r"[0-9]+|[^0-9]", text)
    visual = "".join(reversed(runs))
    px = set()
    for i, ch in enumerate(visual):
        for kind, a in table[position(ch)]:
            if kind == "D":
                px.add((x + i * CELL + a[0], y + a[1]))
            else:
                for p in line(a[0], a[1], a[2], a[3]):
                    px.add((x + i * CELL + p[0], y + p[1]))
    return px


def main(argv):
    if len(argv) % 4 != 0 or not argv:
        raise SystemExit(__doc__)
    table = glyphs()
    for i in range(0, len(argv), 4):
        x, y, colour, text = int(argv[i]), int(argv[i + 1]), argv[i + 2], argv[i + 3]
        d = "".join(f"M{px} {py}h1v1h-1z" for px, py in sorted(pixels(x, y, text, table)))
        print(f'  <path d="{d}" fill="{colour}" shape-rendering="crispEdges"/>')


if __name__ == "__main__":
    main(sys.argv[1:])
