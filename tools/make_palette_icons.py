#!/usr/bin/python3
"""Renders the icons of the directive palette from our note fonts into images/.

    /usr/bin/python3 tools/make_palette_icons.py [OUTDIR]

Each icon is one glyph of notefonts/Common/Basic.svg, drawn through QSvgRenderer as the program
draws it, scaled to fit a square of SIZE pixels and centred on a transparent ground (the slides beside a
note dot that tells in from out, see NOTE_SIDE).  The two
white spaces have no visible glyph: they are drawn as a dotted box before or after a note
dot.  The program's build takes the committed PNGs; run this again after a change of the font.
Needs python3-pyqt6.qtsvg.
"""

import os
import sys

os.environ.setdefault('QT_QPA_PLATFORM', 'offscreen')

from PyQt6.QtCore import QPointF, QRectF, Qt  # noqa: E402
from PyQt6.QtGui import QColor, QGuiApplication, QImage, QPainter, QPen  # noqa: E402
from PyQt6.QtSvg import QSvgRenderer  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT = os.path.join(ROOT, 'notefonts', 'Common', 'Basic.svg')
SIZE = 48
MARGIN = 3

# Image base name (the palette's resource path) -> glyph id of Basic.svg.
GLYPHS = {
    'LPar': 'LPar', 'RPar': 'RPar', 'GrayLPar': 'GrayLPar', 'GrayRPar': 'GrayRPar',
    'RestKinko': 'RestKinko', 'Suru': 'Suru', 'KinkoRa': 'KinkoRa',
    'Scoop': 'Scoop', 'Fall': 'Fall', 'Doit': 'Doit', 'Plop': 'Plop',
    'SlideInBelow': 'SlideInBelow', 'SlideInAbove': 'SlideInAbove',
    'SlideOutUp': 'SlideOutUp', 'SlideOutDown': 'SlideOutDown',
    'SlideInBelowRough': 'SlideInBelowRough', 'SlideInAboveRough': 'SlideInAboveRough',
    'SlideOutUpRough': 'SlideOutUpRough', 'SlideOutDownRough': 'SlideOutDownRough',
    'Tilda': 'Tild', 'SuriTozan': 'SuriTozan', 'Effect_C': 'Effect_C',
    'Effect_Fall': 'Effect_Fall', 'Effect_Rise': 'Effect_Rise', 'Effect_S': 'Effect_S',
    'Effect_Sink': 'Effect_Sink', 'Ru': 'Ru', 'Bar': 'Bar', 'Kan_Paren': 'Kan_Paren',
    'Otsu_Paren': 'Otsu_Paren', 'Breath_Paren_V': 'Breath_Paren_V',
    'HoleNo_1': 'holeNo_1', 'HoleNo_2': 'holeNo_2', 'HoleNo_3': 'holeNo_3',
    'HoleNo_4': 'holeNo_4', 'HoleNo_5': 'holeNo_5',
    'BracketBegin': 'BracketBegin', 'BracketEnd': 'BracketEnd',
    'Kesu': 'Kesu', 'Tsukiiro': 'Tsukiiro', 'Sukui2': 'Sukui2', 'Yuri': 'Yuri', 'A': 'An',
    'ChirashiZume': 'ChirashiZume', 'ChirashiZumeReverse': 'ChirashiZumeReverse',
    'ChirashiZumeSeiha': 'ChirashiZumeSeiha', 'Waren': 'Waren', 'WarenReverse': 'WarenReverse',
    'Waren_Seiha': 'Waren_Seiha', 'ZooLeft': 'ZooLeft', 'ZooRight': 'ZooRight',
    'SuriZumeLeft': 'SuriZumeLeft', 'SuriZumeRight': 'SuriZumeRight',
    'Oshi': 'Oshi', 'Oshi2': 'Oshi2', 'Oshi3': 'Oshi3',
    'Seiha_Oshi': 'Seiha_Oshi', 'Seiha_Oshi2': 'Seiha_Oshi2', 'Seiha_Oshi3': 'Seiha_Oshi3',
    'SangenSuriAge': 'SuriAge', 'SangenSuriSage': 'SuriSage',
    'BunkaUtsu': 'Utsu', 'BunkaSukui': 'Sukui', 'BunkaHajiki': 'Hajiki', 'BunkaSuri': 'Suri',
    'BunkaFing1': 'Finger1', 'BunkaFing2': 'Finger2', 'BunkaFing3': 'Finger3',
    'Pizz': 'Pizz', 'Invisible': 'Invisible', 'transpose': 'Transpose', 'scale': 'Scale',
    'noPrev': 'NoPrev', 'Simile': 'Simile', 'LongRepeat1': 'LongRepeat1',
    'LongRepeat2': 'LongRepeat2', 'LongRepeat3': 'LongRepeat3', 'LongRepeat4': 'LongRepeat4',
    'LongRepeatAccel': 'LongRepeatAc', 'LongRepeatBeat1': 'LongRepeatBeat1',
    'LongRepeatBeat2': 'LongRepeatBeat2', 'StepUp': 'StepUp', 'StepDown': 'StepDown',
}

