#!/usr/bin/env python3
"""The label writer of the SVG pictures: letters set by their drawn width as
drawc's label line sets them, labels anchored at either end, and the labels of
the shipped pictures drawn in the current font."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools" / "svglabel" / "svglabel.py"
sys.path.insert(0, str(TOOL.parent))
import svglabel  # noqa: E402

TABLE = svglabel.glyphs()


def cells(y, glyphs):
    """The pixels of glyphs whose 6 x 8 cells stand at the given columns."""
    px = set()
    for ch, cell_x in glyphs:
        cell = svglabel.glyph_pixels(TABLE[svglabel.position(ch)])
        px.update((cell_x + x, y + gy) for x, gy in cell)
    return px


class Spacing(unittest.TestCase):
    # The same places, counted by hand, as drawc's label test.
    CASES = [
        ("10", 20, "כליה", [("ה", 10), ("י", 14), ("ל", 20), ("כ", 26)]),
        ("0", 5, "הקודקוד", [("ד", 0), ("ו", 4), ("ק", 10), ("ד", 16), ("ו", 20), ("ק", 26), ("ה", 32)]),
        ("-3", 190, "שריר 2", [("2", -4), ("ר", 5), ("י", 9), ("ר", 15), ("ש", 21)]),
        # anchored at its right end: kaf's last column at 30
        ("30r", 20, "כליה", [("ה", 10), ("י", 14), ("ל", 20), ("כ", 26)]),
    ]

    def test_letters_stand_one_column_apart_and_words_three(self):
        for at, y, text, glyphs in self.CASES:
            with self.subTest(text=text, at=at):
                self.assertEqual(svglabel.placed(at, y, text, TABLE), cells(y, glyphs))


class Rewrite(unittest.TestCase):
    def run_tool(self, *args):
        return subprocess.run([sys.executable, str(TOOL), *args], capture_output=True, text=True)

    def test_a_stale_label_is_found_and_drawn_again(self):
        fresh = svglabel.path("10", 20, "#ffffff", "כליה", TABLE)
        stale = fresh.replace('d="M', 'd="M0 0h1v1h-1zM', 1)
        with tempfile.TemporaryDirectory() as d:
            svg = Path(d) / "p.svg"
            svg.write_text(f'<svg>\n  <rect x="1" y="1" width="2" height="2"/>\n  {stale}\n</svg>\n')
            check = self.run_tool("--check", str(svg))
            self.assertEqual(check.returncode, 1)
            self.assertIn("p.svg", check.stderr)
            self.assertEqual(self.run_tool("--rewrite", str(svg)).returncode, 0)
            self.assertEqual(
                svg.read_text(), f'<svg>\n  <rect x="1" y="1" width="2" height="2"/>\n  {fresh}\n</svg>\n'
            )
            self.assertEqual(self.run_tool("--check", str(svg)).returncode, 0)

    def test_the_pictures_labels_are_drawn_in_the_current_font(self):
        pictures = sorted(str(p) for p in (ROOT / "data" / "pictures").glob("*.svg"))
        check = self.run_tool("--check", *pictures)
        self.assertEqual(check.returncode, 0, check.stderr)


if __name__ == "__main__":
    unittest.main()
