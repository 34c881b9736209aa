#!/usr/bin/env python3
"""Writes the sample scores of samples/ from the melodies below.

Each sample is a MusicXML document made here, then read, laid out and saved by the program
itself (kolvarine-makesample), so the files in samples/ are written by our own writer. The
melodies are either public-domain tunes written out by us or short pieces of our own; each
sample's source is stated in its credit and in SAMPLES.md.

    python3 tools/make_samples.py build/kolvarine-makesample
"""
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

DIVISIONS = 4
TYPES = {16: ("whole", 0), 12: ("half", 1), 8: ("half", 0), 6: ("quarter", 1), 4: ("quarter", 0),
         3: ("eighth", 1), 2: ("eighth", 0), 1: ("16th", 0)}
STEPS = "CDEFGAB"


def parse_pitch(text):
    step = text[0]
    rest = text[1:]
    alter = 0
    while rest and rest[0] in "#b":
        alter += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return step, alter, int(rest)


def shift_octave(step, alter, octave, octaves):
    return step, alter, octave + octaves


# --- Melodies: measures of "pitch:duration" tokens, duration in sixteenths; "r" is a rest.

CHROMATIC = [
    "D4:4 D#4:4 E4:4 F4:4", "F#4:4 G4:4 G#4:4 A4:4", "A#4:4 B4:4 C5:4 C#5:4", "D5:4 D#5:4 E5:4 F5:4",
    "F#5:4 G5:4 G#5:4 A5:4", "A#5:4 B5:4 C6:4 C#6:4", "D6:16",
]

# Sakura sakura, the traditional Japanese song (public domain), written out by us.
SAKURA = [
    "A4:4 A4:4 B4:8", "A4:4 A4:4 B4:8", "A4:4 B4:4 C5:4 B4:4", "A4:4 B4:2 A4:2 F4:8",
    "E4:4 C4:4 E4:4 F4:4", "E4:4 E4:2 C4:2 B3:8", "A4:4 B4:4 C5:4 B4:4", "A4:4 B4:2 A4:2 F4:8",
    "E4:4 C4:4 E4:4 F4:4", "E4:4 E4:2 C4:2 B3:8", "A4:4 A4:4 B4:8", "A4:4 A4:4 B4:8",
    "E4:4 F4:4 B4:2 A4:2 F4:4", "E4:16",
]

# A spring duet of our own for shakuhachi and koto, on the miyako-bushi scale of D.
SPRING_MELODY = [
    "A4:8 Bb4:4 A4:4", "G4:4 A4:2 G4:2 Eb4:8", "D4:4 Eb4:4 G4:4 A4:4", "Bb4:12 r:4",
    "D5:8 Bb4:4 A4:4", "G4:4 A4:4 Bb4:4 D5:4", "Eb5:6 D5:2 Bb4:4 A4:4", "A4:4 G4:4 Eb4:4 D4:4", "D4:16",
]
SPRING_KOTO = [
    "D4:4 A4:4 D5:4 A4:4", "G4:4 D5:4 Bb4:4 G4:4", "D4:4 A4:4 D4:4 A4:4", "G4:4 Bb4:4 D5:4 r:4",
    "D5:4 A4:4 D5:4 A4:4", "G4:4 D5:4 G5:4 D5:4", "G4:4 Bb4:4 D5:4 A4:4", "D4:4 A4:4 G4:4 A4:4",
    "D4:4 A4:4 D5:8",
]

# An air of our own in 3/4, in the manner of the Irish airs.
AIR = [
    "D4:4 G4:4 A4:4", "B4:6 A4:2 G4:4", "A4:4 B4:4 D5:4", "E5:8 D5:4", "B4:4 D5:4 B4:4",
    "A4:6 G4:2 E4:4", "D4:4 E4:4 G4:4", "A4:12", "B4:4 D5:4 E5:4", "D5:6 B4:2 A4:4",
    "G4:4 A4:4 B4:4", "E4:8 D4:4", "G4:4 B4:4 A4:4", "G4:12",
]
AIR_SECOND = [
    "D4:12", "D4:12", "D4:8 G4:4", "A4:12", "G4:12", "E4:8 D4:4", "D4:12", "D4:12",
    "G4:12", "A4:8 G4:4", "E4:12", "D4:12", "D4:4 G4:4 F#4:4", "G4:12",
]
# Our own words for the air: (syllable, syllabic) per note.
AIR_WORDS = [
    ("Here", "single"), ("in", "single"), ("the", "single"), ("gar", "begin"), ("den", "end"), ("the", "single"),
    ("late", "single"), ("ro", "begin"), ("ses", "end"), ("fade,", "single"), ("now", "single"),
    ("gold", "single"), ("on", "single"), ("the", "single"), ("hill", "begin"), ("side", "end"), ("in", "single"),
    ("sha", "begin"), ("dow", "end"), ("and", "single"), ("shade;", "single"), ("slow", "single"),
    ("comes", "single"), ("the", "single"), ("eve", "begin"), ("ning,", "end"), ("the", "single"),
    ("bird", "single"), ("calls", "single"), ("a", "begin"), ("gain,", "end"), ("and", "single"),
    ("home", "single"), ("through", "single"), ("the", "single"), ("rain.", "single"),
]

