#!/usr/bin/python3
"""Builds every note font under notefonts/ from outlines of free fonts packaged by Debian.

Run by a developer after changing the drawings (the build uses the committed SVGs):

    apt-get install python3-fonttools python3-pyqt6 fonts-kouzan-mouhitsu fonts-aoyagi-soseki \
        fonts-klee fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho \
        fonts-noto-cjk lilypond-fonts fonts-oradano-mincho-gsrr fonts-dejima-mincho fonts-kiloji
    /usr/bin/python3 tools/make_notefonts.py            # writes notefonts/**.svg, .ttf and .json
    /usr/bin/python3 tools/make_notefonts.py --truetype # only the .ttf and .json of the committed SVGs
    /usr/bin/python3 tools/notefont_sheet.py /tmp/sheets # contact sheets (needs python3-pyqt6.qtsvg)
    /usr/bin/python3 tools/notefont_proof.py /tmp/proof  # note names at print size, to read them

Before writing a font the generator checks what it can measure of how its names read
(tools/notefont_check.py) and refuses to write a font that fails.

The ids each file must hold come from tests/data/notefont-manifest.txt, the same list the
font test checks; the generator refuses to write a font that lacks one.
"""

import logging
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from notefont_core import (F, SPACE, STEP, IDENT, Glyph, FontFile, Source, fit, align, center_on, limit, stretch_to,  # noqa: E402
                           translate, scale, mul, shear, ROT_CW, MIRROR_X, MIRROR_Y, circle_ops,
                           ellipse_ops, disc, ring, rect_ops, poly, stroke, wave_points, curve_points,
                           path_bounds, text, ink_height)
import notefont_staff  # noqa: E402
import notefont_basic  # noqa: E402
from notefont_check import check_font, MARK_MIN  # noqa: E402
from notefont_ttf import write_truetype  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MANIFEST = os.path.join(ROOT, 'tests', 'data', 'notefont-manifest.txt')

TT = '/usr/share/fonts/truetype/'
OT = '/usr/share/fonts/opentype/noto/'
SOURCE_FILES = {
    'brush': (TT + 'kouzan-mouhitsu/kouzan-mouhitsu.ttf', 0),
    'gyosho': (TT + 'kouzan-mouhitsu/kouzan-mouhitsu-gyosho.ttf', 0),
    'soseki': (TT + 'aoyagi-soseki/aoyagi-soseki.ttf', 0),
    'klee': (TT + 'klee/KleeOne-SemiBold.ttf', 0),
    'klee_light': (TT + 'klee/KleeOne-Regular.ttf', 0),
    'gothic': (TT + 'bizud-gothic/BIZUDGothic-Regular.ttf', 0),
    'gothic_bold': (TT + 'bizud-gothic/BIZUDGothic-Bold.ttf', 0),
    'pgothic_bold': (TT + 'bizud-gothic/BIZUDPGothic-Bold.ttf', 0),
    'mincho': (TT + 'bizud-mincho/BIZUDMincho-Regular.ttf', 0),
    'serif': (OT + 'NotoSerifCJK-Regular.ttc', 0),
    'music': ('/usr/share/lilypond/2.24.1/fonts/otf/emmentaler-20.otf', 0),
    'oradano': (TT + 'oradano-mincho/OradanoGSRR.ttf', 0),
    'dejima': (TT + 'dejima-mincho/dejima-mincho-r227.ttf', 0),
    'kiloji_b': (TT + 'kiloji/kiloji_b.ttf', 0),
}
SOURCE_INFO = {  # key: (font, Debian package, licence, copyright line)
    'brush': ('KouzanMouhitsu (衡山毛筆フォント)', 'fonts-kouzan-mouhitsu', 'public domain',
              '青柳衡山 (Kouzan Aoyagi)'),
    'gyosho': ('KouzanMouhitsu Gyosho (衡山毛筆フォント行書)', 'fonts-kouzan-mouhitsu', 'public domain',
               '青柳衡山 (Kouzan Aoyagi)'),
    'soseki': ('AoyagiSoseki', 'fonts-aoyagi-soseki', 'public domain',
               '青柳衡山 (Kouzan Aoyagi), 青柳疎石 (Soseki Aoyagi)'),
    'klee': ('Klee One SemiBold', 'fonts-klee', 'SIL OFL 1.1',
             'Copyright 2020 The Klee Project Authors (https://github.com/fontworks-fonts/Klee)'),
    'klee_light': ('Klee One Regular', 'fonts-klee', 'SIL OFL 1.1',
                   'Copyright 2020 The Klee Project Authors (https://github.com/fontworks-fonts/Klee)'),
    'gothic': ('BIZ UDGothic Regular', 'fonts-morisawa-bizud-gothic', 'SIL OFL 1.1',
               'Copyright 2022 The BIZ UDGothic Project Authors '
               '(https://github.com/googlefonts/morisawa-biz-ud-gothic)'),
    'gothic_bold': ('BIZ UDGothic Bold', 'fonts-morisawa-bizud-gothic', 'SIL OFL 1.1',
                    'Copyright 2022 The BIZ UDGothic Project Authors '
                    '(https://github.com/googlefonts/morisawa-biz-ud-gothic)'),
    'pgothic_bold': ('BIZ UDPGothic Bold', 'fonts-morisawa-bizud-gothic', 'SIL OFL 1.1',
                     'Copyright 2022 The BIZ UDGothic Project Authors '
                     '(https://github.com/googlefonts/morisawa-biz-ud-gothic)'),
    'mincho': ('BIZ UDMincho Regular', 'fonts-morisawa-bizud-mincho', 'SIL OFL 1.1',
               'Copyright 2022 The BIZ UDMincho Project Authors '
               '(https://github.com/googlefonts/morisawa-biz-ud-mincho)'),
    'serif': ('Noto Serif CJK JP Regular', 'fonts-noto-cjk', 'SIL OFL 1.1',
              '© 2017-2022 Adobe (http://www.adobe.com/); '
              'Debian lists: Copyright 2010-2012, Google Corporation'),
    'music': ('Emmentaler-20 (LilyPond music font)', 'lilypond-fonts', 'SIL OFL 1.1',
              '© 1996–2017 The LilyPond authors (lilypond.org), with Reserved Font Names '
              '"Emmentaler" and "Feta"'),
    'oradano': ('Oradano Mincho GSRR (ORADANO明朝)', 'fonts-oradano-mincho-gsrr',
                'free licence of its author (use, redistribution and derived fonts allowed), see '
                'ORADANO-Mincho.txt', '2006-2017 内田明 (Akira Uchida)'),
    'dejima': ('Dejima Mincho r227 (出島明朝)', 'fonts-dejima-mincho', 'MIT, see MIT-Dejima.txt',
               'Copyright 2007-2010 Yoshiki Hayashi'),
    'kiloji_b': ('kiloji B (きろ字)', 'fonts-kiloji', 'BSD-3-Clause, see BSD-kiloji.txt',
                 'Copyright 2007 きろのの (kilo.sw@gmail.com)'),
}
_sources = {}
FALLBACK = {}
# the Meiji-era type draws 礼 in its old form 禮; the shakuhachi sign is 礼.  Soseki's ハ is a
# hairline hook beside a dab that is its own ヽ, and at a meri note's size it reads as that
# repeat sign: the Kouzan brush draws both strokes of ハ in full
BORROW = {'oradano': {'礼': 'dejima'}, 'soseki': {'ハ': 'brush'}}


def src(key):
    if key not in _sources:
        path, number = SOURCE_FILES[key]
        _sources[key] = Source(key, path, number)
        if key in FALLBACK:
            _sources[key].fallback = src(FALLBACK[key])
        for ch, other in BORROW.get(key, {}).items():
            _sources[key].borrow[ch] = src(other)
    return _sources[key]