# Slides that the font draws alike (a slide in from below is a slide out upwards) are told
# apart by the note they lead into (a dot on the right) or out of (on the left).
NOTE_SIDE = {name: 'right' if name.startswith('SlideIn') else 'left'
             for name in GLYPHS if name.startswith('Slide')}
DOT_ROOM = 12

# Drawn by hand: the white space lies before (above, in the notation's vertical writing) or
# after the note.
WHITE_SPACES = {'WhiteSpaceBefore': True, 'WhiteSpaceAfter': False}


def glyph_icon(renderer, glyph, note=None):
    """The glyph alone, or beside a note dot on the `note` side ('left' or 'right')."""
    image = blank()
    bounds = renderer.boundsOnElement(glyph)
    if bounds.isEmpty():
        raise SystemExit(f'glyph {glyph} has no bounds')
    room = QRectF(MARGIN, MARGIN, SIZE - 2 * MARGIN, SIZE - 2 * MARGIN)
    if note == 'left':
        room.setLeft(room.left() + DOT_ROOM)
    elif note == 'right':
        room.setRight(room.right() - DOT_ROOM)
    scale = min(room.width() / bounds.width(), room.height() / bounds.height())
    w, h = bounds.width() * scale, bounds.height() * scale
    painter = QPainter(image)
    painter.setRenderHint(QPainter.RenderHint.Antialiasing)
    renderer.render(painter, glyph, QRectF(room.center().x() - w / 2, room.center().y() - h / 2, w, h))
    if note:
        painter.setPen(Qt.PenStyle.NoPen)
        painter.setBrush(QColor('#000000'))
        x = MARGIN + DOT_ROOM / 2 if note == 'left' else SIZE - MARGIN - DOT_ROOM / 2
        painter.drawEllipse(QPointF(x, SIZE / 2), 4.5, 4.5)
    painter.end()
    return image


def white_space_icon(before):
    image = blank()
    painter = QPainter(image)
    painter.setRenderHint(QPainter.RenderHint.Antialiasing)
    half = SIZE / 2
    box = QRectF(MARGIN + 4, MARGIN if before else half + 2, SIZE - 2 * MARGIN - 8, half - MARGIN - 2)
    painter.setPen(QPen(QColor('#000000'), 2, Qt.PenStyle.DotLine))
    painter.drawRect(box)
    painter.setPen(Qt.PenStyle.NoPen)
    painter.setBrush(QColor('#000000'))
    centre = QPointF(half, half + half / 2 if before else half / 2)
    painter.drawEllipse(centre, 6, 6)
    painter.end()
    return image


def blank():
    image = QImage(SIZE, SIZE, QImage.Format.Format_ARGB32)
    image.fill(Qt.GlobalColor.transparent)
    return image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'images')
    _app = QGuiApplication(sys.argv[:1])
    renderer = QSvgRenderer(FONT)
    if not renderer.isValid():
        raise SystemExit(f'cannot read {FONT}')
    os.makedirs(out, exist_ok=True)
    images = {name: glyph_icon(renderer, glyph, NOTE_SIDE.get(name)) for name, glyph in GLYPHS.items()}
    images.update({name: white_space_icon(before) for name, before in WHITE_SPACES.items()})
    for name, image in sorted(images.items()):
        if not image.save(os.path.join(out, name + '.png')):
            raise SystemExit(f'cannot write {name}.png')
    print(f'{len(images)} icons in {out}')


if __name__ == '__main__':
    main()