# Drops from the eaves: a short piece of our own on the miyako-bushi scale of D.
EAVES = [
    "D5:4 r:4 Bb4:4 A4:4", "A4:8 G4:8", "G4:4 A4:4 Bb4:4 A4:4", "Eb4:12 D4:4", "D4:4 Eb4:4 G4:8",
    "A4:4 Bb4:4 A4:8", "D5:6 Eb5:2 D5:4 Bb4:4", "A4:16", "G4:4 A4:4 Bb4:4 D5:4", "Bb4:4 A4:4 G4:8",
    "Eb4:4 G4:4 Eb4:4 D4:4", "D4:16",
]

# A short piece of our own in the manner of the danmono (koto pieces in sections), in-scale on E.
SECTIONS = [
    "E5:8 B4:8", "C5:4 B4:4 A4:8", "F4:4 E4:4 F4:4 A4:4", "B4:16", "B4:4 C5:4 B4:4 A4:4", "F4:8 E4:8",
    "A4:4 B4:4 C5:4 E5:4", "C5:4 B4:4 A4:8", "B4:4 A4:4 F4:4 A4:4", "F4:4 E4:4 F4:8", "E4:12 r:4", "E4:16",
]

# Cherry river: a short piece of our own on the yo scale of G.
RIVER = [
    "G4:4 A4:4 C5:8", "D5:4 C5:4 A4:8", "G4:4 A4:4 G4:4 E4:4", "D4:16", "E4:4 G4:4 A4:4 C5:4",
    "D5:6 E5:2 D5:8", "C5:4 A4:4 G4:4 E4:4", "G4:16",
]

# --- Credits: the source of every sample, in the score and in SAMPLES.md.
SOURCES = {
    "chromatic": ("Half Tone Scale", "Chromatic scale, written out for Kolvarine."),
    "sakura": ("Sakura Sakura", "Traditional song (public domain), written out for Kolvarine."),
    "spring": ("Spring Sea Study", "A duet of our own, written for Kolvarine."),
    "air": ("An Air for Summer's End", "An air and words of our own, written for Kolvarine."),
    "eaves": ("Drops from the Eaves", "A piece of our own, written for Kolvarine."),
    "sections": ("Study in Sections", "A piece of our own in the danmono manner, written for Kolvarine."),
    "river": ("Cherry River", "A piece of our own, written for Kolvarine."),
}


DEFAULT_FONTS = {
    "KinkoSimple": "Kinko_Simple_Miyata", "KinkoTrad": "Kinko_Trad", "TozanSimple": "Tozan_Brush",
    "TozanTrad": "Tozan_Brush", "Fue": "Shinobue_Numeric", "KotoIkuta": "Koto_Brush", "KotoSeiha": "Koto_Brush_Seiha",
    "SangenIkuta": "Sangen_Brush", "SangenYamada": "Sangen_Yamada", "ShamisenBunka": "Shamisen_Brush",
    "Doremi": "Doremi_Alphabetic", "StaffNotation": "Staff_Notation",
}


def part(name, abbreviation, style, music, font=None, octaves=0, words=None, **settings):
    values = {"notation-style": style, "note-font-name": font or DEFAULT_FONTS[style]}
    values.update({key.replace("_", "-"): value for key, value in settings.items()})
    return {"name": name, "abbreviation": abbreviation, "settings": values, "music": music,
            "octaves": octaves, "words": words}


def shaku(style, music, font=None):
    return part("Shakuhachi", "Sh.", style, music, font)


def koto(style, music):
    return part("Koto", "Ko.", style, music)


def staff(music, octaves=0, words=None):
    return part("Staff", "St.", "StaffNotation", music, octaves=octaves, words=words)


def fue(music, font):
    return part("Shinobue", "Fue", "Fue", music, font, octaves=1)