def read_manifest(path=MANIFEST):
    groups, folders, empty = {}, [], set()
    current = None
    for line in open(path, encoding='utf-8'):
        line = line.strip()
        if not line or line.startswith('# ') or line == '#':
            continue
        word = line.split()[0]
        if word == 'group':
            current = line.split()[1]
            groups[current] = []
        elif word == 'folder':
            _, folder, _, rest = line.split(None, 3)
            fonts, grp = rest.split(':')
            folders.append((folder, fonts.split(), grp.split()))
            current = None
        elif word == 'empty':
            empty.add(tuple(line.split()[1:3]))
            current = None
        else:
            groups[current] += line.split()
    return groups, folders, empty


# ============================================================================================
# text helpers

# modifier signs beside a main sign are set in a clear face of about the main sign's weight:
# brush kanji shrunk to a tenth of a note run together, and thin Mincho strokes vanish in print
MARK_FACE = {'brush': 'gothic_bold', 'gyosho': 'gothic_bold', 'soseki': 'gothic_bold',
             'klee': 'klee', 'klee_light': 'klee', 'mincho': 'gothic', 'serif': 'gothic', 'gothic': 'gothic',
             'oradano': 'gothic_bold', 'dejima': 'gothic', 'kiloji_b': 'gothic_bold',
             'gothic_bold': 'gothic_bold', 'pgothic_bold': 'gothic_bold'}


class Style:
    """The pen of one font file: its outline source and the weights of its drawn lines."""

    def __init__(self, ff, key, weight=2.6, cap='butt', main=38.0, ref='国'):
        self.ff = ff
        self.key = key
        self.src = src(key)
        self.w = weight
        self.cap = cap
        # em size that makes the reference character `main` units tall
        self.em = 100 * main / ink_height(self.src, ref)

    def mark(self, s):
        """A modifier sign in the clear face that goes with this pen (scaled by the caller)."""
        return text(self.ff, src(MARK_FACE.get(self.key, 'gothic_bold')), s, 100)

    def ch(self, s, rel=1.0, attrs=None, m=IDENT):
        return text(self.ff, self.src, s, self.em * rel, m, attrs)

    def at(self, s, cx, cy, rel=1.0, attrs=None, max_w=33.0, max_h=43.0):
        return limit(center_on(self.ch(s, rel, attrs), cx, cy), max_w * rel, max_h * rel)

    def line(self, pts, w=None):
        return Glyph().path(stroke(pts, w or self.w, self.cap))

    def ring(self, cx, cy, r, w=None):
        return Glyph().path(ring(cx, cy, r, w or self.w))


def em_box(g=None):
    g = g or Glyph()
    return g.box(0, 0, F, F)


# ============================================================================================
# the ids of every style font

def add_common(ff, st, undefined=True, dot_r=3.0):
    music = src('music')
    comma = ff.comp(music, 'scripts.rcomma')
    breath = Glyph().use(comma, scale(0.8)).at_origin()
    ff.add('Breath', breath)
    ff.add('Breath_V', breath.rot_cw())
    ff.add('Dot', Glyph().path(disc(dot_r, dot_r, dot_r)))
    for name, n in (('Repeat8th', 1), ('RepeatQuarter', 1), ('RepeatHalf', 2), ('RepeatWhole', 4)):
        L = n * F
        w = st.w
        g = Glyph().path(rect_ops(0, -w / 2, L, w)).path(stroke([(1.5, -11), (8, -w / 2)], w * 1.2))
        g = stretch_to(g, L, 0)
        ff.add(name, g)
        ff.add(name + '_V', stretch_to(g.rot_cw(), L, 1))
    su = fit(st.ch('ス'), 3, 12, 27, 38)
    ff.add('Suru', su.box(0, 0, 30, F))
    for name, n, strokes in (('TremoloWhole', 3, 3), ('TremoloHalf', 2, 3), ('TremoloQuarter', 1, 3),
                             ('Tremolo1Half', 2, 1), ('Tremolo1Quarter', 1, 1)):
        L = n * F
        g = Glyph().box(0, 0, L, 30)
        for i in range(strokes):
            x = L / 2 + (i - (strokes - 1) / 2) * 9
            g.path(poly([(x - 7, 22), (x + 3, 6), (x + 7, 8), (x - 3, 24)]))
        ff.add(name, g)
        ff.add(name + '_V', g.rot_cw())
    gl = glissando(ff)
    ff.add('Glissando', gl)
    ff.add('Glissando_V', gl.rot_cw())
    if undefined:
        ff.add('Undefined', em_box(fit(st.ch('？'), 10, 5, 40, 45)))
    else:
        ff.add('Undefined', None)


def glissando(ff):
    g = text(ff, src('mincho'), 'gliss.', 26, m=shear(0.22))
    return fit(g, 0, 0, 40, 18).at_origin()


def rest_ring(st, r=10):
    return st.ring(F / 2, F / 2, r)


def ring_bar(st, length, r=8):
    """A rest ring followed by a line along the time axis, `length` long in all."""
    g = st.ring(r, 0, r)
    g.add(Glyph().path(rect_ops(2 * r - st.w / 2, -st.w / 2, length - 2 * r + st.w / 2, st.w)))
    return g.at_origin()


def hbar(st, length):
    return Glyph().path(rect_ops(0, 0, length, st.w))


def beamed_rest(st, n):
    g = em_box(st.ring(F / 2, 19, 9))
    for i in range(n):
        y = 31 + i * 3.2
        g.path(rect_ops(F / 2 - 10, y, 20, 2.0))
    return g


# ============================================================================================
# shakuhachi

KINKO = {
    'Re-Low': ('レ', '大乙', ''), 'ChiMeri-Low': ('チ', '大乙', 'メ'), 'Chi-Low': ('チ', '大乙', ''),
    'RiDaiMeri-Low': ('リ', '大乙', '大'), 'RiChuMeri-Low': ('リ', '大乙', '中'), 'RoDaiMeri': ('ロ', '', '大'),
    'RoMeri': ('ロ', '', 'メ'), 'Ro': ('ロ', '', ''), 'Nayashi': ('ナ', 'ヤ', 'シ'), 'RoMaru': ('ロ', '○', ''),
    'TsuMeri': ('ツ', '', 'メ'), 'TsuChuMeri': ('ツ', '', '中'), 'Tsu': ('ツ', '', ''),
    'ReDaiMeri': ('レ', '', '大'), 'ReDaiMeri2': ('礼', '', '大'), 'Ru': ('ル', '', ''),
    'ReMeri': ('レ', '', 'メ'), 'Re': ('レ', '', ''), 'ChiMeri': ('チ', '', 'メ'), 'U': ('ウ', '', ''),
    'Chi': ('チ', '', ''), 'RiMeri': ('リ', '', 'メ'), 'Ha': ('ハ', '', ''), 'Hara': ('ハ', '', 'ラ'),
    'ChiKari': ('チ', 'カ', ''), 'RiChuMeri': ('リ', '', '中'), 'Ri': ('リ', '', ''), 'Hi': ('ヒ', '', ''),
    'IMeri': ('イ', '', 'メ'), 'I': ('イ', '', ''), 'HiGo': ('ヒ', '五', ''), 'RoKari': ('ロ', 'カ', ''),
    'Ra': ('ラ', '', ''), 'No': ('ノ', '', ''), 'Nu': ('ヌ', '', ''), 'U-': ('ウ', 'ー', ''), 'To': ('ト', '', ''),
    'HiMeri': ('ヒ', '', 'メ'), 'USan': ('ウ', '三', ''), 'Na': ('ナ', '', ''), 'HiChuMeri': ('ヒ', '', '中'),
    'Fu': ('フ', '', ''), 'HiGoDaiMeri': ('ヒ', '五', '大'), 'Ni': ('二', '', ''), 'HiGoChuMeri': ('ヒ', '五', '中'),
    'HaSan': ('ハ', '三', ''), 'Ta': ('タ', '', ''), 'HaNi': ('ハ', '二', ''), 'Shi': ('シ', '', ''),
    'TsuDaiKan': ('ツ', '大甲', ''), 'ReMeriDaiKan': ('レ', '大甲', 'メ'), 'Te': ('テ', '', ''),
    'ReDaiKan': ('レ', '大甲', ''), 'ReDaiKan2': ('礼', '大甲', ''), 'ChiMeriDaiKan': ('チ', '大甲', 'メ'),
    'Ku': ('ク', '', ''), 'ChiDaiKan': ('チ', '大甲', ''), 'HiMeriDaiKan': ('ヒ', '大甲', 'メ'),
    'HiChuMeriDaiKan': ('ヒ', '大甲', '中'), 'HiDaiKan': ('ヒ', '大甲', ''),
}

