"""Staff-notation glyphs, from the engraved music symbols of the Emmentaler outlines.

Every size below is the box the layout expects (staff space 12.43 units); the box edges are what
the layout anchors, so glyphs are padded with invisible rectangles where the ink alone would put
the edge elsewhere.  Each glyph also gets a `_V` form turned a quarter turn clockwise.
"""

from notefont_core import text, F, SPACE, STEP, Glyph, fit, scale, mul, translate, shear, rect_ops, poly, stroke, disc

MUSIC_SCALE = F / 1000   # Emmentaler-20: 1000 units = four staff spaces
DOT_R = 2.3         # augmentation dots: one size for one to four dots
DOT_PITCH = 6.2     # a clear gap between them at print size


def music(ff, src, name, s=MUSIC_SCALE, m=None):
    g = Glyph().use(ff.comp(src('music'), name), scale(s / 0.1) if m is None else m)
    return g


def sized(g, w, h):
    """Stretch the ink to exactly w x h (small corrections only)."""
    b = g.ink_bounds()
    g = g.moved(-b[0], -b[1])
    return g.transformed(scale(w / (b[2] - b[0]), h / (b[3] - b[1])))


def to_height(g, h):
    b = g.ink_bounds()
    g = g.moved(-b[0], -b[1])
    return g.transformed(scale(h / (b[3] - b[1])))


def add_both(ff, name, g):
    ff.add(name, g)
    ff.add(name + '_V', g.rot_cw())


ACCIDENTALS = {  # name: (outline or parts, height, box top above the position)
    'Natural': (['accidentals.natural'], 26.4, 0.265 * F),
    'Sharp': (['accidentals.sharp'], 26.4, 0.265 * F),
    'DoubleSharp': (['accidentals.doublesharp'], 12.0, 0.12 * F),
    'Flat': (['accidentals.flat'], 24.9, 0.36 * F),
    'DoubleFlat': (['accidentals.flatflat'], 25.1, 0.36 * F),
    'NaturalSharp': (['accidentals.natural', 'accidentals.sharp'], 25.6, 0.265 * F),
    'NaturalFlat': (['accidentals.natural', 'accidentals.flat'], 31.7, 0.372 * F),
}


# The rarer accidentals, each at the size of the ordinary accidental it is drawn like: name,
# outlines set side by side, that accidental.  Their box top above the note's position is
# printed by `rare_accidentals` for the layout's table.
RARE_ACCIDENTALS = {
    'TripleSharp': (['accidentals.sharp', 'accidentals.doublesharp'], 'Sharp'),
    'TripleFlat': (['accidentals.flatflat', 'accidentals.flat'], 'Flat'),
    'QuarterSharp': (['accidentals.sharp.slash.stem'], 'Sharp'),
    'QuarterFlat': (['accidentals.mirroredflat'], 'Flat'),
    'ThreeQuartersSharp': (['accidentals.sharp.slashslash.stemstemstem'], 'Sharp'),
    'ThreeQuartersFlat': (['accidentals.mirroredflat.flat'], 'Flat'),
    'SharpUp': (['accidentals.sharp.arrowup'], 'Sharp'),
    'SharpDown': (['accidentals.sharp.arrowdown'], 'Sharp'),
    'NaturalUp': (['accidentals.natural.arrowup'], 'Natural'),
    'NaturalDown': (['accidentals.natural.arrowdown'], 'Natural'),
    'FlatUp': (['accidentals.flat.arrowup'], 'Flat'),
    'FlatDown': (['accidentals.flat.arrowdown'], 'Flat'),
}

# Note heads of other shapes, by the suffix of their ids: the outlines of the whole, half and
# quarter (also grace) heads.
HEAD_SHAPES = {
    'X': ('noteheads.s0cross', 'noteheads.s1cross', 'noteheads.s2cross'),
    'Diamond': ('noteheads.s0diamond', 'noteheads.s1diamond', 'noteheads.s2diamond'),
    'Triangle': ('noteheads.s0triangle', 'noteheads.s1triangle', 'noteheads.s2triangle'),
    'Slash': ('noteheads.s0slash', 'noteheads.s1slash', 'noteheads.s2slash'),
    'Square': ('noteheads.s0la', 'noteheads.s1la', 'noteheads.s2la'),
    'CircleX': ('noteheads.s2xcircle', 'noteheads.s2xcircle', 'noteheads.s2xcircle'),
}


def side_by_side(ff, src, parts, s=MUSIC_SCALE):
    """Outlines one after another along x; y stays on the note's position (0)."""
    g = Glyph()
    x = 0
    for p in parts:
        a = music(ff, src, p, s)
        b = a.ink_bounds()
        g.add(a.moved(x - b[0], 0))
        x += b[2] - b[0] + 1.5
    return g


