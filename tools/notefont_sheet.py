#!/usr/bin/python3
"""Writes one contact sheet (PNG) per note font: every glyph drawn through QSvgRenderer, as the
program draws it, inside its bounding box (light blue) with its id underneath.

    /usr/bin/python3 tools/notefont_sheet.py OUTDIR [FOLDER ...]

Needs python3-pyqt6.qtsvg.  The sheets are for looking at, not for the repository.
"""

import os
import re
import sys

os.environ.setdefault('QT_QPA_PLATFORM', 'offscreen')

from PyQt6.QtCore import QRectF, Qt  # noqa: E402
from PyQt6.QtGui import QColor, QFont, QGuiApplication, QImage, QPainter, QPen  # noqa: E402
from PyQt6.QtSvg import QSvgRenderer  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ZOOM = 1.6          # pixels per font unit
CELL_W, CELL_H, LABEL = 120, 112, 16
COLUMNS = 12


def glyph_ids(path):
    """Ids of the glyph elements in file order (the children of the root, not the <defs>)."""
    text = open(path, encoding='utf-8').read()
    text = re.sub(r'<defs>.*?</defs>', '', text, flags=re.S)
    return re.findall(r'^<(?:g|use|path)\b[^>]*?\bid="([^"]*)"', text, flags=re.M)


def unescape(v):
    return v.replace('&lt;', '<').replace('&quot;', '"').replace('&amp;', '&')


def sheet(path, out):
    r = QSvgRenderer(path)
    ids = [unescape(i) for i in glyph_ids(path)]
    cells = []
    for gid in ids:
        b = r.boundsOnElement(gid)
        w = max(1, int((b.width() * ZOOM + 20) / CELL_W + 0.999))
        h = max(1, int((b.height() * ZOOM + LABEL + 16) / CELL_H + 0.999))
        cells.append((gid, b, min(w, COLUMNS), h))
    # simple row packing
    rows, row, used = [], [], 0
    for c in cells:
        if used + c[2] > COLUMNS:
            rows.append(row)
            row, used = [], 0
        row.append(c)
        used += c[2]
    if row:
        rows.append(row)
    height = sum(max(c[3] for c in rw) * CELL_H for rw in rows) + 30
    img = QImage(COLUMNS * CELL_W, height, QImage.Format.Format_RGB32)
    img.fill(QColor('white'))
    p = QPainter(img)
    p.setRenderHint(QPainter.RenderHint.Antialiasing)
    font = QFont('DejaVu Sans', 7)
    p.setFont(font)
    p.drawText(6, 18, os.path.relpath(path, ROOT))
    y = 30
    for rw in rows:
        x = 0
        rh = max(c[3] for c in rw) * CELL_H
        for gid, b, cw, ch in rw:
            target = QRectF(x + 8, y + LABEL + 6, b.width() * ZOOM, b.height() * ZOOM)
            if b.width() > 0 and b.height() > 0:
                p.fillRect(target, QColor(225, 238, 255))
                r.render(p, gid, target)
            p.setPen(QPen(QColor(200, 0, 0)))
            p.drawText(QRectF(x + 2, y + 2, cw * CELL_W - 4, LABEL),
                       Qt.AlignmentFlag.AlignLeft, f'{gid}  {b.width():.1f}x{b.height():.1f}')
            p.setPen(QPen(QColor(0, 0, 0)))
            x += cw * CELL_W
        p.setPen(QPen(QColor(220, 220, 220)))
        p.drawLine(0, y + rh - 1, COLUMNS * CELL_W, y + rh - 1)
        y += rh
    p.end()
    img.save(out)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    out = sys.argv[1]
    only = sys.argv[2:]
    os.makedirs(out, exist_ok=True)
    app = QGuiApplication(sys.argv[:1])  # noqa: F841 (must live while painting)
    base = os.path.join(ROOT, 'notefonts')
    for folder in sorted(os.listdir(base)):
        if folder == 'LICENSES' or (only and folder not in only):
            continue
        for f in sorted(os.listdir(os.path.join(base, folder))):
            if f.endswith('.svg'):
                png = os.path.join(out, f'{folder}-{f[:-4]}.png')
                sheet(os.path.join(base, folder, f), png)
                print(png)
    return 0


if __name__ == '__main__':
    sys.exit(main())