TOZAN = {
    'Re-Low': ('レ', '大乙', ''), 'ChiMeri-Low': ('チ', '大乙', 'メ'), 'Chi-Low': ('チ', '大乙', ''),
    'HaDaiMeri-Low': ('ハ', '大乙', '大'), 'HaChuMeri-Low': ('ハ', '大乙', '中'), 'RoDaiMeri': ('ロ', '', '大'),
    'RoMeri': ('ロ', '', 'メ'), 'Ro': ('ロ', '', ''), 'Nayashi': ('ナ', 'ヤ', 'シ'), 'TsuMeri': ('ツ', '', 'メ'),
    'TsuChuMeri': ('ツ', '', '中'), 'Tsu': ('ツ', '', ''), 'ReDaiMeri': ('レ', '', '大'), 'Ru': ('ル', '', ''),
    'ReMeri': ('レ', '', 'メ'), 'Re': ('レ', '', ''), 'ChiMeri': ('チ', '', 'メ'), 'U': ('ウ', '', ''),
    'Chi': ('チ', '', ''), 'HaMeri': ('ハ', '', 'メ'), 'ChiKari': ('チ', 'カ', ''), 'HaChuMeri': ('ハ', '', '中'),
    'Ha': ('ハ', '', ''), 'Ra': ('ラ', '', ''), 'HiDaiMeri': ('ヒ', '', '大'), 'HiMeri': ('ヒ', '', 'メ'),
    'Ri': ('リ', '', ''), 'Hi': ('ヒ', '', ''), 'Rin': ('リ', '', 'ン'), 'Fu': ('フ', '', ''),
    'RoKari': ('ロ', 'カ', ''), 'I': ('イ', '', ''), 'I2': ('伊', '', ''), 'Pi': ('ピ', '', ''),
    'Ta': ('タ', '', ''), 'Shi': ('シ', '', ''), 'TsuDaiKan': ('ツ', '大甲', ''), 'ReMeriDaiKan': ('レ', '大甲', 'メ'),
    'ReDaiKan': ('レ', '大甲', ''), 'ChiMeriDaiKan': ('チ', '大甲', 'メ'), 'Ku': ('ク', '', ''),
    'ChiDaiKan': ('チ', '大甲', ''), 'HaMeriDaiKan': ('ハ', '大甲', 'メ'), 'HaChuMeriDaiKan': ('ハ', '大甲', '中'),
    'HaDaiKan': ('ハ', '大甲', ''),
}
TOZAN_SMALL = ['TsuMeri', 'ReMeri', 'ChiMeri', 'HaMeri', 'HiMeri', 'HiDaiMeri', 'ReDaiMeri', 'RoMeri']
CIRCLED = ['ChiMeri-Low', 'HaDaiMeri-Low', 'RoDaiMeri', 'RoMeri', 'TsuMeri', 'ReDaiMeri', 'ReMeri', 'ChiMeri',
           'HaMeri', 'HiMeri', 'HiDaiMeri', 'ReMeriDaiKan', 'ChiMeriDaiKan', 'HaMeriDaiKan']

MAIN_C = (18.5, F / 2)          # where the main sign of a name sits
MAIN_MAX = (29.0, 40.0)         # the largest ink of the main sign
COL = (35.5, 47.5)              # the column of modifier signs beside it
MARK = 12.5                     # height of a modifier sign's cell
SMALL_KANA_MIN = 15.0           # least ink height of a kana drawn small for meri


def small_sign(st, s, cy):
    """A modifier sign centred on height cy of the column, in the style's mark face."""
    if s == '○':
        return st.ring((COL[0] + COL[1]) / 2, cy, 5.6, st.w * 0.6)
    if s == 'ー':
        return Glyph().path(rect_ops(COL[0], cy - 1.3, COL[1] - COL[0], 2.6))
    return fit(st.mark(s), COL[0], cy - MARK / 2, COL[1], cy + MARK / 2)


def sign_column(st, top, bottom):
    """Modifier signs of a name: those of `top` from the top of the column down, `bottom` upwards."""
    marks = []
    for i, s in enumerate(top):
        marks.append((small_sign(st, s, 3 + MARK / 2 + i * (MARK + 1)), 0 if s in '○ー' else MARK_MIN))
    for i, s in enumerate(reversed(bottom)):
        marks.append((small_sign(st, s, F - 3 - MARK / 2 - i * (MARK + 1)), 0 if s in '○ー' else MARK_MIN))
    return marks


def kana_main(st, main, circled=0):
    cx, cy = MAIN_C
    if not circled:
        return st.at(main, cx, cy, 1.0, max_w=MAIN_MAX[0], max_h=MAIN_MAX[1])
    # meri in one ring, dai-meri in two: the outer ring keeps one size, as large as the place
    # left of the sign column allows
    cx -= 1.2
    g = st.at(main, cx, cy, 0.5 if circled == 1 else 0.42, max_w=MAIN_MAX[0], max_h=MAIN_MAX[1])
    g.add(st.ring(cx, cy, 15.8, st.w * 0.8))
    if circled == 2:
        g.add(st.ring(cx, cy, 12.4, st.w * 0.6))
    return g


def add_kana_name(ff, st, gid, main, top, bottom, circled=0):
    return ff.add_note(gid, kana_main(st, main, circled), sign_column(st, top, bottom))


def add_pair_name(ff, st, gid, a, b, vertical, modifier=''):
    """Two kana read as one name (コロ, カラ), with an optional modifier word under or beside them."""
    if vertical:
        x = F / 2 - (6 if modifier else 0)
        main = st.at(a, x, 13.5, 0.5).add(st.at(b, x, 36.2, 0.5))
        marks = sign_column(st, '', modifier)
    else:
        y = F / 2 - (7 if modifier else 0)
        main = st.at(a, 14, y, 0.55).add(st.at(b, 36, y, 0.55))
        marks = [(fit(st.mark(modifier), 8, 34.2, F - 8, 46.7), MARK_MIN)] if modifier else []
    ff.add_note(gid, main, marks)