def rare_accidentals(ff, src):
    """name -> (glyph with its ink at the origin, box top above the position)"""
    out = {}
    for name, (parts, like) in RARE_ACCIDENTALS.items():
        ref, h = ACCIDENTALS[like][0][0], ACCIDENTALS[like][1]
        b = music(ff, src, ref).ink_bounds()
        g = side_by_side(ff, src, parts, MUSIC_SCALE * h / (b[3] - b[1]))
        b = g.ink_bounds()
        out[name] = (g.moved(-b[0], -b[1]), -b[1])
    return out


def accidental(ff, src, parts, h):
    g = Glyph()
    x = 0
    for p in parts:
        a = music(ff, src, p)
        b = a.ink_bounds()
        g.add(a.moved(x - b[0], 0))
        x += b[2] - b[0] + 1.5
    return to_height(g, h)


def add_staff(ff, src):
    # heads: box top one step above the position, so the box is exactly one space high
    add_both(ff, 'QuarterNote', sized(music(ff, src, 'noteheads.s2'), 15.5, SPACE))
    add_both(ff, 'HalfNote', sized(music(ff, src, 'noteheads.s1'), 15.5, SPACE))
    add_both(ff, 'WholeNote', sized(music(ff, src, 'noteheads.s0'), 20.0, SPACE))
    add_both(ff, 'GraceNote', sized(music(ff, src, 'noteheads.s2'), 11.7, 9.45))
    add_both(ff, 'Stem', Glyph().path(rect_ops(0, 0, 1.3, F)))
    add_both(ff, 'Grace_Stem', Glyph().path(rect_ops(0, 0, 1.1, F)))
    # flags: box top at the stem top (up) / bottom at the stem bottom (down), left edge on the stem
    lengths = {8: 41.0, 16: 41.0, 32: 47.2, 64: 53.5, 128: 65.9}
    eighth = {}   # ink width of the eighth flag: a flag that is shrunk to its length keeps this width
    for n, L in lengths.items():
        k = {8: 3, 16: 4, 32: 5, 64: 6, 128: 7}[n]
        for d in ('Up', 'Down'):
            fl = music(ff, src, f'flags.{d[0].lower()}{k}')
            b = fl.ink_bounds()
            fl = fl.moved(-b[0], -b[1])
            s = min(1.0, L / (b[3] - b[1]))
            w = b[2] - b[0]
            eighth.setdefault(d, w * s)
            fl = fl.transformed(scale(max(s, eighth[d] / w), s))
            h = fl.ink_bounds()[3]
            if d == 'Down':
                fl = fl.moved(0, L - h)
            fl.box(0, 0, 1.3, L)
            add_both(ff, f'Flag_{d}_{n}', fl)
            # grace flags: smaller, the box reaching back over the whole grace stem
            gf = music(ff, src, f'flags.{d[0].lower()}{k}')
            b = gf.ink_bounds()
            gf = gf.moved(-b[0], -b[1])
            # as wide as the 8th and 16th grace flags; the longer ones are only packed tighter
            gf = gf.transformed(scale(0.62, min(0.62, 28.0 / (b[3] - b[1]))))
            h = gf.ink_bounds()[3]
            G = 31.1
            if d == 'Down':
                gf = gf.moved(0, G - h)
            gf.box(0, 0, 1.1, G)
            add_both(ff, f'Grace_Flag_{d}_{n}', gf)
    for prefix, L, s_flag in (('', 41.0, 1.0), ('Grace_', 31.1, 0.62)):
        for d in ('Up', 'Down'):
            fl = music(ff, src, f'flags.{d[0].lower()}3')
            b = fl.ink_bounds()
            fl = fl.moved(-b[0], -b[1]).transformed(scale(s_flag))
            h = fl.ink_bounds()[3]
            if d == 'Down':
                fl = fl.moved(0, L - h)
            fl = fl.moved(6.1, 0)
            fl.box(6.1, 0, 7.4, L)
            if d == 'Up':
                sl = [(0, L * 0.55), (6.1 + 12, L * 0.55 - 12)]
            else:
                sl = [(0, L * 0.45), (6.1 + 12, L * 0.45 + 12)]
            fl.path(stroke(sl, 1.3))
            add_both(ff, f'{prefix}Flag_{d}_8_Slash', fl)
    # tremolo strokes across one stem and between two notes
    for n in range(1, 5):
        g = Glyph().box(0, 0, 15.5, n * 9.94)
        for i in range(n):
            y = i * 9.94 + 4.97
            g.path(poly([(0.5, y + 1.0), (15.0, y - 3.9), (15.0, y - 0.1), (0.5, y + 4.8)]))
        add_both(ff, f'Tremolo{n}', g)
        g = Glyph().box(0, 0, 20, n * 9.94)
        for i in range(n):
            y = i * 9.94 + 4.97
            g.path(poly([(0.5, y + 2.4), (19.5, y - 1.4), (19.5, y + 2.6), (0.5, y + 6.4)]))
        add_both(ff, f'Tremolo{n}_Double', g)
    # rests
    add_both(ff, 'WholeRestFull', Glyph().path(rect_ops(0, 0, 15, STEP)))
    add_both(ff, 'HalfRestFull', Glyph().path(rect_ops(0, 0, 15, STEP)))
    for name, glyph, h in (('QuarterRest', 'rests.2', 34.8), ('8thRest', 'rests.3', 22.4),
                           ('16thRest', 'rests.4', 34.8), ('32ndRest', 'rests.5', 44.8),
                           ('64thRest', 'rests.6', 59.7), ('128thRest', 'rests.7', 72.1)):
        add_both(ff, name, to_height(music(ff, src, glyph), h))
    # dots
    ff.add('Dot_V', ff.glyphs['Dot'].rot_cw())
    for n in (2, 3, 4):
        g = Glyph()
        for i in range(n):
            g.path(disc(DOT_R + i * DOT_PITCH, DOT_R, DOT_R))
        add_both(ff, f'Dot{n}', g)
    # accidentals, normal and grace size (grace top 0.05 F lower: the padding does that)
    for name, (parts, h, top) in ACCIDENTALS.items():
        g = accidental(ff, src, parts, h)
        add_both(ff, name, g)
        gg = g.transformed(scale(0.76)).moved(0, 0)
        add_both(ff, name + '_Grace', gg)
    for name, (g, top) in rare_accidentals(ff, src).items():
        add_both(ff, name, g)
        add_both(ff, name + '_Grace', g.transformed(scale(0.76)))
    # heads of other shapes, in the boxes of the ordinary heads
    for kind, (whole, half, quarter) in HEAD_SHAPES.items():
        add_both(ff, f'WholeNote_{kind}', sized(music(ff, src, whole), 20.0, SPACE))
        add_both(ff, f'HalfNote_{kind}', sized(music(ff, src, half), 15.5, SPACE))
        add_both(ff, f'QuarterNote_{kind}', sized(music(ff, src, quarter), 15.5, SPACE))
        add_both(ff, f'GraceNote_{kind}', sized(music(ff, src, quarter), 11.7, 9.45))
    # clefs; the C clef spans the staff, centred on its line, the percussion clef the two
    # middle spaces
    add_both(ff, 'ClefG', to_height(music(ff, src, 'clefs.G'), 83.3))
    add_both(ff, 'ClefF', to_height(music(ff, src, 'clefs.F'), 35.3))
    add_both(ff, 'ClefC', to_height(music(ff, src, 'clefs.C'), F))
    add_both(ff, 'ClefPercussion', to_height(music(ff, src, 'clefs.percussion'), 2 * SPACE))
    # key signatures: one column of 12.9 per accidental, positions in treble steps from the middle line
    sharp = accidental(ff, src, ['accidentals.sharp'], 26.4)
    flat = accidental(ff, src, ['accidentals.flat'], 24.9)
    for kind, acc, steps, top, pad in (('Sharp', sharp, [4, 1, 5, 2, -1, 3, 0], 0.265 * F, 0.335 * F),
                                       ('Flat', flat, [0, 3, -1, 2, -2, 1, -3], 0.36 * F, 0.45 * F)):
        for n in range(1, 8):
            g = Glyph()
            for i in range(n):
                y = -steps[i] * STEP - top
                g.add(acc.moved(i * 12.9, y))
            hi = max(steps[:n])
            b = g.ink_bounds()
            g.box(0, -hi * STEP - pad, n * 12.9, b[3])
            add_both(ff, f'Key{kind}{n}', g)
    # ledger lines: 1 thick, box top 0.5 above the line
    for name, L in (('AddedLineShort', 21.6), ('AddedLineLong', 36.0), ('AddedLineShortWhole', 26.0),
                    ('AddedLineLongWhole', 46.0), ('AddedLineGrace', 17.0)):
        add_both(ff, name, Glyph().path(rect_ops(0, 0, L, 1.0)))
    for n in range(0, 17):
        add_both(ff, f'{n}_Italic', italic_number(ff, src, n, 25))
    # time symbols (common and cut time): centred on the middle line, the box the staff's height
    for name, sign in (('TimeCommon', 'timesig.C44'), ('TimeCut', 'timesig.C22')):
        g = music(ff, src, sign)
        b = g.ink_bounds()
        add_both(ff, name, g.moved(-b[0], 0).box(0, -F / 2, b[2] - b[0], F / 2))


def italic_number(ff, src, n, h):
    g = text(ff, src('serif'), str(n), 100, m=shear(0.2))
    b = g.ink_bounds()
    g = g.moved(-b[0], -b[1])
    return g.transformed(scale(h / (b[3] - b[1])))
