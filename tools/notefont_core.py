"""Geometry, outline sources and SVG writing for the note-font generator.

A glyph is a list of items in its own y-down coordinate space: filled paths,
invisible padding rectangles and <use> references to outlines shared through
<defs>.  The program only looks at an element's bounding box (union of every
child, invisible ones included), so each glyph carries the box the layout
expects and the ink inside it.
"""

import math
import os
import re

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

F = 49.72          # one note-font size in SVG units
SPACE = F / 4      # staff space
STEP = F / 8       # staff step


# --------------------------------------------------------------------------------------------
# affine matrices (a, b, c, d, e, f): x' = a x + c y + e, y' = b x + d y + f

IDENT = (1, 0, 0, 1, 0, 0)


def mul(m, n):
    """m after n."""
    a, b, c, d, e, f = m
    A, B, C, D, E, G = n
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D,
            a * E + c * G + e, b * E + d * G + f)


def apply(m, p):
    a, b, c, d, e, f = m
    return (a * p[0] + c * p[1] + e, b * p[0] + d * p[1] + f)


def translate(x, y):
    return (1, 0, 0, 1, x, y)


def scale(sx, sy=None):
    return (sx, 0, 0, sx if sy is None else sy, 0, 0)


ROT_CW = (0, 1, -1, 0, 0, 0)   # screen clockwise in y-down coordinates
MIRROR_X = (-1, 0, 0, 1, 0, 0)
MIRROR_Y = (1, 0, 0, -1, 0, 0)


def shear(k):
    """Italic slant: top leans right (y grows downwards)."""
    return (1, 0, -k, 1, 0, 0)


# --------------------------------------------------------------------------------------------
# paths: lists of (op, [points]) with op in M L Q C Z

def path_bounds(ops, m=IDENT):
    xs, ys = [], []
    cur = (0, 0)
    for op, pts in ops:
        if op == 'Z':
            continue
        tp = [apply(m, p) for p in pts]
        if op in ('M', 'L'):
            xs.append(tp[0][0]); ys.append(tp[0][1])
        else:
            p0 = cur
            for i in range(1, 13):
                t = i / 12
                if op == 'Q':
                    c, p = tp
                    x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * c[0] + t * t * p[0]
                    y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * c[1] + t * t * p[1]
                else:
                    c1, c2, p = tp
                    x = ((1 - t) ** 3 * p0[0] + 3 * (1 - t) ** 2 * t * c1[0]
                         + 3 * (1 - t) * t * t * c2[0] + t ** 3 * p[0])
                    y = ((1 - t) ** 3 * p0[1] + 3 * (1 - t) ** 2 * t * c1[1]
                         + 3 * (1 - t) * t * t * c2[1] + t ** 3 * p[1])
                xs.append(x); ys.append(y)
        cur = tp[-1]
    if not xs:
        return None
    return (min(xs), min(ys), max(xs), max(ys))


def path_transform(ops, m):
    return [(op, [apply(m, p) for p in pts]) for op, pts in ops]


def num(v, digits=1):
    s = f"{v:.{digits}f}"
    if '.' in s:
        s = s.rstrip('0').rstrip('.')
    if s in ('-0', ''):
        s = '0'
    return s


def path_d(ops, digits=1):
    out = []
    last = None
    for op, pts in ops:
        coords = ' '.join(num(x, digits) + ' ' + num(y, digits) for x, y in pts)
        if op == 'Z':
            out.append('Z')
        elif op == last and op != 'M':
            out.append(' ' + coords)
        else:
            out.append(op + coords)
        last = op
    d = ''.join(out)
    return re.sub(r' -', '-', d)


