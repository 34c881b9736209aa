#!/usr/bin/python3
"""Writes proof sheets of the note fonts at print size, for a person to check how they read.

    /usr/bin/python3 tools/notefont_proof.py OUTDIR [--mm 5] [--dpi 300] [--zoom 1] [--match REGEX]
                                             [FOLDER[/FONT] ...]

One PNG per font: the note names and their marked forms (every id whose box is about one note
size, plus the ids of the style that the regex names), drawn through QSvgRenderer the way the
program draws them, at the note-font size `--mm` printed at `--dpi` (default: the default note-font
size of 5 mm at 300 dpi, where one note is about 59 pixels).  `--zoom` enlarges the whole sheet
for a closer look without changing the proportions.  Needs python3-pyqt6.qtsvg.  The sheets are
for looking at, not for the repository.
"""

import argparse
import os
import re
import sys

os.environ.setdefault('QT_QPA_PLATFORM', 'offscreen')

from PyQt6.QtCore import QRectF, Qt  # noqa: E402
from PyQt6.QtGui import QColor, QFont, QFontMetrics, QGuiApplication, QImage, QPainter, QPen  # noqa: E402
from PyQt6.QtSvg import QSvgRenderer  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from notefont_sheet import ROOT, glyph_ids, unescape  # noqa: E402

F = 49.72            # one note-font size in SVG units
COLUMNS = 14


def note_sized(b):
    """Note names and their marked forms: boxes close to one note size in both directions."""
    return 0.4 * F <= b.width() <= 1.6 * F and 0.4 * F <= b.height() <= 1.6 * F


def proof(path, out, px_per_unit, match):
    r = QSvgRenderer(path)
    ids = []
    for gid in (unescape(i) for i in glyph_ids(path)):
        b = r.boundsOnElement(gid)
        if b.width() <= 0 or b.height() <= 0:
            continue
        if (match and match.search(gid)) or (not match and note_sized(b)):
            ids.append((gid, b))
    if not ids:
        return False
    cell = 2.2 * F * px_per_unit
    label = max(9, int(cell * 0.16))
    rows = (len(ids) + COLUMNS - 1) // COLUMNS
    img = QImage(int(COLUMNS * cell), int(rows * (cell + label) + 24), QImage.Format.Format_RGB32)
    img.fill(QColor('white'))
    p = QPainter(img)
    p.setRenderHint(QPainter.RenderHint.Antialiasing)
    font = QFont('DejaVu Sans')
    font.setPixelSize(max(7, label - 3))
    p.setFont(font)
    p.drawText(4, 16, os.path.relpath(path, ROOT))
    for i, (gid, b) in enumerate(ids):
        x = (i % COLUMNS) * cell
        y = 24 + (i // COLUMNS) * (cell + label)
        p.setPen(QPen(QColor(190, 0, 0)))
        text = QFontMetrics(font).elidedText(gid, Qt.TextElideMode.ElideRight, int(cell - 6))
        p.drawText(QRectF(x + 2, y, cell - 4, label), Qt.AlignmentFlag.AlignLeft, text)
        target = QRectF(x + 4, y + label, b.width() * px_per_unit, b.height() * px_per_unit)
        p.setPen(QPen(QColor(205, 225, 250), 1))
        p.drawRect(target)
        r.render(p, gid, target)
    p.end()
    img.save(out)
    return True


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('out')
    ap.add_argument('--mm', type=float, default=5.0, help='note-font size in millimetres')
    ap.add_argument('--dpi', type=float, default=300.0)
    ap.add_argument('--zoom', type=float, default=1.0)
    ap.add_argument('--match', help='regular expression: proof only the ids it finds')
    ap.add_argument('only', nargs='*', help='FOLDER or FOLDER/FONT')
    args = ap.parse_intermixed_args()
    px_per_unit = args.mm / 25.4 * args.dpi / F * args.zoom
    match = re.compile(args.match) if args.match else None
    os.makedirs(args.out, exist_ok=True)
    app = QGuiApplication(sys.argv[:1])  # noqa: F841 (must live while painting)
    base = os.path.join(ROOT, 'notefonts')
    for folder in sorted(os.listdir(base)):
        if folder == 'LICENSES':
            continue
        for f in sorted(os.listdir(os.path.join(base, folder))):
            name = f[:-4]
            if not f.endswith('.svg'):
                continue
            if args.only and folder not in args.only and f'{folder}/{name}' not in args.only:
                continue
            png = os.path.join(args.out, f'{folder}-{name}.png')
            if proof(os.path.join(base, folder, f), png, px_per_unit, match):
                print(png)
    return 0


if __name__ == '__main__':
    sys.exit(main())
