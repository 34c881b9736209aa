#!/usr/bin/python3
"""Draws the staff-note lyric font "KolvarineStaff" into fonts/KolvarineStaff.ttf.

The program writes a part's note names as lyrics whose characters stand for the symbols of the
traditional notation (the lyric-font maps of the program, printed by the kolvarine-lyricmaps
tool). A staff-notation program that shows those lyrics in this font shows the notation under
the staff. Every character takes its drawing from the committed note fonts: first from the
note font that its map names, then from Common/Basic.svg; a name ending "_V" takes the font's
own vertical form, else its plain form turned a quarter. The few marks no note font draws (the
tie, dots, beams, string marks, the small sangen marks) are drawn here. A character that two
maps share keeps the drawing of the map that comes first. The tool writes nothing while any
character lacks a drawing.

Usage: make_lyricfont.py BUILD_DIR   (the build folder that holds kolvarine-lyricmaps)
"""

import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.svgLib.path import parse_path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from notefont_ttf import IDENTITY, SVG, UNITS_PER_EM, UNITS_PER_SVG, VENDOR, Outline, glyph_of_paths, mul  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NOTEFONTS = os.path.join(ROOT, 'notefonts')
TARGET = os.path.join(ROOT, 'fonts', 'KolvarineStaff.ttf')
FAMILY = 'KolvarineStaff'
ASCENT = 1600
DESCENT = 400
MIDDLE = 600                  # every drawing is centred on this height
SIDE = 60                     # side bearing, font units
LARGEST = 200                 # a note-font id whose box is larger (SVG units) is a sheet, no glyph

# The note font each map's characters are drawn from, in the order the maps take drawings.
MAP_FONTS = {
    'Kinko_Simple_Brush': 'Shakuhachi_Kinko_Simple/Kinko_Simple_Brush',
    'Tozan_FeltPen': 'Shakuhachi_Tozan_Simple/Tozan_FeltPen',
    'Tozan_FeltPen_Circled': 'Shakuhachi_Tozan_Simple/Tozan_FeltPen_Circled',
    'Shinobue_Numeric': 'Shinobue/Shinobue_Numeric',
    'Shinobue_Kanji': 'Shinobue/Shinobue_Kanji',
    'Koto_Ikuta_Brush': 'Koto_Ikuta/Koto_Brush',
    'Doremi_Katakana': 'Shinobue/Shinobue_Numeric',
    'Sangen_Brush': 'Sangen_Ikuta/Sangen_Brush',
    'ShamisenBunka_Brush': 'Shamisen_Bunka/Shamisen_Brush',
}
BASIC = 'Common/Basic'

