"""Writes a note font SVG again as a TrueType font, for the pages the program prints.

A PDF that draws each glyph as a full path is large and slow to write; the same glyph as text in
an embedded font costs a few bytes. Each glyph id of the SVG becomes one glyph of the font, made
only from the SVG's own outlines, placed so that the program can draw it into the box Qt gives the
element: the box's left edge is x 0 and its bottom edge the baseline, and one SVG unit is
UNITS_PER_SVG font units. Glyphs drawn in white or grey, or stroked, keep the path route and are
left out, as are glyphs without ink.

Beside `<Font>.svg` go `<Font>.ttf` and `<Font>.json`, the table from glyph id to code point.
"""

import json
import os
import re
import xml.etree.ElementTree as ET

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.areaPen import AreaPen
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.recordingPen import RecordingPen
from fontTools.pens.reverseContourPen import ReverseContourPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.svgLib.path import parse_path

SVG = '{http://www.w3.org/2000/svg}'
XLINK = '{http://www.w3.org/1999/xlink}href'
UNITS_PER_SVG = 40
UNITS_PER_EM = 2000           # an em of 50 SVG units
FIRST_CODE = 0xE000           # the private use area
VENDOR = 'KOLV'
IDENTITY = (1, 0, 0, 1, 0, 0)


def mul(a, b):
    """The affine transform that applies b first, then a."""
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def parse_transform(text):
    t = IDENTITY
    for kind, args in re.findall(r'(\w+)\s*\(([^)]*)\)', text or ''):
        v = [float(x) for x in re.split(r'[\s,]+', args.strip()) if x]
        if kind == 'matrix':
            m = tuple(v)
        elif kind == 'translate':
            m = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
        elif kind == 'scale':
            m = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        else:
            raise ValueError('transform ' + kind)
        t = mul(t, m)
    return t


class Outline:
    """The filled paths of one glyph in sheet coordinates, or why it keeps the path route."""

    def __init__(self):
        self.paths = []      # (d, transform)
        self.painted = True  # only black fills

    def add(self, element, transform, ids):
        transform = mul(transform, parse_transform(element.get('transform')))
        fill = element.get('fill')
        if element.get('stroke') not in (None, 'none') or fill not in (None, 'none', '#000', '#000000', 'black'):
            self.painted = False
        tag = element.tag.replace(SVG, '')
        if tag == 'g':
            for child in element:
                self.add(child, transform, ids)
        elif tag == 'use':
            href = element.get(XLINK, '')
            target = ids.get(href[1:]) if href.startswith('#') else None
            if target is not None:
                self.add(target, transform, ids)
        elif tag == 'path' and fill != 'none':
            self.paths.append((element.get('d'), transform))
        elif tag == 'rect' and fill != 'none':
            x, y = float(element.get('x', 0)), float(element.get('y', 0))
            w, h = float(element.get('width')), float(element.get('height'))
            self.paths.append((f'M{x} {y}H{x + w}V{y + h}H{x}Z', transform))


def draw_glyph(outline, box):
    """The TrueType glyph of an outline, placed in its box (left, top, width, height)."""
    left, top, _, height = box
    k = UNITS_PER_SVG
    # Sheet y grows downwards, font y upwards from the box's bottom edge.
    return glyph_of_paths(outline.paths, (k, 0, 0, -k, -left * k, (top + height) * k))


def glyph_of_paths(paths, to_font):
    """The TrueType glyph of filled SVG paths (d, transform), each taken to font units by to_font."""
    pen = TTGlyphPen(None)
    for d, transform in paths:
        # The SVG fills each path by itself; in one glyph, paths that overlap with opposite
        # turning would cancel. Each path therefore turns clockwise overall, as TrueType's
        # outer contours do, keeping its own holes.
        recording = RecordingPen()
        parse_path(d, TransformPen(recording, mul(to_font, transform)))
        area = AreaPen()
        recording.replay(area)
        target = Cu2QuPen(pen, max_err=0.5, reverse_direction=False)
        recording.replay(ReverseContourPen(target) if area.value > 0 else target)
    return pen.glyph()


def glyph_boxes(svg_path, ids):
    """Each id's box as Qt's SVG renderer gives it: what the program draws the glyph into."""
    from PyQt6.QtSvg import QSvgRenderer
    renderer = QSvgRenderer(svg_path)
    boxes = {}
    for i in ids:
        r = renderer.boundsOnElement(i)
        if not r.isEmpty():
            boxes[i] = (r.x(), r.y(), r.width(), r.height())
    return boxes


def family_name(svg_path):
    folder = os.path.basename(os.path.dirname(svg_path))
    font = os.path.splitext(os.path.basename(svg_path))[0]
    return f'Kolvarine Note {folder} {font}'.replace('_', ' ')


def write_truetype(svg_path):
    """Writes <Font>.ttf and <Font>.json beside the SVG; returns the number of glyphs."""
    root = ET.parse(svg_path).getroot()
    ids = {e.get('id'): e for e in root.iter() if e.get('id')}
    glyph_ids = [e.get('id') for e in root if e.tag in (SVG + 'g', SVG + 'use') and e.get('id')]
    boxes = glyph_boxes(svg_path, glyph_ids)
    glyphs = {'.notdef': TTGlyphPen(None).glyph()}
    codes = {}
    for gid in glyph_ids:
        outline = Outline()
        outline.add(ids[gid], IDENTITY, ids)
        if gid not in boxes or not outline.painted or not outline.paths:
            continue
        name = f'g{len(codes) + 1}'
        glyphs[name] = draw_glyph(outline, boxes[gid])
        codes[gid] = (FIRST_CODE + len(codes), name, round(boxes[gid][2] * UNITS_PER_SVG))
    family = family_name(svg_path)
    postscript = family.replace(' ', '')[:63]
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(list(glyphs))
    fb.setupCharacterMap({code: name for code, name, _ in codes.values()})
    fb.setupGlyf(glyphs)
    glyf = fb.font['glyf']
    metrics = {'.notdef': (UNITS_PER_EM // 2, 0)}
    for _, name, advance in codes.values():
        g = glyf[name]
        g.recalcBounds(glyf)
        metrics[name] = (max(advance, 0), getattr(g, 'xMin', 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=UNITS_PER_EM, descent=-UNITS_PER_EM // 4)
    fb.setupNameTable({'familyName': family, 'styleName': 'Regular', 'psName': postscript,
                       'uniqueFontIdentifier': postscript, 'fullName': family,
                       'copyright': 'Drawn by the Kolvarine project; see notefonts/LICENSES/SOURCES.md',
                       'version': 'Version 1.000'})
    fb.setupOS2(sTypoAscender=UNITS_PER_EM, sTypoDescender=-UNITS_PER_EM // 4, usWinAscent=UNITS_PER_EM,
                usWinDescent=UNITS_PER_EM // 4, fsType=0, achVendID=VENDOR)
    fb.setupPost()
    fb.setupHead(unitsPerEm=UNITS_PER_EM, created=0, modified=0)
    fb.font.recalcTimestamp = False   # the same SVG gives the same bytes
    base = os.path.splitext(svg_path)[0]
    fb.save(base + '.ttf')
    with open(base + '.json', 'w', encoding='utf-8') as fh:
        json.dump({gid: code for gid, (code, _, _) in codes.items()}, fh, ensure_ascii=False, indent=0,
                  sort_keys=True)
        fh.write('\n')
    return len(codes)