def add_shakuhachi(ff, st, table, tozan_small=False, circled=False):
    ff.kana_names = True
    add_common(ff, st)
    # durations
    ff.add('QuarterRest', em_box(rest_ring(st)))
    wr = ring_bar(st, 70)
    ff.add('WholeRest', wr)
    ff.add('WholeRest_V', wr.rot_cw())
    qb = hbar(st, 36)
    ff.add('QuarterBar', qb)
    ff.add('QuarterBar_V', qb.rot_cw())
    for name, L in (('RestWhole', 190), ('RestHalf', 95)):
        g = ring_bar(st, L, 9)
        ff.add(name, g)
        ff.add(name + '_V', g.rot_cw())
    for i, name in enumerate(('Rest8th', 'Rest16th', 'Rest32nd', 'Rest64th', 'Rest128th')):
        ff.add(name, beamed_rest(st, i + 1))
    for name, L in (('Bar3Quarter', 150), ('BarQuarter', 28)):
        ff.add(name, hbar(st, L))
        ff.add(name + '_V', hbar(st, L).rot_cw())
    ff.add('DotWhite', Glyph().path(ring(5, 5, 5, 1.8)))
    ff.add('DotBlack', Glyph().path(disc(5, 5, 5)))
    ff.add('DotCircle', Glyph().path(ring(5, 5, 5, 1.1)).path(disc(5, 5, 1.8)))
    ff.add('DotTri', Glyph().path(poly([(5, 0), (10, 9), (0, 9)])))
    ff.add('Prev', em_box(fit(st.ch('ヽ'), 15, 10, 33, 40)))
    # names
    names = [n for n in table]
    for name in names:
        main, top, bottom = table[name]
        if tozan_small and name in TOZAN_SMALL:
            # a small kana; dai-meri, a step further down, takes one ring more than meri
            rings = ('Dai' in name) + (1 if circled else 0)
            g = st.ch(main, 0.65 if not rings else 0.5)
            b = g.ink_bounds()
            cx, cy = (b[0] + b[2]) / 2, (b[1] + b[3]) / 2
            if not rings and b[3] - b[1] < SMALL_KANA_MIN:
                # a low kana (ハ) drawn small keeps enough height for its thin strokes to print
                k = SMALL_KANA_MIN / (b[3] - b[1])
                g = g.transformed(mul(translate(cx, cy), mul(scale(k), translate(-cx, -cy))))
            for i in range(rings):
                g.add(st.ring(cx, cy, 12.5 + 3 * i, st.w * (0.7 - 0.2 * i)))
            ff.add_note(name, g.at_origin(), box=None, main_min=SMALL_KANA_MIN if not rings else 0)
            continue
        if circled and name in CIRCLED:
            add_kana_name(ff, st, name, main, top, '', 2 if 'DaiMeri' in name else 1)
            continue
        add_kana_name(ff, st, name, main, top, bottom)
    add_pair_name(ff, st, 'Koro', 'コ', 'ロ', False)
    add_pair_name(ff, st, 'Koro_V', 'コ', 'ロ', True)
    if table is TOZAN:
        for name, mod in (('Kara', ''), ('KaraMeri', 'メリ'), ('KaraChuMeri', '中メリ')):
            add_pair_name(ff, st, name, 'カ', 'ラ', False, mod)
            add_pair_name(ff, st, name + '_V', 'カ', 'ラ', True, mod)


# ============================================================================================
# koto

KOTO_STRINGS = [('1', '一'), ('2', '二'), ('3', '三'), ('4', '四'), ('5', '五'), ('6', '六'), ('7', '七'),
                ('8', '八'), ('9', '九'), ('10', '十'), ('11', '十一'), ('12', '十二'), ('13', '十三'),
                ('14', '十四'), ('15', '十五'), ('16', '十六'), ('17', '十七'), ('To', '斗'), ('I', '為'),
                ('Kin', '巾'), ('Rei', '零'), ('Ichi', '壱'), ('Ni', '弐'), ('San', '参'), ('Shi', '肆'),
                ('Go', '伍'), ('Roku', '陸'), ('Nana', '漆'), ('Otsu1', '乙一'), ('Otsu2', '乙二'),
                ('Otsu3', '乙三'), ('Otsu4', '乙四'), ('Kan1', '甲一'), ('Kan2', '甲二')]
PRESS_IKUTA = {'+': 'ヤ', '++': 'オ', '+++': '強'}
PRESS_SEIHA = {'+': '弱', '++': '押', '+++': '強押'}
KOTO_MAIN = (18.0, F / 2)       # the string sign
KOTO_MAX = (29.0, 42.0)
PRESS_COL = (35.5, 47.5)        # the press signs beside it, from the bottom up


def stacked(ff, source, s, attrs=None):
    """Characters of s one above the other in their em cells, as a column of vertical writing."""
    g = Glyph()
    for i, ch in enumerate(s):
        g.add(text(ff, source, ch, 100, attrs=attrs).moved(0, i * 94))
    return g


def koto_sign(st, s, attrs=None):
    cx, cy = KOTO_MAIN
    if len(s) == 1:
        return st.at(s, cx, cy, 1.0, attrs, max_w=KOTO_MAX[0], max_h=KOTO_MAX[1])
    # two signs (十一, 乙一, 甲一) one above the other: side by side they shrink to a thin cross
    g = stacked(st.ff, st.src, s, attrs)
    w, h = KOTO_MAX
    return fit(g, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)


def press(st, marks, key):
    s = marks[key]
    out = []
    for i, ch in enumerate(reversed(s)):
        cy = F - 3 - MARK / 2 - i * (MARK + 1)
        out.append((fit(st.mark(ch), PRESS_COL[0], cy - MARK / 2, PRESS_COL[1], cy + MARK / 2), MARK_MIN))
    return out


def add_koto(ff, st, seiha_signs, seiha_folder):
    add_common(ff, st)
    marks = PRESS_SEIHA if seiha_signs else PRESS_IKUTA
    signs = list(KOTO_STRINGS)
    if seiha_folder:
        signs.append(('KinWhite', '巾'))
    for name, s in signs:
        attrs = {'fill': 'none', 'stroke': '#000', 'stroke-width': '3'} if name == 'KinWhite' else None
        base = koto_sign(st, s, attrs)
        ff.add_note(name, base)
        for k in ('+', '++', '+++'):
            ff.add_note(name + k, base, press(st, marks, k))
    ff.add('Sukui', em_box(st.at('ス', F / 2, F / 2)))
    for k in ('+', '++', '+++'):
        # a two-sign press (強押) stands as a column, as large as the one-sign ones
        ff.add_note('Osu' + k, fit(stacked(ff, st.src, marks[k]), 8, 3, F - 8, F - 3)
                    if len(marks[k]) > 1 else fit(st.ch(marks[k]), 10.5, 10.5, F - 10.5, F - 10.5), pitch=False)
    ff.add('Hanasu', em_box(st.at('放', F / 2, F / 2)))
    ff.add('X', em_box(st.line([(12, 12), (F - 12, F - 12)]).add(st.line([(F - 12, 12), (12, F - 12)]))))
    ff.add('Prev', em_box(fit(st.ch('ヽ'), 15, 10, 33, 40)))
    add_time_frame_rests(ff, st, with64=True)
    qb = hbar(st, 36)
    ff.add('QuarterBar', qb)
    ff.add('QuarterBar_V', qb.rot_cw())
    for n in ('2', '3'):
        g = st.line([(6, 18), (18, 32)]).add(st.line([(18, 18), (6, 32)]))
        g.add(fit(text(ff, src('gothic'), n, 40), 21, 12, 40, 38))
        ff.add(n + 'x', em_box(g))
    ff.add('Scale', notefont_basic.scale_marker(ff))
    ff.add('NoPrev', notefont_basic.noprev_marker(ff))
    if seiha_folder:
        # in a chord led by an after-press bar every name takes its vertical form; koto signs
        # read the same both ways
        names = [n + k for n, _ in signs for k in ('', '+', '++', '+++')]
        for gid in names + ['Sukui', 'Osu+', 'Osu++', 'Osu+++', 'Hanasu', 'X', 'Prev', 'Undefined']:
            ff.alias(gid + '_V', gid)
        for k in ('+', '++', '+++'):
            sign = fit(st.ch(marks[k]), 3, 10, 22, 40)
            h = em_box(sign.copy()).add(Glyph().path(rect_ops(25, F / 2 - st.w / 2, 22, st.w)))
            ff.add('BarOsu' + k, h)
            v = em_box(fit(st.ch(marks[k]), 10, 3, 40, 22)).add(
                Glyph().path(rect_ops(F / 2 - st.w / 2, 25, st.w, 22)))
            ff.add('BarOsu' + k + '_V', v)