# Names whose drawing has another id: (font or None for the map's own, id, scale).
ALIASES = {
    'Lpar': [(BASIC, 'LPar', 1)], 'Rpar': [(BASIC, 'RPar', 1)],
    'Lpar_V': [(BASIC, 'LPar_V', 1)], 'Rpar_V': [(BASIC, 'RPar_V', 1)],
    'Kan': [(BASIC, 'Kan', 1)], 'Otsu': [(BASIC, 'Otsu', 1)], 'Bar': [(BASIC, 'Bar', 1)],
    'Repeat': [(None, 'RepeatQuarter', 1)], 'Tremolo': [(None, 'TremoloQuarter', 1)],
    'QuarterRestKinko': [(BASIC, 'RestKinko', 1)],
    'WholeRestTozan': [(None, 'RestWhole', 1)], 'HalfRestTozan': [(None, 'RestHalf', 1)],
    'WholeRestTozan_V': [(None, 'RestWhole_V', 1)], 'HalfRestTozan_V': [(None, 'RestHalf_V', 1)],
    'QuarterRestTozan': [(None, 'QuarterRest', 1)], '8thRestTozan': [(None, 'Rest8th', 1)],
    '16thRestTozan': [(None, 'Rest16th', 1)], '32thRestTozan': [(None, 'Rest32nd', 1)],
    '64thRestTozan': [(None, 'Rest64th', 1)],
    # The numeric fonts write this pitch with the flat seven's name only.
    '#6Dot2': [(None, 'b7Dot2', 1)],
    'SuriAgeSmall': [('Sangen_Ikuta/Sangen_Brush', 'SuriAge', 0.55)],
    'SuriSageSmall': [('Sangen_Ikuta/Sangen_Brush', 'SuriSage', 0.55)],
    'B-Sukui': [('Sangen_Ikuta/Sangen_Brush', 'Sukui', 1)], 'B-Hajiki': [(BASIC, 'Hajiki', 1)],
    'B-Suri': [(None, 'Suru', 1)],
    'B-Fing1': [(BASIC, 'Finger1', 1)], 'B-Fing2': [(BASIC, 'Finger2', 1)], 'B-Fing3': [(BASIC, 'Finger3', 1)],
}
# A Bunka position is drawn alike on every string.
for _position in ['0', '1', '2', '3', '#', '4', '5', '6', '7', '8', '9', 'b', '10', '11', '12', '13', '1#', '14',
                  '15']:
    ALIASES['B-' + _position] = [(None, '1-' + _position, 1)]


def circle(cx, cy, r):
    return f'M{cx - r} {cy}A{r} {r} 0 1 0 {cx + r} {cy}A{r} {r} 0 1 0 {cx - r} {cy}Z'


def bars(count, thickness, gap=6, length=40):
    return [f'M0 {i * gap}h{length}v{thickness}h-{length}Z' for i in range(count)]


def strokes(count):
    return [f'M{i * 6} 0h2.4v14h-2.4Z' for i in range(count)]


# Marks that no note font draws: SVG paths in SVG units.
DRAWN = {
    'Tie': ['M0 0Q20 14 40 0Q20 9 0 0Z'],
    'Dot1': [circle(3, 3, 3)],
    'Dot2': [circle(3, 3, 3), circle(13, 3, 3)],
    'Beam8': bars(1, 3), 'Beam16': bars(2, 3), 'Beam32': bars(3, 3), 'Beam64': bars(4, 3),
    'Beam128': bars(5, 3), 'Beam4Tozan': bars(1, 1.5), 'Beam8Tozan': bars(2, 1.5),
    'B-String1': strokes(1), 'B-String2': strokes(2), 'B-String3': strokes(3),
    'B-Line': bars(1, 2.5),
    'B-Utsu': ['M0 0h20l-10 16Z'],
    'UtsuSmall': ['M0 0h11l-5.5 9Z'],
}


class Drawing:
    """Filled SVG paths (d, transform) in SVG units, and their bounds."""

    def __init__(self, paths):
        self.paths = paths
        pen = BoundsPen(None)
        for d, transform in paths:
            parse_path(d, TransformPen(pen, transform))
        self.bounds = pen.bounds

    def transformed(self, transform):
        return Drawing([(d, mul(transform, t)) for d, t in self.paths])

    def turned(self):
        """Turned a quarter clockwise, for vertical writing."""
        return self.transformed((0, 1, -1, 0, 0, 0))


class SvgFont:
    def __init__(self, base):
        root = ET.parse(os.path.join(NOTEFONTS, base + '.svg')).getroot()
        self.ids = {e.get('id'): e for e in root.iter() if e.get('id')}
        self.glyphs = {e.get('id') for e in root if e.tag in (SVG + 'g', SVG + 'use') and e.get('id')}

    def drawing(self, gid, scale):
        if gid not in self.glyphs:
            return None
        outline = Outline()
        outline.add(self.ids[gid], IDENTITY, self.ids)
        if not outline.painted or not outline.paths:
            return None
        found = Drawing(outline.paths)
        if found.bounds is None:
            return None
        x0, y0, x1, y1 = found.bounds
        if max(x1 - x0, y1 - y0) > LARGEST:
            return None
        return found.transformed((scale, 0, 0, scale, 0, 0))


