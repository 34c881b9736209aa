"""Common/Basic.svg: octave marks, notations, dynamics, navigation, techniques, markers."""

import math

from notefont_core import (F, Glyph, fit, align, center_on, text, ink_height, scale, mul, translate, shear,
                           ROT_CW, MIRROR_X, MIRROR_Y, disc, ring, rect_ops, poly, stroke, wave_points,
                           curve_points, circle_ops, stretch_to)
from notefont_staff import MUSIC_SCALE, music

# the zoo arrows stand beside kanji technique signs 24 units tall: an arc shorter or flatter than
# this prints as a speck
ZOO_MIN = (28.0, 10.0)
_src = None


def s(key):
    return _src(key)


def chars(ff, key, string, h, ref=None, attrs=None, m=None):
    """`string` from source `key`, scaled so that `ref` (or the first character) is h units tall."""
    source = s(key)
    k = h / ink_height(source, ref or string[0]) * 100
    g = text(ff, source, string, k, attrs=attrs, **({'m': m} if m is not None else {}))
    return g.at_origin()


def italic(ff, string, h, ref='D'):
    return chars(ff, 'serif', string, h, ref=ref, m=shear(0.21))


def both(ff, name, g, turn=True):
    ff.add(name, g)
    if turn:
        ff.add(name + '_V', g.rot_cw())
    else:
        ff.alias(name + '_V', name)


def line(pts, w=1.6, cap='round'):
    return Glyph().path(stroke(pts, w, cap))


def scale_marker(ff):
    return chars(ff, 'gothic', '調', 20)


def noprev_marker(ff):
    g = fit(chars(ff, 'gothic', 'ヽ', 14), 3, 3, 17, 17)
    return g.add(line([(1, 19), (19, 1)], 1.8)).box(0, 0, 20, 20)


def wave(length, amp, periods, w=1.8):
    return Glyph().path(stroke(wave_points(length, amp, periods), w, 'round'))


def add_basic(ff, src):
    global _src
    _src = src
    add_registers(ff)
    add_repeats(ff)
    add_tuplets(ff)
    add_brackets(ff)
    add_metronome(ff)
    add_numbers(ff)
    add_dynamics_navigation(ff)
    add_fingerings(ff)
    add_notations(ff)
    add_inline(ff)
    add_arpeggios(ff)
    add_pizz(ff)
    add_markers(ff)
    add_slides(ff)
    add_others(ff)
    add_techniques(ff)
    ff.add('Undefined', None)


def add_registers(ff):
    ff.add('Otsu', fit(chars(ff, 'gothic', '乙', 22), 1.5, 1.5, 23.5, 23.5).box(0, 0, 25, 25))
    ff.add('Kan', fit(chars(ff, 'gothic', '甲', 22), 1.5, 1.5, 23.5, 23.5).box(0, 0, 25, 25))
    # the outline of a heavy 甲 in a thin pen: a thick pen fills the counters and leaves 田
    white = {'fill': 'none', 'stroke': '#000', 'stroke-width': '1.2'}
    ff.add('KanWhite', fit(chars(ff, 'gothic_bold', '甲', 22, attrs=white), 1.5, 1.5, 23.5, 23.5).box(0, 0, 25, 25))
    ff.add('DoubleQuote', line([(4, 2), (2, 12)], 2.2).add(line([(11, 2), (9, 12)], 2.2)).box(0, 0, 15, 15))
    for name, ch in (('Kan_Paren', '甲'), ('Otsu_Paren', '乙')):
        g = chars(ff, 'gothic', '（' + ch + '）', 22, ref=ch)
        ff.add(name, g)