SAMPLES = [
    ("Half_Tone_Scale", "chromatic", 4, 0,
     [shaku("KinkoSimple", CHROMATIC), shaku("TozanSimple", CHROMATIC), staff(CHROMATIC)], {}, {}),
    ("Half_Tone_Scale_Doremi_Katakana", "chromatic", 4, 0,
     [part("Doremi", "Do.", "Doremi", CHROMATIC, "Doremi_Katakana"), staff(CHROMATIC)], {}, {}),
    ("HaruNoUmi_Full_Koto_Kinko_Simple", "spring", 4, -2,
     [shaku("KinkoSimple", SPRING_MELODY), koto("KotoIkuta", SPRING_KOTO)], {}, {}),
    ("HaruNoUmi_Full_Koto_Kinko_Simple_Outline", "spring", 4, -2,
     [shaku("KinkoSimple", SPRING_MELODY), koto("KotoIkuta", SPRING_KOTO)], {"grid-outline": "true"}, {}),
    ("HaruNoUmi_Full_Koto_Seiha_Kinko", "spring", 4, -2,
     [shaku("KinkoSimple", SPRING_MELODY, "Kinko_Simple_Miyata"), koto("KotoSeiha", SPRING_KOTO)], {}, {}),
    ("HaruNoUmi_Full_Koto_Tozan_Simple", "spring", 4, -2,
     [shaku("TozanSimple", SPRING_MELODY), koto("KotoIkuta", SPRING_KOTO)], {}, {}),
    ("HaruNoUmi_Full_Koto_Tozan_Simple_Outline", "spring", 4, -2,
     [shaku("TozanSimple", SPRING_MELODY), koto("KotoIkuta", SPRING_KOTO)], {"grid-outline": "true"}, {}),
    ("HaruNoUmi_Kinko", "spring", 4, -2, [shaku("KinkoSimple", SPRING_MELODY, "Kinko_Simple_Brush")], {}, {}),
    ("HaruNoUmi_Kinko_Trad", "spring", 4, -2, [shaku("KinkoTrad", SPRING_MELODY)], {}, {}),
    ("HaruNoUmi_Koto_Kinko_Simple", "spring", 4, -2,
     [koto("KotoIkuta", SPRING_KOTO), shaku("KinkoSimple", SPRING_MELODY)],
     {"horizontal": "true", "paper-size": "1"}, {}),
    ("HaruNoUmi_Koto_SN_Note_Names", "spring", 4, -2,
     [koto("KotoIkuta", SPRING_KOTO), staff(SPRING_KOTO)], {"horizontal": "true", "paper-size": "1"}, {}),
    ("HaruNoUmi_Koto_Tozan_Simple", "spring", 4, -2,
     [koto("KotoIkuta", SPRING_KOTO), shaku("TozanSimple", SPRING_MELODY)],
     {"horizontal": "true", "paper-size": "1"}, {}),
    ("HaruNoUmi_Tozan", "spring", 4, -2, [shaku("TozanTrad", SPRING_MELODY, "Tozan_Brush")], {}, {}),
    ("HaruNoUmi_Tozan_FeltPen", "spring", 4, -2, [shaku("TozanTrad", SPRING_MELODY, "Tozan_FeltPen")], {}, {}),
    ("LastRoseOfSummer_Doremi", "air", 3, 1, [part("Doremi", "Do.", "Doremi", AIR)], {}, {}),
    ("LastRoseOfSummer_Fue_Kanji", "air", 3, 1, [fue(AIR, "Shinobue_Kanji")], {}, {}),
    ("LastRoseOfSummer_Fue_Numeric", "air", 3, 1, [fue(AIR, "Shinobue_Numeric")], {}, {}),
    ("LastRoseOfSummer_Fue_SN_Lyrics", "air", 3, 1,
     [fue(AIR, "Shinobue_Numeric"), staff(AIR, octaves=1, words=AIR_WORDS)],
     {"horizontal": "true", "paper-size": "1"}, {}),
    ("LastRoseOfSummer_SN_Fue", "air", 3, 1, [staff(AIR, octaves=1), fue(AIR, "Shinobue_Kanji")], {}, {}),
    ("LastRoseOfSummer_Tozan_Chorus", "air", 3, 1,
     [shaku("TozanSimple", AIR), shaku("TozanSimple", AIR_SECOND)], {}, {}),
    ("NokiNoShizuku_TitlePage_NonFitBreak", "eaves", 4, -2, [shaku("TozanSimple", EAVES)],
     {"insert-cover-page": "true"}, {3: "vorne-linebreak-nonfit", 7: "vorne-linebreak-nonfit"}),
    ("Rokudan_Kinko_Trad", "sections", 4, 0, [shaku("KinkoTrad", SECTIONS)], {}, {}),
    ("Sakura_Sangen_Ikuta", "sakura", 4, 0, [part("Sangen", "Sa.", "SangenIkuta", SAKURA, octaves=1)], {}, {}),
    ("Sakura_Sangen_Yamada", "sakura", 4, 0, [part("Sangen", "Sa.", "SangenYamada", SAKURA)], {}, {}),
    ("Sakura_Shamisen_Bunka", "sakura", 4, 0, [part("Shamisen", "Sh.", "ShamisenBunka", SAKURA, octaves=1)], {}, {}),
    ("SakuraGawa_KinkoTrad", "river", 4, 1, [shaku("KinkoTrad", RIVER)], {}, {}),
]