def add_time_frame_rests(ff, st, with64):
    ff.add('QuarterRest', em_box(rest_ring(st)))
    for i, name in enumerate(('8thRest', '16thRest', '32ndRest', '64thRest')):
        ff.add(name, beamed_rest(st, i + 1))
    wr = ring_bar(st, 70)
    ff.add('WholeRest', wr)
    ff.add('WholeRest_V', wr.rot_cw())
    lengths = [('QuarterExtension', 36), ('8thExtension', 24), ('16thExtension', 14), ('32ndExtension', 8)]
    if with64:
        lengths.append(('64thExtension', 5))
    for name, L in lengths:
        ff.add(name, hbar(st, L))


# ============================================================================================
# sangen (Ikuta school)

SANGEN_LABELS = ['1', '2', '3', '4', '4#', '5', '6', '7', '8', '8#', '9', '10', '11', '12', '13', '14', '14#',
                 '15', '16', '17', '18', '18#', '19', '20', '21', '22', '23', '24', '24#', '25', '26', '27',
                 '28', '28#', '29']
STRING_STROKES = {'1': [1.0], '2': [0.8, 1.0], '3': [0.8, 0.7, 1.0]}  # stroke lengths of 一, 二, 三


def sharp_sign(h, w=None, t=1.4):
    """A drawn ♯, h tall, top-left at the origin."""
    w = w or h * 0.55
    g = Glyph()
    g.path(rect_ops(w * 0.3 - t / 2, 0, t, h)).path(rect_ops(w * 0.7 - t / 2, -h * 0.06, t, h))
    g.path(poly([(0, h * 0.36), (w, h * 0.26), (w, h * 0.26 + t * 1.6), (0, h * 0.36 + t * 1.6)]))
    g.path(poly([(0, h * 0.68), (w, h * 0.58), (w, h * 0.58 + t * 1.6), (0, h * 0.68 + t * 1.6)]))
    return g.at_origin()


def flat_sign(ff, h):
    g = Glyph().use(ff.comp(src('music'), 'accidentals.flat'), scale(0.05))
    return fit(g, 0, 0, h, h)


def label_glyph(st, label, digit_h, gap=None):
    """Digits of a label set ink to ink (the advance widths of brush numerals split "10" into
    "1 0"), with the sharp of a half position after them."""
    k = digit_h / ink_height(st.src, '8')
    gap = digit_h * 0.07 if gap is None else gap
    g = Glyph()
    right = None
    for ch in label.rstrip('#'):
        d = text(st.ff, st.src, ch, 100).transformed(scale(k))
        b = d.ink_bounds()
        d = d.moved((0 if right is None else right + gap) - b[0], 0)
        right = d.ink_bounds()[2]
        g.add(d)
    if label.endswith('#'):
        b = g.ink_bounds()
        g.add(sharp_sign(digit_h * 0.55).moved(b[2] + 1.8, b[1] - 1))
    return g


# The string sign stands in a column left of the label, from the cell's top down to the label's
# middle, as tall as the label; ハ/ス stand above the label.
SANGEN_SIGN = (1.5, 1.5, 15.5, 31.5)
SANGEN_LABEL = (21.0, 16.0, 47.5, 47.5)
SANGEN_MARKS = [(21.0, 1.5, 33.0, 13.5), (34.5, 1.5, 46.5, 13.5)]  # ハ/ス, left to right
STRING_SIGN_MIN = 30.0   # units: the height of 三, the tallest string sign
STRING_STROKE_MIN = 13.0  # units: the length of a string sign's longest stroke
STRING_STROKE_T = 3.0     # units: the thickness of a string sign's stroke, about the label's
LABEL_MIN = 30.0     # units: the position label's height, 3 mm at the default note size


def tall_enough(g, least):
    """g scaled up until its ink stands `least` units tall (a brush 1 stands shorter than the 8
    that sets the digit size)."""
    b = g.ink_bounds()
    return g if b[3] - b[1] >= least else g.transformed(scale(least / (b[3] - b[1])))


def string_sign(st, s):
    """一, 二 or 三 as strokes of the clear face's 一, counted from the column's top at the one
    pitch that makes 三 fill the column: the strokes lie far enough apart to be counted at print
    size, 一 stands above the label like a superscript (never a minus sign, nor the stroke that
    turns "1" into "7") and 二 ends at the label's top."""
    x0, y0, x1, y1 = SANGEN_SIGN
    stroke = st.mark('一')
    b = stroke.ink_bounds()
    pitch = (y1 - y0 - STRING_STROKE_T) / 2
    g = Glyph()
    for i, length in enumerate(STRING_STROKES[s]):
        part = stroke.transformed(scale(length * (x1 - x0) / (b[2] - b[0]), STRING_STROKE_T / (b[3] - b[1])))
        top = y0 + i * pitch
        g.add(align(part, x0, top, x1, top + STRING_STROKE_T, 'c', 't'))
    g.string_sign = STRING_SIGN_MIN
    return g


def add_sangen(ff, st, proportional):
    add_common(ff, st)
    x0, y0, x1, y1 = SANGEN_LABEL
    for s in ('3', '2', '1'):
        labels = SANGEN_LABELS if s == '3' else SANGEN_LABELS[:23]
        sign = (string_sign(st, s), STRING_STROKE_MIN)
        for label in labels:
            lab = tall_enough(label_glyph(st, label, y1 - y0), LABEL_MIN)
            b = lab.ink_bounds()
            if b[2] - b[0] > x1 - x0:
                lab = lab.transformed(scale((x1 - x0) / (b[2] - b[0]), 1))
            lab = align(lab, x0, y0, x0 if proportional else x1, y1, 'l' if proportional else 'c', 'c')
            right = lab.ink_bounds()[2]
            for suffix, marks in (('', ''), ('-Hajiki', 'ハ'), ('-Sukui', 'ス'), ('-Hajiki-Sukui', 'ハス')):
                ms = [sign] + [(fit(st.mark(ch), *SANGEN_MARKS[i]), MARK_MIN) for i, ch in enumerate(marks)]
                edge = max([right] + [m.ink_bounds()[2] for m, _ in ms[1:]])
                box = (0, 0, edge + 3, F) if proportional else (0, 0, F, F)
                ff.add_note(f'{s}-{label}{suffix}', lab, ms, box=box, main_min=LABEL_MIN)
    add_sangen_techniques(ff, st, ['SuriAge', 'SuriSage', 'SuriSageAge'])
    add_time_frame_rests(ff, st, with64=False)
    for suffix in ('-Hajiki', '-Sukui', '-Hajiki-Sukui'):
        ff.alias('Undefined' + suffix, 'Undefined')


def add_sangen_techniques(ff, st, suris):
    ff.add('Hajiki', em_box(st.at('ハ', F / 2, F / 2)))
    ff.add('Sukui', em_box(st.at('ス', F / 2, F / 2)))
    for name in suris:
        g = em_box(fit(st.ch('スリ'), 10, 3, 40, 17))
        if name == 'SuriAge':
            g.add(st.line([(12, 44), (38, 22)]))
        elif name == 'SuriSage':
            g.add(st.line([(12, 22), (38, 44)]))
        else:
            g.add(st.line([(8, 22), (F / 2, 44), (F - 8, 22)]))
        ff.add(name, g)
    ff.add('Prev', em_box(fit(st.ch('ヽ'), 15, 10, 33, 40)))


# ============================================================================================
# numbered notations: Yamada sangen, shinobue, Traverso, Bunka

def dot_row(n, cx, cy, r=2.4, gap=6.5, vertical=False):
    g = Glyph()
    for i in range(n):
        off = (i - (n - 1) / 2) * gap
        g.path(disc(cx, cy + off, r) if vertical else disc(cx + off, cy, r))
    g.octave_dots = True
    return g


DOT_GAP = 0.6   # beyond the dot's own width, between an octave dot and its sign
YAMADA_DOT_R = 2.0