def add_repeats(ff):
    sim = Glyph().box(0, 0, F, F).path(stroke([(12, 40), (38, 10)], 6))
    sim.path(disc(14, 15, 4)).path(disc(36, 35, 4))
    both(ff, 'Simile', sim)
    w = 2.4

    def bar(n=1, head=True, tail=True, converge=False):
        g = Glyph().box(0, -7, F, 7)
        gap = 4.2
        for i in range(n):
            y = (i - (n - 1) / 2) * gap
            if converge:
                g.path(poly([(0, y * 2 - w / 2), (F, y * 0.3 - w / 3), (F, y * 0.3 + w / 3), (0, y * 2 + w / 2)]))
            else:
                g.path(rect_ops(0, y - w / 2, F, w))
        if head:
            g.path(rect_ops(0, -7, w, 14))
        if tail:
            g.path(rect_ops(F - w, -7, w, 14))
        return g.at_origin()

    both(ff, 'LongRepeat1', bar())
    both(ff, 'LongRepeat1Head', bar(tail=False))
    both(ff, 'LongRepeat1Tail', bar(head=False))
    both(ff, 'LongRepeat2', bar(2))
    both(ff, 'LongRepeat3', bar(3))
    both(ff, 'LongRepeat4', bar(4))
    both(ff, 'LongRepeatAc', bar(3, converge=True))
    for n in (1, 2):
        g = bar()
        for i in range(n):
            x = F / 2 + (i - (n - 1) / 2) * 7
            g.path(stroke([(x - 4, 13), (x + 4, 1)], 2.2))
        both(ff, f'LongRepeatBeat{n}', g.at_origin())
    up = Glyph().path(stroke([(0, 20), (16.6, 20), (16.6, 12), (33.1, 12), (33.1, 4), (F, 4)], 2.2))
    both(ff, 'StepUp', up.at_origin())
    down = Glyph().path(stroke([(0, 4), (16.6, 4), (16.6, 12), (33.1, 12), (33.1, 20), (F, 20)], 2.2))
    both(ff, 'StepDown', down.at_origin())


def add_tuplets(ff):
    w = 1.4
    top = Glyph().path(rect_ops(0, 0, F, w)).path(rect_ops(0, 0, w, 8)).path(rect_ops(F - w, 0, w, 8))
    ff.add('TupletTop', top)
    ff.add('TupletBottom', top.transformed(MIRROR_Y).at_origin())
    left = Glyph().path(rect_ops(0, 0, w, F)).path(rect_ops(0, 0, 8, w)).path(rect_ops(0, F - w, 8, w))
    ff.add('TupletLeft', left)
    ff.add('TupletRight', left.transformed(MIRROR_X).at_origin())
    for n in range(2, 17):
        digits = chars(ff, 'gothic_bold', str(n), 34, ref='8')
        b = digits.ink_bounds()
        per = 20.0
        if b[2] - b[0] > per * len(str(n)):
            digits = digits.transformed(scale(per * len(str(n)) / (b[2] - b[0]), 1))
        digits = digits.at_origin().moved(1, 1)
        b = digits.ink_bounds()
        g = Glyph().path(rect_ops(0, 0, b[2] + 1, 36), fill='#fff').add(digits)
        ff.add(f'Tup{n}', g)


def add_brackets(ff):
    # the curved wing at the end of a system bracket: straight 3.8 stroke on the left, curling right
    outer = curve_points(lambda t: (14 * t ** 1.6, 8 * (1 - t) - 1.5 * math.sin(math.pi * t)), 16)
    inner = curve_points(lambda t: (3.8 + 10.2 * t ** 1.3, 11 * (1 - t) + 0.3 * t), 16)
    pts = [(0, 20)] + outer + inner[::-1][1:] + [(3.8, 20)]
    top = Glyph().path(poly(pts)).at_origin()
    ff.add('Bracket_Top', top)
    ff.add('Bracket_Bottom', top.transformed(MIRROR_Y).at_origin())
    left = top.transformed(mul(MIRROR_Y, (0, -1, 1, 0, 0, 0))).at_origin()
    ff.add('Bracket_Left', left)
    ff.add('Bracket_Right', left.transformed(MIRROR_X).at_origin())


def add_metronome(ff):
    def note(head, flag=False):
        h = music(ff, s, head).at_origin()
        h = h.transformed(scale(13 / h.ink_bounds()[2]))
        hb = h.ink_bounds()
        g = h.moved(0, 39 - hb[3])
        x = 13 - 1.3
        g.path(rect_ops(x, 0, 1.3, 39 - hb[3] / 2))
        if flag:
            fl = music(ff, s, 'flags.u3').at_origin()
            fl = fl.transformed(scale(22 / fl.ink_bounds()[3]))
            g.add(fl.moved(x, 0))
        return g.at_origin()

    ff.add('Metronome-Quarter', note('noteheads.s2'))
    ff.add('Metronome-Half', note('noteheads.s1'))
    ff.add('Metronome-Eigth', note('noteheads.s2', True))
    ff.add('Metronome-Dot', Glyph().path(disc(3, 3, 3)))
    ff.add('Metronome-Equal', Glyph().path(rect_ops(0, 0, 16, 2.2)).path(rect_ops(0, 6, 16, 2.2)))
    for d in range(10):
        ff.add(f'{d}_tempo', chars(ff, 'gothic', str(d), 25, ref='8'))


