"""What the note-font generator can measure about how a note name reads, checked before writing.

A note name is made of its main sign and the marks set around it (octave dots, accidentals,
modifier kana, press signs, string signs).  At the default note size printed at 300 dpi one unit
is about 1.2 pixels, so a mark closer than 1.5 units to the main sign merges with it on paper
(an octave dot becomes a dakuten, a string sign turns "1" into "7"), and a modifier sign smaller
than about 12 units becomes a speck; two marks of one name must not run into each other either.
Two ids of one font that name different pitches must not share a drawing.  Needs python3-pyqt6
for the outline geometry.
"""

from PyQt6.QtCore import Qt
from PyQt6.QtGui import QPainterPath, QPainterPathStroker

from notefont_core import apply, path_d, num

CLEARANCE = 1.5      # units between a mark and the main sign it belongs to
APART = 1.0          # units between two marks of one name
MARK_MIN = 12.0      # units: the larger extent of a modifier sign


def _add_ops(qp, ops, m=None):
    for op, pts in ops:
        if m is not None:
            pts = [apply(m, p) for p in pts]
        if op == 'M':
            qp.moveTo(*pts[0])
        elif op == 'L':
            qp.lineTo(*pts[0])
        elif op == 'Q':
            qp.quadTo(pts[0][0], pts[0][1], pts[1][0], pts[1][1])
        elif op == 'C':
            qp.cubicTo(pts[0][0], pts[0][1], pts[1][0], pts[1][1], pts[2][0], pts[2][1])
        else:
            qp.closeSubpath()


def ink_path(glyph):
    """The painted area of a glyph (fills, and strokes of outlined shapes)."""
    qp = QPainterPath()
    qp.setFillRule(Qt.FillRule.WindingFill)
    for it in glyph.items:
        if it[0] == 'use':
            _add_ops(qp, it[1].ops, it[2])
        elif it[0] == 'path':
            attrs = it[2]
            part = QPainterPath()
            part.setFillRule(Qt.FillRule.WindingFill)
            _add_ops(part, it[1])
            if attrs.get('fill') == 'none':
                if 'stroke' not in attrs:
                    continue
                s = QPainterPathStroker()
                s.setWidth(float(attrs.get('stroke-width', attrs.get('stroke_width', 1))))
                part = s.createStroke(part)
            qp.addPath(part)
    return qp


def grown(path, by):
    s = QPainterPathStroker()
    s.setWidth(2 * by)
    s.setJoinStyle(Qt.PenJoinStyle.RoundJoin)
    s.setCapStyle(Qt.PenCapStyle.RoundCap)
    out = s.createStroke(path)
    out.setFillRule(Qt.FillRule.WindingFill)
    out.addPath(path)
    return out


def signature(glyph):
    """The drawing of a glyph, independent of where it sits on the sheet."""
    b = glyph.bounds()
    parts = []
    for it in glyph.items:
        if it[0] == 'path':
            parts.append('p' + path_d([(op, [(x - b[0], y - b[1]) for x, y in pts]) for op, pts in it[1]])
                         + repr(sorted(it[2].items())))
        elif it[0] == 'use':
            a, bb, c, d, e, f = it[2]
            parts.append(f'u{it[1].cid}:' + ','.join(num(v, 3) for v in (a, bb, c, d, e - b[0], f - b[1])))
    return '|'.join(sorted(parts))


def check_font(ff):
    """Faults of one font file as readable lines (empty: the font may be written)."""
    faults = []
    for gid, (main, marks) in ff.notes.items():
        main_path = ink_path(main)
        mb = main_path.boundingRect().adjusted(-CLEARANCE, -CLEARANCE, CLEARANCE, CLEARANCE)
        mark_paths = [ink_path(m) for m, _ in marks]
        for i, a in enumerate(mark_paths):
            for b in mark_paths[i + 1:]:
                if grown(a, APART).intersects(b):
                    faults.append(f'{gid}: two marks are closer than {APART} units')
        for (mark, least), mark_path in zip(marks, mark_paths):
            if mark_path.boundingRect().intersects(mb) and grown(mark_path, CLEARANCE).intersects(main_path):
                faults.append(f'{gid}: a mark is closer than {CLEARANCE} units to the main sign')
            if least:
                b = mark.ink_bounds()
                size = max(b[2] - b[0], b[3] - b[1])
                if size < least - 0.05:
                    faults.append(f'{gid}: a modifier sign is {size:.1f} units, less than {least}')
    seen = {}
    for gid in ff.pitch_ids:
        sig = signature(ff.glyphs[gid])
        if sig in seen:
            faults.append(f'{gid} and {seen[sig]} name different pitches but look the same')
        else:
            seen[sig] = gid
    return faults
