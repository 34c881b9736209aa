#!/usr/bin/env python3
"""Checks the include lines of Source/ against the layer order of Source/README.md.

A layer may include the layers above it in the order, never those below. The score facade
(score.h, score.cpp) and main.cpp stand outside the order: every layer meets on the facade.
The include lines that go against the order today are listed below with the reason each one
stands; any other one fails the check, so that the map stays true. An include is read in
every form the compiler takes: in quotes or in angle brackets, from Source/ or relative to the
including file ("../shell/x.h"), or climbing out of Source/ and back in ("../Source/shell/x.h",
"../../Source/shell/x.h"). The headers the build generates from the shell's forms (ui_*.h) are
the shell's. Run from anywhere:
    python3 tools/check_layers.py
Before the real tree the script checks itself on a small tree it plants in a temporary folder,
with an include against the order in each form: one it does not refuse fails the run.
"""

import pathlib
import posixpath
import re
import sys
import tempfile

# The layers, from the top down; a folder's subfolders belong to its layer.
ORDER = ["model", "io", "naming", "layout", "scene", "edit", "shell"]

# (including file, included header): why the line stands against the order.
ALLOWED = {
    # A note keeps the name map its note name was read from.
    ("model/note.h", "naming/notenamemap.h"): "a note keeps the name map of its note name",
    # The writing direction is a value the page and a measure hand to everything they lay out.
    ("model/measure.h", "layout/flow.h"): "a measure's rectangles are read through the writing direction",
    ("model/page.h", "layout/flow.h"): "the page gives the writing direction",
    # A measure owns its aligner, layouter and align items, and makes the glyphs they hold.
    ("model/voice.cpp", "layout/alignitem.h"): "a voice owns the align items of its notes",
    ("model/score_symbols.cpp", "layout/alignitem.h"): "a symbol is resolved through its note's align item",
    ("model/measure.cpp", "layout/aligner.h"): "a measure owns its aligner",
    ("model/measure.cpp", "layout/alignitem.h"): "a measure owns its align items",
    ("model/measure.cpp", "layout/glyphgeometry.h"): "a measure sizes the glyphs it makes",
    ("model/measure.cpp", "layout/layouter.h"): "a measure owns its layouter",
    ("model/measure.cpp", "scene/glyphitem.h"): "a measure makes the glyphs of its notes",
    ("model/measure.cpp", "scene/lineitem.h"): "a measure draws its time ticks",
    ("model/measure.cpp", "scene/scene.h"): "a measure adds its time ticks to the scene",
    # A part owns the progress of its spanners over a scene build.
    ("model/part.cpp", "scene/beams.h"): "a part owns its beams' progress",
    ("model/part.cpp", "scene/brackets.h"): "a part owns its brackets' progress",
    ("model/part.cpp", "scene/longrep.h"): "a part owns its long rests' progress",
    ("model/part.cpp", "scene/octshift.h"): "a part owns its octave shifts' progress",
    ("model/part.cpp", "scene/slurs.h"): "a part owns its slurs' progress",
    ("model/part.cpp", "scene/syllabics.h"): "a part owns its syllable lines' progress",
    ("model/part.cpp", "scene/tie.h"): "a part owns its ties' progress",
    ("model/part.cpp", "scene/wavyline.h"): "a part owns its wavy lines' progress",
    ("model/part.cpp", "scene/wedge.h"): "a part owns its wedges' progress",
    # An align item owns its glyph until the scene takes it.
    ("layout/alignitem.h", "scene/glyphitem.h"): "an align item owns its glyph until the scene takes it",
    ("layout/alignitem.cpp", "scene/glyphitem.h"): "an align item owns its glyph until the scene takes it",
    # The regeneration driver runs every step, the scene build included.
    ("layout/score_gen.cpp", "scene/brackets.h"): "the driver resets the spanners before a build",
    ("layout/score_gen.cpp", "scene/octshift.h"): "the driver resets the spanners before a build",
    ("layout/score_gen.cpp", "scene/scene.h"): "the driver clears and fills the scene",
    ("layout/score_gen.cpp", "scene/scenebuilder.h"): "the driver runs the scene build",
    # Reading and exporting drive the layout and the scene they need.
    ("io/score_xml.cpp", "scene/scene.h"): "a re-read clears the scene that points into the old model",
    ("io/score_export.cpp", "layout/relayout.h"): "an export lays out the pages it writes",
    ("io/score_export.cpp", "scene/pagerender.h"): "an export renders the pages",
    ("io/score_export.cpp", "scene/scene.h"): "an export renders the scene",
    ("io/score_export.cpp", "scene/svgglyphs.h"): "an SVG export writes the glyphs",
    ("io/score_lyricnames.cpp", "layout/layouter.h"): "note names as lyrics number their line as laid out",
    # Edits that open a dialog of the shell.
    ("edit/score_notename_change.cpp", "shell/notenamedialog.h"): "the note-name change opens its chooser",
    ("edit/score_directive_edit.cpp", "shell/dialogtranspose.h"): "the transposing edit opens its dialog",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def layer_of(path):
    """The layer of a path relative to Source/, or None outside the layers."""
    head = path.split("/", 1)[0]
    return head if "/" in path and head in ORDER else None


# The headers the build generates from the shell's forms, which only the shell may include.
FORM_HEADER = re.compile(r"^ui_[^/]*\.h$")


def within(source, folder, header):
    """The path `header` reaches from `folder` (relative to Source/), relative to Source/; None
    where it climbs out of Source/ and does not come back in."""
    reached = posixpath.normpath(posixpath.join(source.name, folder, header))
    return reached.split("/", 1)[1] if reached.startswith(source.name + "/") else None


def included(source, name, header, quoted):
    """The header an include line of `name` reaches, relative to Source/, or None outside it.
    The compiler looks beside the including file first for a quoted name, then in Source/: the
    first place that holds the header is the one reached; where neither does, the first that
    lies in a layer, so that a line is judged by what it would reach once the header is there."""
    if FORM_HEADER.match(posixpath.basename(header)):
        return "shell/" + posixpath.basename(header)
    places = [within(source, posixpath.dirname(name), header)] if quoted else []
    places = [place for place in places + [within(source, "", header)] if place is not None]
    for place in places:
        if (source / place).is_file():
            return place
    return next((place for place in places if layer_of(place) is not None), None)


def against_order(source):
    """The include lines of the tree at `source` against the layer order: (file, line number,
    header reached relative to Source/)."""
    against = []
    for path in sorted(source.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        name = path.relative_to(source).as_posix()
        own = layer_of(name)
        if own is None:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            header = included(source, name, match.group(1) or match.group(2), bool(match.group(1))) if match else None
            other = layer_of(header) if header else None
            if other is not None and ORDER.index(other) > ORDER.index(own):
                against.append((name, number, header))
    return against


def self_check():
    """Plants a tree with scene files that include a shell header in each form an include
    takes, and shell and scene files that include headers of their own layer or one above;
    the names of the forms the check does not refuse, and of lines it refuses wrongly."""
    planted = {
        "scene/quoted.cpp": '#include "shell/dialog.h"',
        "scene/angled.cpp": "#include <shell/dialog.h>",
        "scene/climbing.cpp": '#include "../shell/dialog.h"',
        "scene/spaced.cpp": '  #  include"shell/dialog.h"',
        "scene/staff/deep.cpp": '#include "../../shell/dialog.h"',
        # Out of Source/ and back in, from Source/ and from beside the file.
        "scene/rooted.cpp": '#include "../Source/shell/dialog.h"',
        "scene/rooted2.cpp": '#include "../../Source/shell/dialog.h"',
        "scene/staff/rooted3.cpp": '#include "../../../Source/shell/dialog.h"',
        # The shell's generated form headers, in quotes and in angle brackets.
        "scene/form.cpp": '#include "ui_mainwindow.h"',
        "edit/form.cpp": "#include <ui_dialog.h>",
        # Not against the order: a header of the layer itself or of one above, beside the
        # file, climbing, or out of Source/ and back in; the shell's own form header.
        "shell/dialog.cpp": '#include "dialog.h"\n#include "../scene/quoted.h"\n#include "ui_dialog.h"',
        "scene/beside.cpp": '#include "staff/deep.h"\n#include "../Source/model/note.h"',
        "edit/rooted.cpp": '#include "../../Source/scene/staff/deep.h"',
    }
    refused = {
        "scene/quoted.cpp", "scene/angled.cpp", "scene/climbing.cpp", "scene/spaced.cpp", "scene/staff/deep.cpp",
        "scene/rooted.cpp", "scene/rooted2.cpp", "scene/staff/rooted3.cpp", "scene/form.cpp", "edit/form.cpp",
    }
    with tempfile.TemporaryDirectory() as folder:
        # Named as the real folder, so that a path out of it and back in names it.
        source = pathlib.Path(folder) / "Source"
        for name, text in planted.items():
            (source / name).parent.mkdir(parents=True, exist_ok=True)
            (source / name).write_text(text + "\n", encoding="utf-8")
        (source / "shell/dialog.h").write_text("\n", encoding="utf-8")
        (source / "scene/staff/deep.h").write_text("\n", encoding="utf-8")
        found = {name for name, _, _ in against_order(source)}
    return sorted(refused - found) + [name + " (refused wrongly)" for name in sorted(found - refused)]


def main():
    missed = self_check()
    for name in missed:
        print(f"the check does not see the include line planted in {name}")
    if missed:
        return 1
    source = pathlib.Path(__file__).resolve().parent.parent / "Source"
    against = against_order(source)
    new = [line for line in against if (line[0], line[2]) not in ALLOWED]
    for name, number, header in against:
        reason = ALLOWED.get((name, header))
        print(f"{name}:{number}: {header}: " + (reason if reason else "NEW, against the layer order"))
    stale = sorted(set(ALLOWED) - {(name, header) for name, _, header in against})
    for name, header in stale:
        print(f"{name}: {header}: allowed but no longer included; take it off the list")
    print(f"{len(against)} include lines against the layer order, {len(new)} of them new", file=sys.stderr)
    return 1 if new or stale else 0


if __name__ == "__main__":
    sys.exit(main())