def add_numbers(ff):
    for d in range(10):
        both(ff, f'{d}_Italic', italic(ff, str(d), 23, ref='8'))
    names = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine']

    def timesig(n):
        g = Glyph()
        x = 0
        for d in str(n):
            gl = music(ff, s, names[int(d)])
            b = gl.ink_bounds()
            g.add(gl.moved(x - b[0], 0))
            x += b[2] - b[0] + 0.5
        g = g.at_origin()
        return g.transformed(scale(24.9 / g.ink_bounds()[3]))

    for n in list(range(10)) + [12, 16]:
        both(ff, str(n), timesig(n))


def dyn(ff, letters):
    g = Glyph()
    x = 0
    for ch in letters:
        gl = music(ff, s, ch)
        b = gl.ink_bounds()
        g.add(gl.moved(x - b[0] * 0.4, 0))
        x += (b[2] - b[0]) * 0.82
    return g.at_origin()


def add_dynamics_navigation(ff):
    for d in ('ppp', 'pp', 'p', 'mp', 'mf', 'f', 'ff', 'fff', 'fp', 'sf', 'sfz', 'sff', 'sffz', 'sfp', 'sfpp',
              'rfz', 'rf', 'fz'):
        both(ff, d, dyn(ff, d))
    coda = music(ff, s, 'scripts.coda').at_origin()
    both(ff, 'Coda', coda)
    both(ff, 'Segno', music(ff, s, 'scripts.segno').at_origin())
    tc = italic(ff, 'To Coda', 16, ref='T')
    b = tc.ink_bounds()
    both(ff, 'ToCoda', tc.add(align(coda.copy(), b[2] + 4, b[3] - 3, b[2] + 4, b[3] - 3, 'l', 'c')).at_origin())
    for name, t in (('D.C.', 'D.C.'), ('D.S.', 'D.S.'), ('Fine', 'Fine'), ('D.C.alFine', 'D.C. al Fine'),
                    ('D.C.alCoda', 'D.C. al Coda'), ('D.S.alCoda', 'D.S. al Coda'), ('D.S.alFine', 'D.S. al Fine')):
        both(ff, name, italic(ff, t, 16, ref='D'))


def add_fingerings(ff):
    def finger(g):
        return fit(g, 2, 2, 18, 23).box(0, 0, 20, 25)

    for d in range(6):
        ff.add(f'Fingering{d}', finger(chars(ff, 'gothic', str(d), 20)))
    for d, ch in ((2, '人'), (3, '中'), (4, '薬')):
        ff.add(f'Fingering{d}_Seiha', finger(chars(ff, 'gothic', ch, 20)))
    ff.add('FingeringNaka', finger(chars(ff, 'gothic', '中', 20)))
    ff.add('FingeringE', finger(chars(ff, 'gothic', 'エ', 20)))
    for n, ch in ((1, 'Ⅰ'), (2, 'Ⅱ'), (3, 'Ⅲ')):
        ff.add(f'Finger{n}', fit(chars(ff, 'serif', ch, 20), 2, 2, 18, 23).box(0, 0, 20, 25))


def add_notations(ff):
    def m(name, k=1.0):
        return music(ff, s, name, MUSIC_SCALE * k).at_origin()

    both(ff, 'UpBow', m('scripts.upbow'))
    ff.add('Stopped', m('scripts.stopped'))
    ff.add('Harmonic', m('scripts.flageolet', 1.3))
    h8 = Glyph().path(ring(9, 9, 9, 1.3)).add(center_on(chars(ff, 'gothic', '8', 10), 9, 9))
    ff.add('Harmonic_8', h8)
    both(ff, 'Fermata', m('scripts.ufermata', 0.9))
    both(ff, 'FermataInverted', m('scripts.dfermata', 0.9))
    ff.add('Staccato', m('scripts.staccato', 1.2))
    both(ff, 'Staccato_Fue', Glyph().path(rect_ops(0, 0, 2.2, 10)))
    both(ff, 'Staccatissimo', m('scripts.ustaccatissimo', 1.2))
    both(ff, 'Accent', m('scripts.sforzato'))
    both(ff, 'Trill', m('scripts.trill'))
    both(ff, 'Tenuto', m('scripts.tenuto'))
    both(ff, 'Mordent', m('scripts.mordent'))
    both(ff, 'InvertedMordent', m('scripts.prall'))
    both(ff, 'DetachedLegato', m('scripts.uportato'))
    both(ff, 'StrongAccent', m('scripts.umarcato'))
    stress = Glyph().path(poly([(0, 12), (5, 0), (10, 12), (8, 12), (5, 4.5), (2, 12)]))
    both(ff, 'Stress', stress)
    both(ff, 'Unstress', Glyph().path(stroke(curve_points(lambda t: (12 * t, 7 * math.sin(math.pi * t))), 1.6)))
    soft = Glyph().path(stroke([(0, 0), (9, 4), (0, 8)], 1.2)).path(stroke([(20, 0), (11, 4), (20, 8)], 1.2))
    both(ff, 'SoftAccent', soft.at_origin())