class Library:
    def __init__(self):
        self.fonts = {}

    def font(self, base):
        if base not in self.fonts:
            self.fonts[base] = SvgFont(base)
        return self.fonts[base]

    def drawing(self, name, own):
        """The drawing of a name of a map whose note font is `own`; None when there is none."""
        if name in DRAWN:
            return Drawing([(d, IDENTITY) for d in DRAWN[name]])
        for base, gid, scale in ALIASES.get(name, []) + [(None, name, 1), (BASIC, name, 1)]:
            found = self.font(base or own).drawing(gid, scale)
            if found:
                return found
        if name.endswith('_V'):
            plain = self.drawing(name[:-2], own)
            return plain.turned() if plain else None
        return None


def glyph(drawing):
    """The glyph and its advance: the drawing centred on MIDDLE, a side bearing either side."""
    x0, y0, x1, y1 = drawing.bounds
    k = UNITS_PER_SVG
    to_font = (k, 0, 0, -k, SIDE - x0 * k, MIDDLE + (y0 + y1) / 2 * k)
    return glyph_of_paths(drawing.paths, to_font), round((x1 - x0) * k) + 2 * SIDE


def lyric_maps(build_dir):
    tool = os.path.join(build_dir, 'kolvarine-lyricmaps')
    return json.loads(subprocess.run([tool], check=True, capture_output=True, text=True).stdout)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    library = Library()
    drawn = {}
    missing = []
    for entry in lyric_maps(sys.argv[1]):
        own = MAP_FONTS[entry['map']]
        for name, code in sorted(entry['rows'].items(), key=lambda row: row[1]):
            if code in drawn:
                continue
            found = library.drawing(name, own)
            if found:
                drawn[code] = glyph(found)
            else:
                missing.append(f"{entry['map']}: {name} U+{code:04X}")
    if missing:
        sys.exit('No drawing for:\n  ' + '\n  '.join(missing))
    write_font(drawn)
    print(f'{TARGET}: {len(drawn)} characters')


def write_font(drawn):
    names = {code: f'uni{code:04X}' for code in sorted(drawn)}
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(['.notdef', 'space'] + list(names.values()))
    fb.setupCharacterMap({0x20: 'space', **{code: name for code, name in names.items()}})
    glyphs = {'.notdef': TTGlyphPen(None).glyph(), 'space': TTGlyphPen(None).glyph()}
    glyphs.update({names[code]: drawn[code][0] for code in names})
    fb.setupGlyf(glyphs)
    glyf = fb.font['glyf']
    metrics = {'.notdef': (UNITS_PER_EM // 2, 0), 'space': (UNITS_PER_EM // 4, 0)}
    for code, name in names.items():
        glyf[name].recalcBounds(glyf)
        metrics[name] = (drawn[code][1], getattr(glyf[name], 'xMin', 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({'familyName': FAMILY, 'styleName': 'Regular', 'psName': FAMILY,
                       'uniqueFontIdentifier': FAMILY, 'fullName': FAMILY,
                       'copyright': 'Drawn by the Kolvarine project from its note fonts; see fonts/SOURCES.md',
                       'licenseDescription': 'SIL Open Font License, Version 1.1 (notefonts/LICENSES/OFL.txt)',
                       'version': 'Version 1.000'})
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, usWinAscent=ASCENT, usWinDescent=DESCENT,
                fsType=0, achVendID=VENDOR)
    fb.setupPost()
    fb.setupHead(unitsPerEm=UNITS_PER_EM, created=0, modified=0)
    fb.font.recalcTimestamp = False   # the same note fonts give the same bytes
    os.makedirs(os.path.dirname(TARGET), exist_ok=True)
    fb.save(TARGET)


if __name__ == '__main__':
    main()
