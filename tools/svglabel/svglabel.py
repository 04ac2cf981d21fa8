#!/usr/bin/env python3
"""Writes short Hebrew labels as SVG paths, pixel by pixel, in the stroke font
of the text pages (formats/stroke_glyphs.h), so that a label drawn in a picture
reads as crisply as the pages beside it.

    tools/svglabel/svglabel.py X Y COLOUR TEXT [X Y COLOUR TEXT ...]
    tools/svglabel/svglabel.py --rewrite FILE.svg [FILE.svg ...]
    tools/svglabel/svglabel.py --check FILE.svg [FILE.svg ...]

X is the leftmost column of the label, or its rightmost when written with an
"r" after it (120r); Y is the top of its cells. TEXT is in reading order. The
letters stand as wide as they are drawn, one clear column apart, words three
columns apart, as drawc's label line sets them. Each label becomes one <path>
of 1 x 1 squares on whole pixels that keeps its place and text in data-label,
so that --rewrite draws every label of a file again after the font changed;
--check names each file whose labels are not what --rewrite would draw and
exits with 1.
"""
import html
import re
import sys
from pathlib import Path

HEADER = Path(__file__).resolve().parents[2] / "formats" / "stroke_glyphs.h"
LETTER_GAP = 1
WORD_GAP = 3


def glyphs():
    text = HEADER.read_text()
    out = {}
    for m in re.finditer(r"/\* (\d+) .*? \*/ G\(([^\n]*)\),", text):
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


def glyph_pixels(strokes):
    px = set()
    for kind, a in strokes:
        if kind == "D":
            px.add((a[0], a[1]))
        else:
            px.update(line(*a))
    return px


def pixels(x, y, text, table):
    # Hebrew is drawn from the right: the last character read stands leftmost.
    # A run of digits keeps its own order.
    runs = re.findall(r"[0-9]+|[^0-9]", text)
    visual = "".join(reversed(runs))
    px = set()
    pen = 0
    for ch in visual:
        cell = glyph_pixels(table[position(ch)])
        if not cell:
            pen += WORD_GAP - LETTER_GAP
            continue
        left = min(cx for cx, _ in cell)
        right = max(cx for cx, _ in cell)
        px.update((x + pen - left + cx, y + cy) for cx, cy in cell)
        pen += right - left + 1 + LETTER_GAP
    return px


def placed(at, y, text, table):
    """The pixels of a label whose X is written as `at` (a number, or a
    number and "r" for the rightmost column)."""
    if at.endswith("r"):
        drawn = pixels(0, y, text, table)
        right = max(px for px, _ in drawn)
        return {(px + int(at[:-1]) - right, py) for px, py in drawn}
    return pixels(int(at), y, text, table)


def path(at, y, colour, text, table):
    d = "".join(f"M{px} {py}h1v1h-1z" for px, py in sorted(placed(at, y, text, table)))
    label = html.escape(f"{at} {y} {text}", quote=True)
    return f'<path data-label="{label}" d="{d}" fill="{colour}" shape-rendering="crispEdges"/>'


LABEL_PATH = re.compile(r'<path data-label="([^"]*)" d="[^"]*" fill="([^"]*)" shape-rendering="crispEdges"/>')


def redrawn(source, table):
    def again(m):
        at, y, text = html.unescape(m.group(1)).split(" ", 2)
        return path(at, int(y), m.group(2), text, table)

    return LABEL_PATH.sub(again, source)


def main(argv):
    table = glyphs()
    if argv[:1] in (["--rewrite"], ["--check"]):
        stale = []
        for file in argv[1:]:
            source = Path(file).read_text()
            again = redrawn(source, table)
            if again != source:
                stale.append(file)
                if argv[0] == "--rewrite":
                    Path(file).write_text(again)
        if argv[0] == "--check" and stale:
            raise SystemExit("labels not drawn in the current font: " + " ".join(stale))
        return
    if len(argv) % 4 != 0 or not argv:
        raise SystemExit(__doc__)
    for i in range(0, len(argv), 4):
        at, y, colour, text = argv[i], int(argv[i + 1]), argv[i + 2], argv[i + 3]
        print("  " + path(at, y, colour, text, table))


if __name__ == "__main__":
    main(sys.argv[1:])