def add_inline(ff):
    for name, ch in (('LPar', '('), ('RPar', ')')):
        p = fit(chars(ff, 'serif', ch, 44), 3, 1, 17, F - 1).box(0, 0, 20, F)
        ff.add(name, p)
        ff.add(name + '_V', p.rot_cw())
        gp = fit(chars(ff, 'serif', ch, 44, attrs={'fill': '#808080'}), 3, 1, 17, F - 1).box(0, 0, 20, F)
        ff.add('Gray' + name, gp)
        ff.add('Gray' + name + '_V', gp.rot_cw())
    ff.add('WhiteSpace', Glyph().box(0, 0, F, F))
    ff.add('WhiteSpace_V', Glyph().box(0, 0, F, F))
    ff.add('KinkoRa', fit(chars(ff, 'gothic', 'ラ', 30), 8, 8, F - 8, F - 8).box(0, 0, F, F))
    ff.add('Suru', fit(chars(ff, 'gothic', 'ス', 24), 3, 12, 27, 38).box(0, 0, 30, F))
    ff.add('RestKinko', Glyph().path(ring(F / 2, F / 2, 10, 2.4)).box(0, 0, F, F))
    ff.add('Spacer', Glyph().box(0, 0, F, F))
    ff.add('Dot', Glyph().path(disc(3, 3, 3)))


def add_arpeggios(ff):
    def arp(periods):
        pts = [(-y, x) for x, y in wave_points(F, 4.5, periods)]
        return stretch_to(Glyph().path(stroke(pts, 1.8)).box(-6, 0, 6, F), F, 1)

    for name, periods in [('Arpeggio', 4)] + [(f'Arpeggio{n}', 2 + n) for n in range(1, 7)]:
        g = arp(periods)
        ff.add(name, g)
        ff.add(name + '_V', stretch_to(g.rot_cw(), F, 0))


def add_pizz(ff):
    w = 1.6
    r = F / 2 + 3
    ff.add('PizzCircle', Glyph().path(ring(r, r, r, w)))
    L = 1.2 * F
    R = F / 2 - w / 2

    def cap(up):
        # arc of a half circle joined to two side lines running out to the segment's far end
        pts = curve_points(lambda t: (F / 2 + R * math.cos(math.pi * t), L - R + R * math.sin(math.pi * t)), 24)
        pts = [(F / 2 + R, 0)] + pts + [(F / 2 - R, 0)]
        g = Glyph().path(stroke(pts, w)).box(0, 0, F, L)
        return g if not up else g.transformed(MIRROR_Y).at_origin()

    start_v = cap(False)       # lower cap: U shape
    stop_v = cap(True)         # upper cap
    cont_v = Glyph().path(rect_ops(F / 2 - R - w / 2, 0, w, L)).path(rect_ops(F / 2 + R - w / 2, 0, w, L))
    cont_v.box(0, 0, F, L)
    ff.add('PizzCircleStart_V', start_v)
    ff.add('PizzCircleContinue_V', cont_v)
    ff.add('PizzCircleStop_V', stop_v)
    # vertical writing: the chord runs left to right
    turn = (0, 1, 1, 0, 0, 0)   # swap axes: bottom cap becomes right cap, so mirror for the left start
    ff.add('PizzCircleStart', start_v.transformed(mul(MIRROR_X, turn)).at_origin())
    ff.add('PizzCircleContinue', cont_v.transformed(turn).at_origin())
    ff.add('PizzCircleStop', start_v.transformed(turn).at_origin())