def dots_above(n, main, cx, cy, r=2.4, **kw):
    """An octave dot row at height cy, raised where the sign reaches within a dot's width of it."""
    top = main.ink_bounds()[1]
    extent = (n - 1) * kw.get('gap', 6.5) / 2 if kw.get('vertical') else 0
    return dot_row(n, cx, max(r + 0.3 + extent, min(cy, top - 3 * r - DOT_GAP - extent)), r, **kw)


def dots_below(n, main, cx, cy, r=2.4, **kw):
    """An octave dot row at height cy, lowered where the sign reaches within a dot's width of it."""
    bottom = main.ink_bounds()[3]
    extent = (n - 1) * kw.get('gap', 6.5) / 2 if kw.get('vertical') else 0
    return dot_row(n, cx, min(F - r - 0.3 - extent, max(cy, bottom + 3 * r + DOT_GAP + extent)), r, **kw)


def add_yamada(ff, st):
    add_common(ff, st)
    degrees = ['.5', '.5#', '.6', '.7b', '.7', '1', '1#', '2', '2#', '3', '4', '4#', '5', '5#', '6', '7b', '7']
    degrees += [d + '.' for d in degrees[5:]] + [d + ':' for d in degrees[5:]]
    # the digit stands as tall as a sangen position label; the octave dots, a little smaller than
    # elsewhere, still keep their own width clear of it inside the note's cell
    cx = 20.0
    r = YAMADA_DOT_R
    for d in degrees:
        core = d.lstrip('.').rstrip('.:')
        digit, acc = core[0], core[1:]
        main = center_on(tall_enough(label_glyph(st, digit, LABEL_MIN), LABEL_MIN), cx, F / 2)
        marks = []
        if acc == '#':
            marks.append(align(sharp_sign(11), 29.5, 8, 36, 8, 'l', 't'))
        elif acc == 'b':
            marks.append(align(flat_sign(ff, 12), 29.5, 7, 36, 7, 'l', 't'))
        if d.startswith('.'):
            marks.append(dots_below(1, main, cx, 43, r))
        if d.endswith(':'):
            marks.append(dots_above(2, main, cx, 5.5, r))
        elif d.endswith('.') and not d.startswith('.'):
            marks.append(dots_above(1, main, cx, 5.5, r))
        for suffix, techs in (('', ''), ('-Hajiki', 'ハ'), ('-Sukui', 'ス'), ('-Hajiki-Sukui', 'ハス')):
            ms = list(marks)
            for i, ch in enumerate(techs):
                y0 = 21.5 + i * 12.7
                ms.append((fit(st.mark(ch), 36, y0, 48, y0 + 12.2), MARK_MIN))
            ff.add_note(d + suffix, main, ms, main_min=LABEL_MIN)
    add_sangen_techniques(ff, st, ['SuriAge', 'SuriSage'])
    ff.add('QuarterRest', em_box(rest_ring(st)))
    wr = ring_bar(st, 70)
    ff.add('WholeRest', wr)
    ff.add('WholeRest_V', wr.rot_cw())
    qb = hbar(st, 36)
    ff.add('QuarterBar', qb)
    ff.add('QuarterBar_V', qb.rot_cw())
    for suffix in ('-Hajiki', '-Sukui', '-Hajiki-Sukui'):
        ff.alias('Undefined' + suffix, 'Undefined')


def add_bunka(ff, st):
    add_common(ff, st)
    labels = ['0', '1', '2', '3', '#', '4', '5', '6', '7', '8', '9', 'b', '10', '11', '12', '13', '1#', '14',
              '15', '16', '17', '18', '19']
    for label in labels:
        if label == '#':
            g = center_on(sharp_sign(30, 17, 2.6), F / 2, F / 2)
        elif label == 'b':
            g = center_on(flat_sign(ff, 32), F / 2, F / 2)
        else:
            g = label_glyph(st, label, 34)
            b = g.ink_bounds()
            if b[2] - b[0] > 42:
                g = g.transformed(scale(42 / (b[2] - b[0]), 1))
            g = center_on(g, F / 2, F / 2)
        ff.add_note('1-' + label, g)
        ff.alias('2-' + label, '1-' + label)
        ff.alias('3-' + label, '1-' + label)
    ff.add('QuarterRest', em_box(rest_ring(st)))
    wr = ring_bar(st, 70)
    ff.add('WholeRest', wr)
    ff.add('WholeRest_V', wr.rot_cw())
    qb = hbar(st, 36)
    ff.add('QuarterBar', qb)
    ff.add('QuarterBar_V', qb.rot_cw())


FUE_NAMES = ['Dot5', 'Dot#5', 'Dotb6', 'Dot6', 'Dotb7', 'Dot#6', 'Dot0', 'Dot7', '1', '#1', 'b2', '2', 'b3', '#2',
             '3', '4', '#4', 'b5', '5', '#5', 'b6', '6', 'b7', '#6', '0', '7', '7Maru', '1Dot', '1-Dot', '#1Dot',
             'b2Dot', '2Dot', 'b3Dot', '#2Dot', '3Dot', '4Dot', '#4Dot', 'b5Dot', '5Dot', '#5Dot', 'b6Dot', '6Dot',
             'b7Dot', '#6Dot', '7Dot', '7DotMaru', '1Dot2', '1-Dot2', '8', 'b2Dot2', '#1Dot2', '2Dot2', 'b3Dot2',
             '#2Dot2', '3Dot2', '4Dot2', 'b5Dot2', '#4Dot2', '5Dot2', '#5Dot2', 'b6Dot2', '6Dot2', 'b7Dot2',
             '7Dot2']
KANJI_DIGITS = {'0': '〇', '1': '一', '2': '二', '3': '三', '4': '四', '5': '五', '6': '六', '7': '七', '8': '八'}
FUE_C = (29.0, 25.5)


def add_degree(ff, st, name, kanji):
    """Numbered-notation degree: [Dot][#|b]digit[Maru][-][Dot|Dot2]."""
    low = name.startswith('Dot')
    core = name[3:] if low else name
    acc = core[0] if core[0] in '#b' else ''
    core = core[len(acc):]
    digit = core[0]
    rest = core[1:]
    maru = rest.endswith('Maru')
    rest = rest.replace('Maru', '')
    dash = rest.startswith('-')
    rest = rest.lstrip('-')
    high = 2 if rest == 'Dot2' else 1 if rest == 'Dot' else 0
    cx, cy = FUE_C
    if kanji:
        # no taller than 28 units, so that 〇 and 六 leave an octave dot its own width of room
        main = st.at(KANJI_DIGITS[digit], cx, cy, 0.82, max_w=30.0 / 0.82, max_h=28.0 / 0.82)
    else:
        main = center_on(label_glyph(st, digit, 27), cx, cy)
    if maru:
        main = main.transformed(mul(translate(cx, cy), mul(scale(0.7), translate(-cx, -cy))))
        main.add(st.ring(cx, cy, 14.5, st.w * 0.7))
    marks = []
    if acc == '#':
        marks.append(align(sharp_sign(14), 2.5, 11, 11, 11, 'l', 't'))
    elif acc == 'b':
        marks.append(align(flat_sign(ff, 15), 2.5, 10, 11, 10, 'l', 't'))
    if dash:
        # raised above the middle line: level with it, the dash and 一 ran into one long bar
        marks.append(Glyph().path(rect_ops(3, cy - 9, 6.5, 2.6)))
    if low:
        marks.append(dots_below(1, main, cx, 45))
    if high:
        marks.append(dots_above(high, main, cx, 4.6))
    ff.add_note(name, main, marks)


def add_shinobue(ff, st, kanji):
    add_common(ff, st)
    for name in FUE_NAMES:
        add_degree(ff, st, name, kanji)
    for name in FUE_NAMES:
        ff.alias(name + '_V', name)
    add_fue_rests(ff, st)