KEY_ALTERS = {-2: {"B": -1, "E": -1}, 0: {}, 1: {"F": 1}}


def note_xml(token, octaves, fifths, word):
    pitch, duration = token.split(":")
    duration = int(duration)
    kind, dots = TYPES[duration]
    lines = ["<note>"]
    if pitch == "r":
        lines.append("<rest/>")
    else:
        step, alter, octave = shift_octave(*parse_pitch(pitch), octaves)
        lines.append("<pitch><step>%s</step>%s<octave>%d</octave></pitch>"
                     % (step, "<alter>%d</alter>" % alter if alter else "", octave))
    lines.append("<duration>%d</duration><voice>1</voice><type>%s</type>%s"
                 % (duration, kind, "<dot/>" * dots))
    if pitch != "r":
        step, alter, _ = parse_pitch(pitch)
        if alter != KEY_ALTERS[fifths].get(step, 0):
            lines.append("<accidental>%s</accidental>" % {1: "sharp", -1: "flat", 0: "natural"}[alter])
    if word:
        lines.append("<lyric number=\"1\"><syllabic>%s</syllabic><text>%s</text></lyric>"
                     % (word[1], escape(word[0])))
    lines.append("</note>")
    return "".join(lines)


def score_xml(source, beats, fifths, parts, page, breaks):
    title, credit = SOURCES[source]
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<score-partwise version="3.1">',
           "<identification><encoding><software>Kolvarine sample maker</software></encoding></identification>",
           '<credit page="1"><credit-type>title</credit-type><credit-words>%s</credit-words></credit>' % escape(title),
           '<credit page="1"><credit-type>rights</credit-type><credit-words>%s</credit-words></credit>'
           % escape(credit),
           "<part-list>"]
    for index, entry in enumerate(parts, 1):
        settings = "".join("<%s>%s</%s>" % (key, escape(value), key) for key, value in entry["settings"].items())
        out.append('<score-part id="P%d"><part-name>%s</part-name><part-abbreviation>%s</part-abbreviation>'
                   "<vorne-part>%s</vorne-part></score-part>"
                   % (index, escape(entry["name"]), escape(entry["abbreviation"]), settings))
    out.append("</part-list>")
    if page:
        out.append("<vorne-page>%s</vorne-page>"
                   % "".join("<%s>%s</%s>" % (key, value, key) for key, value in page.items()))
    for index, entry in enumerate(parts, 1):
        out.append('<part id="P%d">' % index)
        words = list(entry["words"] or [])
        for number, measure in enumerate(entry["music"], 1):
            out.append('<measure number="%d">' % number)
            if number == 1:
                out.append("<attributes><divisions>%d</divisions><key><fifths>%d</fifths></key>"
                           "<time><beats>%d</beats><beat-type>4</beat-type></time>"
                           "<clef><sign>G</sign><line>2</line></clef></attributes>" % (DIVISIONS, fifths, beats))
            for token in measure.split():
                word = words.pop(0) if words and not token.startswith("r:") else None
                out.append(note_xml(token, entry["octaves"], fifths, word))
            if index == 1 and number in breaks:
                out.append("<%s/>" % breaks[number])
            out.append("</measure>")
        out.append("</part>")
    out.append("</score-partwise>")
    return "\n".join(out) + "\n"


def check(parts, beats):
    for entry in parts:
        for measure in entry["music"]:
            total = sum(int(token.split(":")[1]) for token in measure.split())
            assert total == beats * DIVISIONS, (entry["name"], measure)


def main():
    maker = sys.argv[1]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = os.path.join(root, "samples")
    os.makedirs(target, exist_ok=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as work:
        env["HOME"] = work
        env["XDG_CONFIG_HOME"] = work
        listing = ["# Sample scores", "",
                   "Every file in `samples/` is written by Kolvarine itself from a source made by",
                   "`tools/make_samples.py`. None is taken from another program or edition: the pieces",
                   "of our own are not transcriptions of the works their file names recall; the names are",
                   "those of the program's sample menu. The credit of each score states its source.", "",
                   "| sample | title | source |", "|---|---|---|"]
        for name, source, beats, fifths, parts, page, breaks in SAMPLES:
            check(parts, beats)
            source_path = os.path.join(work, name + ".musicxml")
            with open(source_path, "w", encoding="utf-8") as handle:
                handle.write(score_xml(source, beats, fifths, parts, page, breaks))
            subprocess.run([maker, source_path, os.path.join(target, name + ".vtcx")], check=True, env=env)
            title, credit = SOURCES[source]
            listing.append("| %s | %s | %s |" % (name, title, credit))
    with open(os.path.join(root, "SAMPLES.md"), "w", encoding="utf-8") as handle:
        handle.write("\n".join(listing) + "\n")


if __name__ == "__main__":
    main()