def add_markers(ff):
    ff.add('Scale', scale_marker(ff))
    tag = Glyph().path(stroke([(2, 4), (14, 4), (20, 10), (14, 16), (2, 16), (2, 4)], 1.4)).path(disc(14, 10, 1.6))
    ff.add('NoteName', tag.at_origin())
    ff.add('NoPrev', noprev_marker(ff))
    dl = Glyph().path(rect_ops(0, 8, 20, 2.4)).path(rect_ops(0, 3, 2, 12)).path(rect_ops(18, 3, 2, 12))
    ff.add('DirLongRepeat', dl.at_origin())
    tr = Glyph().path(stroke([(5, 18), (5, 3)], 1.6)).path(poly([(1, 6), (5, 0), (9, 6)]))
    tr.path(stroke([(15, 2), (15, 17)], 1.6)).path(poly([(11, 14), (15, 20), (19, 14)]))
    ff.add('Transpose', tr.at_origin())
    ff.add('Pizz', italic(ff, 'pizz.', 12, ref='p'))
    eye = Glyph().path(stroke(curve_points(lambda t: (20 * t, 10 - 6 * math.sin(math.pi * t))), 1.4))
    eye.path(stroke(curve_points(lambda t: (20 * t, 10 + 6 * math.sin(math.pi * t))), 1.4))
    eye.path(disc(10, 10, 3)).path(stroke([(2, 19), (18, 1)], 1.6))
    ff.add('Invisible', eye.at_origin())


def add_slides(ff):
    L, H = F, 22

    def curve(fn):
        return Glyph().path(stroke(curve_points(fn), 1.8, 'round')).at_origin()

    both(ff, 'Tild', wave(36, 3.5, 1.5, 2.2).at_origin())
    both(ff, 'SuriTozan', Glyph().path(stroke([(0, 14), (8, 10), (16, 14), (24, 10), (34, 2)], 2.0, 'round'))
         .at_origin())
    both(ff, 'Scoop', curve(lambda t: (L * 0.6 * t, H * (1 - math.sin(math.pi / 2 * t)) ** 0.8)))
    both(ff, 'Fall', curve(lambda t: (L * 0.6 * t, H * (1 - math.cos(math.pi / 2 * t)))))
    both(ff, 'Doit', curve(lambda t: (L * 0.6 * t, H * math.cos(math.pi / 2 * t))))
    both(ff, 'Plop', curve(lambda t: (L * 0.6 * t, H * math.sin(math.pi / 2 * t))))
    straight = {'SlideInBelow': [(0, H), (L * 0.6, 0)], 'SlideInAbove': [(0, 0), (L * 0.6, H)],
                'SlideOutUp': [(0, H), (L * 0.6, 0)], 'SlideOutDown': [(0, 0), (L * 0.6, H)]}
    for name, pts in straight.items():
        both(ff, name, line(pts, 1.8).at_origin())
        (x0, y0), (x1, y1) = pts
        length = math.hypot(x1 - x0, y1 - y0)
        ang = math.atan2(y1 - y0, x1 - x0)
        wv = [(x0 + x * math.cos(ang) - y * math.sin(ang), y0 + x * math.sin(ang) + y * math.cos(ang))
              for x, y in wave_points(length, 2.2, 4)]
        both(ff, name + 'Rough', Glyph().path(stroke(wv, 1.6, 'round')).at_origin())


def add_others(ff):
    ff.add('Ru', fit(chars(ff, 'gothic', 'ル', 24), 0, 0, 24, 24))
    both(ff, 'Bar', Glyph().path(rect_ops(0, 0, 25, 2.4)))
    comma = music(ff, s, 'scripts.rcomma', 0.08).at_origin()
    lp = chars(ff, 'serif', '(', 22)
    rp = chars(ff, 'serif', ')', 22)
    bp = lp.add(center_on(comma, lp.ink_bounds()[2] + 7, 11)).add(rp.moved(lp.ink_bounds()[2] + 13, 0))
    both(ff, 'Breath_Paren', bp.at_origin())
    begin = Glyph().path(stroke([(12, 1), (1, 1), (1, 25)], 2.2))
    both(ff, 'BracketBegin', begin.at_origin())
    both(ff, 'BracketEnd', begin.transformed(mul(MIRROR_X, MIRROR_Y)).at_origin())
    for n in range(1, 6):
        g = Glyph().path(ring(9, 9, 9, 1.3)).add(center_on(chars(ff, 'gothic', str(n), 11), 9, 9))
        both(ff, f'holeNo_{n}', g, turn=False)
    effects = {
        'Effect_C': lambda t: (F * t, 14 * math.sin(math.pi * t)),
        'Effect_Fall': lambda t: (F * t, 16 * t * t),
        'Effect_Rise': lambda t: (F * t, 16 - 16 * t * t),
        'Effect_S': lambda t: (F * t, 8 - 8 * math.sin(2 * math.pi * t)),
        'Effect_Sink': lambda t: (F * t, 16 / (1 + math.exp(-12 * (t - 0.6)))),
    }
    for name, fn in effects.items():
        ff.add(name, Glyph().path(stroke(curve_points(fn, 32), 1.8, 'round')).at_origin())