def add_fue_rests(ff, st):
    ff.add('QuarterRest', st.ring(0, 0, 8).at_origin())
    ff.alias('QuarterRest_V', 'QuarterRest')
    wr = ring_bar(st, 56, 7)
    ff.add('WholeRest', wr)
    ff.add('WholeRest_V', wr.rot_cw())
    qb = Glyph().path(rect_ops(0, 0, 36, 2.4))
    ff.add('QuarterBar', qb)
    ff.add('QuarterBar_V', qb.rot_cw())


def add_traverso(ff, st):
    add_common(ff, st)
    names = ['1', '#1', 'b2', '2', '#2', 'b3', '3', '4', '#4', 'b5', '5', '#5', 'b6', '6', 'b7', '7']
    names += [n + 'Dot' for n in names] + [n + 'Dot2' for n in names[:8]]
    for name in names:
        add_degree(ff, st, name, False)
    add_fue_rests(ff, st)


# ============================================================================================
# do-re-mi and percussion

SYLLABLES = {'Do': 'ド', 'Re': 'レ', 'Mi': 'ミ', 'Fa': 'ファ', 'So': 'ソ', 'La': 'ラ', 'Si': 'シ'}


def add_doremi(ff, st, katakana):
    ff.kana_names = katakana
    add_common(ff, st)
    names = []
    order = ['Do', '#Do', 'bRe', 'Re', '#Re', 'bMi', 'Mi', 'Fa', '#Fa', 'bSo', 'So', '#So', 'bLa', 'La', '#La',
             'bSi', 'Si']
    for o in range(1, 8):
        names += [n + str(o) for n in order]
    names += [f'#Mi{o}' for o in range(1, 8)] + [f'bFa{o}' for o in range(1, 8)]
    names += [f'#Si{o}' for o in range(0, 7)] + [f'bDo{o}' for o in range(2, 9)]
    # the syllable keeps the middle of the box; octave dots sit in their own bands above and
    # below it, well apart, so that a dotted kana never reads as a voiced one (ゾ, ジ, ヴ)
    cx, cy = 28.5, F / 2
    syl_h = 20.0 if katakana else 26.0
    syl_cache = {}
    for syl, kana in SYLLABLES.items():
        if katakana:
            g = text(ff, st.src, kana[0], 100)
            if len(kana) > 1:
                b = g.ink_bounds()
                a = text(ff, st.src, kana[1], 100)
                g = g.add(a.moved(b[2] - a.ink_bounds()[0] + 0.5, 0))
            g = g.transformed(scale(syl_h / ink_height(st.src, 'ロ')))
        else:
            g = text(ff, st.src, syl, 100)
            g = g.transformed(scale(syl_h / ink_height(st.src, 'D')))
        b = g.ink_bounds()
        if b[2] - b[0] > 33:
            g = g.transformed(scale(33 / (b[2] - b[0]), 1))
        g = limit(center_on(g, cx, cy), 33, syl_h + 2)
        syl_cache[syl] = g
        ff.add_note(syl, g, pitch=False)
    for name in names:
        acc = name[0] if name[0] in '#b' else ''
        syl = name[len(acc):-1]
        octave = int(name[-1])
        main = syl_cache[syl]
        marks = []
        if acc == '#':
            marks.append(align(sharp_sign(14), 3, cy - 7, 11, cy - 7, 'l', 't'))
        elif acc == 'b':
            marks.append(align(flat_sign(ff, 15), 3, cy - 8, 11, cy - 8, 'l', 't'))
        mb = main.ink_bounds()
        dx = (mb[0] + mb[2]) / 2
        # two dots of a kana stand one above the other: side by side above it they are its dakuten
        n = abs(octave - 4)
        stack = dict(r=2.0, gap=5.2, vertical=True) if katakana and n == 2 else dict(r=2.1, gap=6.6)
        if octave > 4:
            marks.append(dots_above(n, main, dx, 4.3, **stack))
        elif octave < 4:
            marks.append(dots_below(n, main, dx, F - 4.3, **stack))
        ff.add_note(name, main, marks)
    ff.add('QuarterRest', em_box(rest_ring(st)))
    wr = ring_bar(st, 70)
    ff.add('WholeRest', wr)
    ff.add('WholeRest_V', wr.rot_cw())
    qb = hbar(st, 36)
    ff.add('QuarterBar', qb)
    ff.add('QuarterBar_V', qb.rot_cw())


def add_percussion(ff, st):
    add_common(ff, st, undefined=False)
    c = F / 2
    ff.add('QuarterBeatV1', em_box(Glyph().path(disc(c, c, 11))))
    ff.add('QuarterBeatV2', em_box(st.ring(c, c, 11)))
    ff.add('QuarterBeatV3', em_box(st.line([(c - 10, c - 10), (c + 10, c + 10)]).add(
        st.line([(c + 10, c - 10), (c - 10, c + 10)]))))
    tri = [(c, c - 12), (c + 12, c + 9), (c - 12, c + 9)]
    ff.add('QuarterBeatV4', em_box(Glyph().path(poly(tri) + poly([(c, c - 6.5), (c - 7.3, c + 6.2),
                                                                      (c + 7.3, c + 6.2)]))))
    ff.alias('QuarterBeat', 'QuarterBeatV1')
    ff.add('QuarterRest', em_box(Glyph().path(rect_ops(c - 9, c - 9, 18, 18) + rect_ops(c - 7, c + 7, 14, -14))))
    wr = ring_bar(st, 70)
    ff.add('WholeRest', wr)
    ff.add('WholeRest_V', wr.rot_cw())
    qb = hbar(st, 36)
    ff.add('QuarterBar', qb)
    ff.add('QuarterBar_V', qb.rot_cw())


# ============================================================================================
# the font files: folder, name, source key, line weight, builder

