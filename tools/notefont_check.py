"""What the note-font generator can measure about how a note name reads, checked before writing.

A note name is made of its main sign and the marks set around it (octave dots, accidentals,
modifier kana, press signs, string signs).  At the default note size printed at 300 dpi one unit
is about 1.2 pixels, so a mark closer than 1.5 units to the main sign merges with it on paper
(an octave dot becomes a dakuten, a string sign turns "1" into "7"), and a modifier sign smaller
than about 12 units becomes a speck; two marks of one name must not run into each other either.
An octave dot keeps at least its own width clear of its sign (closer, it reads as a stroke of 六),
two dots side by side above a kana read as its dakuten (ソ with them is ゾ), a kana main sign
drawn small for meri keeps at least 15 units of height (smaller, a brush ハ loses its thin stroke
and reads as ヽ), the sangen position labels, the Ikuta string sign 三 and the Yamada degree
digits stand 3 mm tall at the default size, drawn signs reach their least size, and no flag of a
shorter note value is narrower than the eighth's.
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


def pieces(path):
    """Bounds of the separate shapes of an ink path (each dot of a row is one)."""
    return [p.boundingRect() for p in path.toFillPolygons()]


def reads_as_dakuten(mark_path, main_path):
    """Two shapes side by side above the middle of a kana, where its voicing mark would stand."""
    parts = pieces(mark_path)
    if len(parts) != 2:
        return False
    a, b = parts[0].center(), parts[1].center()
    above = max(p.bottom() for p in parts) < main_path.boundingRect().center().y()
    return above and abs(a.x() - b.x()) > abs(a.y() - b.y())


def octave_dot_faults(gid, mark_path, main_path):
    width = min(p.width() for p in pieces(mark_path))
    if grown(mark_path, width - 0.05).intersects(main_path):
        return [f'{gid}: an octave dot is closer to its sign than its own width ({width:.1f} units)']
    return []


def string_sign_faults(ff):
    """The string signs of a font are set at one size, at which the tallest of them (三) must reach
    its least height for its strokes to be counted on paper."""
    signs = [mark for _, marks, _ in ff.notes.values() for mark, _ in marks if getattr(mark, 'string_sign', 0)]
    if not signs:
        return []
    tallest = max(ink_path(mark).boundingRect().height() for mark in signs)
    least = signs[0].string_sign
    if tallest < least - 0.05:
        return [f'the string signs are at most {tallest:.1f} units tall, less than {least}']
    return []


def main_faults(gid, main_path, least):
    h = main_path.boundingRect().height()
    if least and h < least - 0.05:
        return [f'{gid}: the main sign is {h:.1f} units tall, less than {least}']
    return []


def sign_faults(ff):
    """Drawn signs below their least size, and flags narrower than the eighth's."""
    faults = []
    for gid, (long_min, short_min) in ff.least.items():
        b = ff.glyphs[gid].ink_bounds()
        w, h = b[2] - b[0], b[3] - b[1]
        if max(w, h) < long_min - 0.05 or min(w, h) < short_min - 0.05:
            faults.append(f'{gid}: {w:.1f} x {h:.1f} units, less than {long_min} x {short_min}')
    for prefix in ('', 'Grace_'):
        for d in ('Up', 'Down'):
            eighth = ff.glyphs.get(f'{prefix}Flag_{d}_8')
            if eighth is None:
                continue
            b = eighth.ink_bounds()
            for n in (16, 32, 64, 128):
                c = ff.glyphs[f'{prefix}Flag_{d}_{n}'].ink_bounds()
                if c[2] - c[0] < b[2] - b[0] - 0.05:
                    faults.append(f'{prefix}Flag_{d}_{n}: {c[2] - c[0]:.1f} units wide, narrower than the '
                                  f"eighth's {b[2] - b[0]:.1f}")
    return faults


def check_font(ff):
    """Faults of one font file as readable lines (empty: the font may be written)."""
    faults = sign_faults(ff) + string_sign_faults(ff)
    for gid, (main, marks, least) in ff.notes.items():
        main_path = ink_path(main)
        faults += main_faults(gid, main_path, least)
        mb = main_path.boundingRect().adjusted(-CLEARANCE, -CLEARANCE, CLEARANCE, CLEARANCE)
        mark_paths = [ink_path(m) for m, _ in marks]
        for i, a in enumerate(mark_paths):
            for b in mark_paths[i + 1:]:
                if grown(a, APART).intersects(b):
                    faults.append(f'{gid}: two marks are closer than {APART} units')
        for (mark, least), mark_path in zip(marks, mark_paths):
            if getattr(mark, 'octave_dots', False):
                faults += octave_dot_faults(gid, mark_path, main_path)
            if ff.kana_names and reads_as_dakuten(mark_path, main_path):
                faults.append(f'{gid}: two dots side by side above the kana read as its dakuten')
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