def union(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


# --------------------------------------------------------------------------------------------
# drawn geometry (filled outlines)

def circle_ops(cx, cy, r, ccw=False):
    k = 0.5523 * r
    pts = [(cx + r, cy), (cx, cy + r), (cx - r, cy), (cx, cy - r)]
    ops = [('M', [pts[0]])]
    seq = [0, 1, 2, 3, 0] if not ccw else [0, 3, 2, 1, 0]
    for i in range(4):
        p0, p1 = pts[seq[i]], pts[seq[i + 1]]
        # tangent directions on a circle
        def tan(p, forward):
            dx, dy = p[0] - cx, p[1] - cy
            tx, ty = -dy / r, dx / r
            if ccw:
                tx, ty = -tx, -ty
            return tx, ty
        t0, t1 = tan(p0, True), tan(p1, True)
        ops.append(('C', [(p0[0] + t0[0] * k, p0[1] + t0[1] * k),
                          (p1[0] - t1[0] * k, p1[1] - t1[1] * k), p1]))
    ops.append(('Z', []))
    return ops


def ellipse_ops(cx, cy, rx, ry, ccw=False):
    return path_transform(circle_ops(0, 0, 1, ccw), (rx, 0, 0, ry, cx, cy))


def disc(cx, cy, r):
    return circle_ops(cx, cy, r)


def ring(cx, cy, r, w):
    return circle_ops(cx, cy, r) + circle_ops(cx, cy, r - w, ccw=True)


def rect_ops(x, y, w, h):
    return [('M', [(x, y)]), ('L', [(x + w, y)]), ('L', [(x + w, y + h)]), ('L', [(x, y + h)]), ('Z', [])]


def poly(points):
    return [('M', [points[0]])] + [('L', [p]) for p in points[1:]] + [('Z', [])]


def stroke(points, w, cap='butt'):
    """Outline of a polyline drawn with a pen of width w (mitred joins, butt or round caps)."""
    n = len(points)
    h = w / 2
    normals = []
    for i in range(n - 1):
        (x0, y0), (x1, y1) = points[i], points[i + 1]
        L = math.hypot(x1 - x0, y1 - y0) or 1
        normals.append((-(y1 - y0) / L, (x1 - x0) / L))
    left, right = [], []
    for i in range(n):
        if i == 0:
            nx, ny = normals[0]
        elif i == n - 1:
            nx, ny = normals[-1]
        else:
            ax, ay = normals[i - 1]
            bx, by = normals[i]
            mx, my = ax + bx, ay + by
            L = math.hypot(mx, my) or 1
            mx, my = mx / L, my / L
            cosv = max(0.3, mx * ax + my * ay)
            nx, ny = mx / cosv, my / cosv
        x, y = points[i]
        left.append((x + nx * h, y + ny * h))
        right.append((x - nx * h, y - ny * h))
    ops = poly(left + right[::-1])
    if cap == 'round':
        ops += disc(points[0][0], points[0][1], h) + disc(points[-1][0], points[-1][1], h)
    return ops


def curve_points(fn, n=24):
    return [fn(i / n) for i in range(n + 1)]


def wave_points(length, amp, periods, n_per=12):
    pts = []
    total = int(periods * n_per)
    for i in range(total + 1):
        t = i / total
        pts.append((t * length, -amp * math.sin(2 * math.pi * periods * t)))
    return pts


# --------------------------------------------------------------------------------------------
# outline sources

class OpsPen(BasePen):
    def __init__(self, glyphset, k):
        super().__init__(glyphset)
        self.ops = []
        self.k = k

    def t(self, p):
        return (p[0] * self.k, -p[1] * self.k)

    def _moveTo(self, p):
        self.ops.append(('M', [self.t(p)]))

    def _lineTo(self, p):
        self.ops.append(('L', [self.t(p)]))

    def _qCurveToOne(self, c, p):
        self.ops.append(('Q', [self.t(c), self.t(p)]))

    def _curveToOne(self, c1, c2, p):
        self.ops.append(('C', [self.t(c1), self.t(c2), self.t(p)]))

    def _closePath(self):
        self.ops.append(('Z', []))

    def _endPath(self):
        self.ops.append(('Z', []))


class Source:
    """One outline font. Outlines come in units of 100 per em, y down, baseline at 0."""

    def __init__(self, key, path, number=0, credit=None):
        self.key = key
        self.path = path
        self.font = TTFont(path, fontNumber=number, lazy=True)
        self.cmap = self.font.getBestCmap()
        self.glyphset = self.font.getGlyphSet()
        self.k = 100.0 / self.font['head'].unitsPerEm
        self.credit = credit
        self.fallback = None     # source for characters this one leaves empty
        self.borrow = {}         # character -> source that draws it in the form we want
        self._cache = {}

    def outline(self, name_or_char):
        if name_or_char in self._cache:
            return self._cache[name_or_char]
        if len(name_or_char) == 1 and name_or_char not in self.glyphset:
            gname = self.cmap.get(ord(name_or_char))
            if gname is None:
                raise KeyError(f"{self.key} has no character {name_or_char!r}")
        else:
            gname = name_or_char
        pen = OpsPen(self.glyphset, self.k)
        self.glyphset[gname].draw(pen)
        adv = self.glyphset[gname].width * self.k
        res = (pen.ops, adv)
        self._cache[name_or_char] = res
        return res

    def has(self, ch):
        return ord(ch) in self.cmap


# --------------------------------------------------------------------------------------------
# glyphs

class Comp:
    """An outline shared through <defs>."""

    def __init__(self, cid, ops, attrs=None):
        self.cid = cid
        self.ops = ops
        self.attrs = attrs or {}
        self.bounds = path_bounds(ops)


class Glyph:
    def __init__(self, items=None):
        self.items = list(items or [])   # ('path', ops, attrs) | ('use', comp, m) | ('box', x0,y0,x1,y1)

    def copy(self):
        return Glyph(self.items)

    def add(self, other):
        self.items += other.items
        return self

    def path(self, ops, **attrs):
        self.items.append(('path', ops, attrs))
        return self

    def box(self, x0, y0, x1, y1):
        self.items.append(('box', x0, y0, x1, y1))
        return self

    def use(self, comp, m):
        self.items.append(('use', comp, m))
        return self

    def ink_bounds(self):
        b = None
        for it in self.items:
            if it[0] == 'path':
                if it[2].get('fill') == 'none' and 'stroke' not in it[2]:
                    continue
                b = union(b, path_bounds(it[1]))
            elif it[0] == 'use':
                comp, m = it[1], it[2]
                b = union(b, path_bounds(comp.ops, m))
        return b

    def bounds(self):
        b = self.ink_bounds()
        for it in self.items:
            if it[0] == 'box':
                b = union(b, it[1:5])
            elif it[0] == 'path' and it[2].get('fill') == 'none':
                b = union(b, path_bounds(it[1]))
        return b

    def transformed(self, m):
        out = []
        for it in self.items:
            if it[0] == 'path':
                out.append(('path', path_transform(it[1], m), it[2]))
            elif it[0] == 'use':
                out.append(('use', it[1], mul(m, it[2])))
            else:
                x0, y0, x1, y1 = it[1:5]
                pts = [apply(m, (x0, y0)), apply(m, (x1, y1))]
                out.append(('box', min(pts[0][0], pts[1][0]), min(pts[0][1], pts[1][1]),
                            max(pts[0][0], pts[1][0]), max(pts[0][1], pts[1][1])))
        return Glyph(out)

    def moved(self, dx, dy):
        return self.transformed(translate(dx, dy))

    def at_origin(self):
        b = self.bounds()
        return self.moved(-b[0], -b[1])

    def rot_cw(self):
        return self.transformed(ROT_CW).at_origin()

    def size(self):
        b = self.bounds()
        return (b[2] - b[0], b[3] - b[1])


def fit(g, x0, y0, x1, y1, halign='c', valign='c', max_scale=None, use_ink=True):
    """Scale g uniformly so its ink fits the region, then align it there."""
    b = g.ink_bounds() if use_ink else g.bounds()
    w, h = b[2] - b[0], b[3] - b[1]
    s = min((x1 - x0) / w if w > 0 else 1e9, (y1 - y0) / h if h > 0 else 1e9)
    if max_scale is not None:
        s = min(s, max_scale)
    g = g.transformed(scale(s))
    return align(g, x0, y0, x1, y1, halign, valign, use_ink)


def align(g, x0, y0, x1, y1, halign='c', valign='c', use_ink=True):
    b = g.ink_bounds() if use_ink else g.bounds()
    w, h = b[2] - b[0], b[3] - b[1]
    dx = {'l': x0 - b[0], 'c': (x0 + x1) / 2 - (b[0] + b[2]) / 2, 'r': x1 - b[2]}[halign]
    dy = {'t': y0 - b[1], 'c': (y0 + y1) / 2 - (b[1] + b[3]) / 2, 'b': y1 - b[3]}[valign]
    return g.moved(dx, dy)


def limit(g, max_w, max_h):
    """Shrink g about its ink centre until the ink fits max_w x max_h."""
    b = g.ink_bounds()
    w, h = b[2] - b[0], b[3] - b[1]
    k = min(1.0, max_w / w if w else 1.0, max_h / h if h else 1.0)
    if k >= 1.0:
        return g
    cx, cy = (b[0] + b[2]) / 2, (b[1] + b[3]) / 2
    return g.transformed(mul(translate(cx, cy), mul(scale(k), translate(-cx, -cy))))


def stretch_to(g, length, axis):
    """Scale g along one axis (0 = x, 1 = y) so its box is exactly `length` long, at the origin."""
    g = g.at_origin()
    w, h = g.size()
    return g.transformed(scale(length / w, 1) if axis == 0 else scale(1, length / h))


def center_on(g, cx, cy):
    b = g.ink_bounds()
    return g.moved(cx - (b[0] + b[2]) / 2, cy - (b[1] + b[3]) / 2)


def ink_height(source, ch):
    b = path_bounds(source.outline(ch)[0])
    return b[3] - b[1]


def text(ff, source, s, em, m=IDENT, attrs=None, tracking=0.0):
    """String s laid out on a baseline at y = 0, em = size of one em in units."""
    g = Glyph()
    x = 0.0
    for ch in s:
        if ch == ' ':
            x += em * 0.3
            continue
        use = source.borrow.get(ch, source)
        while not use.outline(ch)[0] and use.fallback is not None:
            use = use.fallback
        c = ff.comp(use, ch, attrs, m)
        g.use(c, mul(translate(x, 0), scale(em / 100)))
        x += use.outline(ch)[1] * em / 100 + tracking
    return g


# --------------------------------------------------------------------------------------------
# font files

def xml_attr(v):
    return v.replace('&', '&amp;').replace('<', '&lt;').replace('"', '&quot;')


class FontFile:
    def __init__(self, folder, name):
        self.folder = folder
        self.name = name
        self.glyphs = {}     # id -> Glyph
        self.aliases = {}    # id -> target id
        self.order = []
        self.comps = {}      # key -> Comp
        self.notes = {}      # id -> (main sign, [(mark, least size or 0)], least main height) of each name
        self.pitch_ids = []  # note names that stand for pitches distinct from one another
        self.kana_names = False  # the main signs are kana, which a pair of dots above turns voiced
        self.least = {}      # id -> (least larger extent, least smaller extent) of a drawn sign

    def comp(self, source, what, attrs=None, m=IDENT, tag=''):
        """Outline `what` (a character or glyph name) of `source` as a shared component."""
        key = (source.key, what, tuple(sorted((attrs or {}).items())), m, tag)
        c = self.comps.get(key)
        if c is None:
            ops, _ = source.outline(what)
            c = Comp(f"c{len(self.comps)}", path_transform(ops, m), attrs)
            self.comps[key] = c
        return c

    def add(self, gid, glyph):
        if gid in self.glyphs or gid in self.aliases:
            raise ValueError(f"{self.folder}/{self.name}: duplicate id {gid}")
        if glyph is not None and glyph.bounds() is None:
            raise ValueError(f"{self.folder}/{self.name}: {gid} has no box")
        self.glyphs[gid] = glyph
        self.order.append(gid)

    def add_note(self, gid, main, marks=(), box=(0, 0, 49.72, 49.72), pitch=True, main_min=0.0):
        """A note name: its main sign and the marks around it, in the given box (None: none).

        `marks` holds glyphs or (glyph, least size) pairs; the generator checks that every mark
        keeps clear of the main sign, that modifier signs reach their least size and that the
        main sign's ink is at least `main_min` units tall.
        """
        marks = [m if isinstance(m, tuple) else (m, 0) for m in marks]
        g = Glyph().add(main)
        for m, _ in marks:
            g.add(m)
        if box is not None:
            g.box(*box)
        self.add(gid, g)
        self.notes[gid] = (main, marks, main_min)
        if pitch:
            self.pitch_ids.append(gid)
        return g

    def alias(self, gid, target):
        if gid in self.glyphs or gid in self.aliases:
            raise ValueError(f"{self.folder}/{self.name}: duplicate id {gid}")
        while target in self.aliases:
            target = self.aliases[target]
        self.aliases[gid] = target
        self.order.append(gid)

    def ids(self):
        return set(self.order)

    def svg(self, columns=12, cell=80):
        used = set()
        for g in self.glyphs.values():
            if g is None:
                continue
            for it in g.items:
                if it[0] == 'use':
                    used.add(it[1].cid)
        # each glyph gets a cell of the sheet; big glyphs take a row of their own
        pos = {}
        x = y = 0
        row_h = cell
        for gid in self.order:
            g = self.glyphs.get(gid) or self.glyphs.get(self.aliases.get(gid))
            w, h = (0, 0) if g is None else g.size()
            span = max(1, math.ceil((w + 16) / cell))
            if x + span > columns:
                x = 0
                y += row_h
                row_h = cell
            pos[gid] = (x * cell + 8, y + 8)
            row_h = max(row_h, math.ceil((h + 24) / cell) * cell)
            x += span
        total_h = y + row_h
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               f'version="1.1" width="{columns * cell}" height="{total_h}" viewBox="0 0 {columns * cell} {total_h}">']
        if used:
            out.append('<defs>')
            for c in sorted(self.comps.values(), key=lambda c: int(c.cid[1:])):
                if c.cid in used:
                    extra = ''.join(f' {k}="{xml_attr(str(v))}"' for k, v in c.attrs.items())
                    out.append(f'<path id="{c.cid}"{extra} d="{path_d(c.ops)}"/>')
            out.append('</defs>')
        for gid in self.order:
            px, py = pos[gid]
            if gid in self.aliases:
                target = self.aliases[gid]
                tg = self.glyphs[target]
                tx, ty = pos[target]
                out.append(f'<use id="{xml_attr(gid)}" xlink:href="#{xml_attr(target)}" '
                           f'transform="translate({num(px - tx, 2)},{num(py - ty, 2)})"/>')
                continue
            g = self.glyphs[gid]
            if g is None:
                out.append(f'<g id="{xml_attr(gid)}"/>')
                continue
            b = g.bounds()
            out.append(self._glyph_svg(gid, g, px - b[0], py - b[1]))
        out.append('</svg>')
        return '\n'.join(out) + '\n'

    def _glyph_svg(self, gid, g, tx, ty):
        parts = []
        for it in g.items:
            if it[0] == 'path':
                attrs = ''.join(f' {k.replace("_", "-")}="{xml_attr(str(v))}"' for k, v in it[2].items())
                parts.append(f'<path{attrs} d="{path_d(it[1])}"/>')
            elif it[0] == 'use':
                a, b, c, d, e, f = it[2]
                if (a, b, c, d) == (1, 0, 0, 1):
                    tr = f'translate({num(e, 2)},{num(f, 2)})'
                else:
                    tr = 'matrix(' + ','.join(num(v, 4) for v in (a, b, c, d, e, f)) + ')'
                parts.append(f'<use xlink:href="#{it[1].cid}" transform="{tr}"/>')
            else:
                x0, y0, x1, y1 = it[1:5]
                parts.append(f'<rect fill="none" x="{num(x0, 2)}" y="{num(y0, 2)}" '
                             f'width="{num(x1 - x0, 2)}" height="{num(y1 - y0, 2)}"/>')
        return (f'<g id="{xml_attr(gid)}" transform="translate({num(tx, 2)},{num(ty, 2)})">'
                + ''.join(parts) + '</g>')

    def write(self, root):
        d = os.path.join(root, self.folder)
        os.makedirs(d, exist_ok=True)
        p = os.path.join(d, self.name + '.svg')
        with open(p, 'w', encoding='utf-8') as fh:
            fh.write(self.svg())
        return p