def build_all():
    notefont_basic._src = src
    fonts = []

    def make(folder, name, key, weight, builder, main=38.0, cap='butt', ref='国'):
        ff = FontFile(folder, name)
        st = Style(ff, key, weight, cap, main, ref)
        ff.main_source = key
        builder(ff, st)
        fonts.append(ff)

    # five visibly different hands: brush kaisho, the heavy Meiji-era type of old printed scores,
    # a modern Mincho, an antique Mincho and a bold pen hand
    kinko_looks = {'Brush': ('brush', 3.2), 'Trad': ('oradano', 3.2), 'Miyata': ('mincho', 2.2),
                   'Miyata_Classic': ('dejima', 2.6), 'Semi_Trad': ('kiloji_b', 2.8)}
    for folder, prefix in (('Shakuhachi_Kinko_Simple', 'Kinko_Simple_'), ('Shakuhachi_Kinko', 'Kinko_')):
        for look, (key, w) in kinko_looks.items():
            name = ('Kinko_' if look in ('Miyata_Classic', 'Semi_Trad') else prefix) + look
            # the Meiji type sets its kana small in the em: size them by a kana instead
            ref = ('ロ', 25.0) if key == 'oradano' else ('国', 38.0)
            make(folder, name, key, w, lambda ff, st: add_shakuhachi(ff, st, KINKO), main=ref[1], ref=ref[0])
    for folder, small in (('Shakuhachi_Tozan_Simple', False), ('Shakuhachi_Tozan', True)):
        make(folder, 'Tozan_Brush', 'soseki', 3.2,
             lambda ff, st, s=small: add_shakuhachi(ff, st, TOZAN, s))
        make(folder, 'Tozan_FeltPen', 'klee', 2.8,
             lambda ff, st, s=small: add_shakuhachi(ff, st, TOZAN, s), cap='round')
        make(folder, 'Tozan_FeltPen_Circled', 'klee_light', 2.6,
             lambda ff, st, s=small: add_shakuhachi(ff, st, TOZAN, s, circled=True), cap='round')
    make('Shinobue', 'Shinobue_Fukuhara', 'brush', 3.0, lambda ff, st: add_shinobue(ff, st, True))
    make('Shinobue', 'Shinobue_Kanji', 'mincho', 2.2, lambda ff, st: add_shinobue(ff, st, True))
    make('Shinobue', 'Shinobue_Numeric', 'gothic', 2.4, lambda ff, st: add_shinobue(ff, st, False))
    for folder, seiha in (('Koto_Ikuta', False), ('Koto_Seiha', True)):
        make(folder, 'Koto_Brush', 'brush', 3.2, lambda ff, st, s=seiha: add_koto(ff, st, False, s), main=40)
        make(folder, 'Koto_Brush_Callig', 'gyosho', 3.0, lambda ff, st, s=seiha: add_koto(ff, st, False, s),
             main=40)
    make('Koto_Seiha', 'Koto_Brush_Seiha', 'brush', 3.2, lambda ff, st: add_koto(ff, st, True, True), main=40)
    make('Koto_Seiha', 'Koto_Brush_Callig_Seiha', 'gyosho', 3.0, lambda ff, st: add_koto(ff, st, True, True),
         main=40)
    make('Sangen_Ikuta', 'Sangen_Bold', 'gothic_bold', 3.0, lambda ff, st: add_sangen(ff, st, False))
    make('Sangen_Ikuta', 'Sangen_Bold_Proportional', 'pgothic_bold', 3.0, lambda ff, st: add_sangen(ff, st, True))
    make('Sangen_Ikuta', 'Sangen_Brush', 'brush', 3.2, lambda ff, st: add_sangen(ff, st, False))
    make('Sangen_Ikuta', 'Sangen_Brush_Proportional', 'soseki', 3.2, lambda ff, st: add_sangen(ff, st, True))
    make('Sangen_Yamada', 'Sangen_Yamada', 'gothic', 2.4, add_yamada)
    make('Shamisen_Bunka', 'Shamisen_Brush', 'brush', 3.2, add_bunka)
    make('Doremi', 'Doremi_Alphabetic', 'gothic', 2.4, lambda ff, st: add_doremi(ff, st, False))
    make('Doremi', 'Doremi_Katakana', 'gothic', 2.4, lambda ff, st: add_doremi(ff, st, True))
    make('Doremi', 'Doremi_Katakana_Bold', 'gothic_bold', 3.2, lambda ff, st: add_doremi(ff, st, True))
    make('Percussion', 'Percussion_Simple', 'gothic', 2.6, add_percussion)
    make('Traverso', 'Traverso', 'mincho', 2.2, add_traverso)
    make('Staff_Notation', 'Staff_Notation', 'mincho', 2.0,
         lambda ff, st: (add_common(ff, st, undefined=False, dot_r=notefont_staff.DOT_R),
                         notefont_staff.add_staff(ff, src)))
    ff = FontFile('Common', 'Basic')
    notefont_basic.add_basic(ff, src)
    fonts.append(ff)
    return fonts


def write_source_note(fonts):
    """notefonts/LICENSES/SOURCES.md: which source outlines each note font was made from."""
    lines = ['# Sources of the note fonts', '',
             'Written by tools/make_notefonts.py. Every note font below was made by converting glyph outlines',
             'of the listed fonts to SVG paths (scaled, moved, some slanted, mirrored or combined with other',
             'outlines) and adding drawn geometry (lines, dots, circles, brackets). None of them carries the',
             'name of a source font. Licence texts: OFL.txt (SIL Open Font License 1.1),',
             'PUBLIC-DOMAIN-Aoyagi.txt, ORADANO-Mincho.txt, MIT-Dejima.txt and BSD-kiloji.txt.', '',
             '## Source fonts (Debian packages)', '',
             '| font | package | licence | copyright |', '|---|---|---|---|']
    for key, (name, pkg, lic, cr) in SOURCE_INFO.items():
        lines.append(f'| {name} | {pkg} | {lic} | {cr} |')
    lines += ['', 'Credit: the brush outlines come from the public-domain fonts of 青柳衡山 (Kouzan Aoyagi) and',
              '青柳疎石 (Soseki Aoyagi), who waived their copyright ("著作権放棄で完全フリーです。改編も自由です。").',
              '', 'Because every note font holds outlines from at least one OFL-licensed source, the note fonts',
              'are Modified Versions of those fonts and are distributed under the SIL Open Font License 1.1.',
              'The Oradano, Dejima and kiloji licences allow derived fonts under other terms; their notices',
              'are kept in this folder as they ask.', '',
              'The five Kinko looks each come from a different hand: brush kaisho (Kinko_Brush), the heavy',
              'Meiji-era type of old printed scores (Kinko_Trad, its 礼 taken from Dejima because it draws the',
              'old form 禮), a modern Mincho (Kinko_Miyata), an antique Mincho (Kinko_Miyata_Classic) and a',
              'bold pen hand (Kinko_Semi_Trad). Tozan_Brush and Sangen_Brush_Proportional take their ハ from',
              'KouzanMouhitsu: AoyagiSoseki draws it as a hairline beside a dab that reads as ヽ.',
              'Modifier signs beside a main sign are set in BIZ UDGothic',
              '(Klee One in the felt-pen fonts), which stays clear at a tenth of a note.',
              '', '## Sources of each note font (main source first)', '',
              '| note font | sources |', '|---|---|']
    for ff in fonts:
        used = []
        for key in ff.comps:
            if key[0] not in used:
                used.append(key[0])
        main_key = getattr(ff, 'main_source', None)
        if main_key in used:
            used.remove(main_key)
            used.insert(0, main_key)
        names = ', '.join(SOURCE_INFO[k][0] for k in used) or 'drawn geometry only'
        lines.append(f'| {ff.folder}/{ff.name}.svg | {names} |')
    path = os.path.join(ROOT, 'notefonts', 'LICENSES', 'SOURCES.md')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as fh:
        fh.write('\n'.join(lines) + '\n')


def write_all_truetype():
    """The TrueType twin of every committed note font SVG (the fonts the PDF pages embed)."""
    folder = os.path.join(ROOT, 'notefonts')
    count = 0
    for sub in sorted(os.listdir(folder)):
        if sub == 'LICENSES' or not os.path.isdir(os.path.join(folder, sub)):
            continue
        for name in sorted(os.listdir(os.path.join(folder, sub))):
            if name.endswith('.svg'):
                count += write_truetype(os.path.join(folder, sub, name))
    print(f'{count} glyphs written as TrueType')
    return 0


def main():
    logging.disable(logging.WARNING)   # fontTools' notes on old time stamps
    if sys.argv[1:] == ['--truetype']:
        return write_all_truetype()
    groups, folders, _ = read_manifest()
    only = sys.argv[1:]
    fonts = build_all()
    want = {(folder, font): set(i for g in grp for i in groups[g]) for folder, names, grp in folders
            for font in names}
    made = set()
    bad = False
    total = 0
    for ff in fonts:
        key = (ff.folder, ff.name)
        made.add(key)
        need = want.get(key)
        if need is None:
            print(f'{ff.folder}/{ff.name}: not in the manifest', file=sys.stderr)
            bad = True
            continue
        missing = need - ff.ids()
        extra = ff.ids() - need
        if missing:
            print(f'{ff.folder}/{ff.name}: missing {sorted(missing)}', file=sys.stderr)
            bad = True
        if extra:
            print(f'{ff.folder}/{ff.name}: ids beyond the manifest: {sorted(extra)}', file=sys.stderr)
        if only and ff.folder not in only:
            continue
        faults = check_font(ff)
        if faults:
            print(f'{ff.folder}/{ff.name}: not written, it would read wrong:', file=sys.stderr)
            for f in faults:
                print('  ' + f, file=sys.stderr)
            bad = True
            continue
        p = ff.write(os.path.join(ROOT, 'notefonts'))
        write_truetype(p)
        total += os.path.getsize(p)
    if not only:
        write_source_note(fonts)
    for key in set(want) - made:
        print(f'{key[0]}/{key[1]}: not generated', file=sys.stderr)
        bad = True
    print(f'{len(fonts)} fonts, {total / 1e6:.1f} MB written')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