def reverse_sign(g, arrow):
    """A sign with a small back arrow at its lower left."""
    b = g.ink_bounds()
    a = arrow.at_origin()
    return g.moved(a.size()[0] + 2.5 - b[0], 0).add(a.moved(0, b[3] - a.size()[1])).at_origin()


def add_techniques(ff):
    def sign(string, h=24, key='gothic', m=None):
        g = chars(ff, key, string, h)
        if len(string) > 1:
            b = g.ink_bounds()
            if b[2] - b[0] > 30:
                g = g.transformed(scale(30 / (b[2] - b[0]), 1))
        if m is not None:
            g = g.transformed(m)
        return g.at_origin()

    ff.add('Kesu', sign('消'))
    ff.add('Tsukiiro', sign('突'))
    ff.add('Sukui2', sign('ス'))
    ff.add('Yuri', sign('ユ'))
    ff.add('An', sign('按'))
    # the reverse strokes: the sign with an arrow back against the writing direction (a
    # mirrored kanji reads as no sign at all)
    back = Glyph().path(stroke([(9, 0), (9, 7), (1.5, 7)], 1.8)).path(poly([(0, 7), (4.5, 3.2), (4.5, 10.8)]))
    ff.add('ChirashiZume', sign('散'))
    ff.add('ChirashiZumeReverse', reverse_sign(sign('散', 21), back))
    ff.add('ChirashiZumeSeiha', sign('チラシ', 14))
    waren = chars(ff, 'gothic', '輪', 14).add(chars(ff, 'gothic', '連', 14).moved(0, 15)).at_origin()
    ff.add('Waren', waren)
    ff.add('WarenReverse', reverse_sign(waren, back))
    ff.add('Waren_Seiha', sign('ワ'))
    arrow = Glyph().path(stroke(curve_points(lambda t: (30 * t, 9 * math.sin(math.pi * t))), 2.2))
    arrow.path(poly([(30, 0), (19.5, -1.5), (25.5, 7.5)]))
    ff.add('ZooRight', arrow.at_origin())
    ff.add('ZooLeft', arrow.transformed(MIRROR_X).at_origin())
    ff.least['ZooRight'] = ff.least['ZooLeft'] = ZOO_MIN
    sz = [(x * 0.8 + y * 0.1, -x * 0.5 + y) for x, y in wave_points(30, 2.5, 3)]
    ff.add('SuriZumeRight', Glyph().path(stroke(sz, 1.8, 'round')).at_origin())
    ff.add('SuriZumeLeft', Glyph().path(stroke(sz, 1.8, 'round')).transformed(MIRROR_X).at_origin())
    ff.add('Oshi', sign('オ'))
    ff.add('Oshi2', sign('押'))
    ff.add('Oshi3', sign('強押', 20))
    ff.add('Seiha_Oshi', sign('弱'))
    ff.add('Seiha_Oshi2', sign('押', key='mincho'))
    ff.add('Seiha_Oshi3', sign('強', key='mincho'))
    ff.add('SuriAge', line([(0, 20), (22, 0)], 2.2).add(line([(14, 0), (22, 0), (22, 8)], 2.2)).at_origin())
    ff.add('SuriSage', line([(0, 0), (22, 20)], 2.2).add(line([(14, 20), (22, 20), (22, 12)], 2.2)).at_origin())
    ff.add('Utsu', sign('ウ'))
    ff.add('Sukui', sign('ス'))
    ff.add('Hajiki', sign('ハ'))
    ff.add('Suri', sign('スリ', 18))
