#include "layout/notationstack.h"

#include "layout/markrules.h"
#include "model/measure.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "score.h"

#include <algorithm>

namespace {

bool isEven(int step)
{
    return step % 2 == 0;
}

// Where the stack of a staff note's notations starts across it, in note-font sizes, as
// (horizontal writing, vertical writing): off the head on the side away from the stem, the
// further for a chord, and further where the head sits on a line outside the staff.
std::pair<double, double> staffStackStart(const Score &score, const Measure &measure, int part, const Voice &voice,
                                          int noteNo, const Note &note)
{
    int base = noteNo;
    while (base > 0 && voice.notes[base]->chord)
        --base;
    const int chordSize = std::max(1, voice.notes[base]->numChordNotes);
    const int lastIndex = std::min<int>(base + chordSize, voice.notes.size()) - 1;
    const int l = score.getNote5LineIndex(&measure, part, &note);
    const int lc = score.getNote5LineIndex(&measure, part, voice.notes[lastIndex]);
    const double d = lc - l;
    if (note.stemType == StemUp)
        return {l >= -2 && isEven(l) ? 0.45 : 0.32, l >= -2 && isEven(l) ? -0.13 : 0.0};
    if (note.numChordNotes > 1) {
        const bool low = lc <= 2 && isEven(lc);
        return {(low ? -0.18 : -0.06) - 0.125 * d, (low ? 0.27 : 0.15) + 0.125 * d};
    }
    const bool low = l <= 2 && isEven(l);
    return {low ? -0.18 : -0.06, low ? 0.277 : 0.145};
}

} // namespace

NotationStack::NotationStack(const Score &score, const Measure &measure, int part, const Voice &voice, int noteNo,
                             double fontSize)
    : flow(score.page->flow())
{
    const Note &note = *voice.notes[noteNo];
    staff = score.parts[part]->notationstyle == StaffNotation;
    stemUp = note.stemType == StemUp;
    fs = fontSize;
    pixelsPerMm = score.page->pixelPerMillimeter;
    offset = score.style->notationOffset;
    base = fs * score.page->glyphScale * (note.grace ? score.style->graceNoteScale : 1.0) * (staff ? 0.7 : 1.0);
    std::tie(along, across) = staff ? staffStackStart(score, measure, part, voice, noteNo, note)
                                    : std::pair(offset, offset);
}

bool NotationStack::holds(const Notation &notation, const Note &note)
{
    return MarkRules::standsAtNote(notation) && !(notation.notationType == Fermata && note.grace);
}

QSizeF NotationStack::scale(double thin) const
{
    return flow.size(base * thin, base);
}

QSizeF NotationStack::drawnSize(const QSizeF &bounds, double thin) const
{
    const QSizeF by = scale(thin);
    return QSizeF(bounds.width() * by.width(), bounds.height() * by.height()) / pixelsPerMm;
}

QPointF NotationStack::place(const QSizeF &size, double thin, double noteAlong)
{
    // Over a staff the glyphs stack away from an up stem, towards greater coordinates across
    // the page and smaller ones down it; away from a down stem the other way; beside
    // traditional notes towards smaller coordinates, the second and later ones down a page
    // half as far apart again.
    const double glyphAlong = thin * flow.along(size) / fs;
    const double depth = flow.across(size) / fs;
    double at = 0.0;
    if (flow.horizontal()) {
        if (staff && stemUp) {
            at = along;
            along += depth + 0.1;
        } else {
            along -= depth;
            at = along - offset;
            along -= staff ? depth + (made == 0 ? 0.05 : 0.1) : 0.1;
        }
    } else {
        if (staff && stemUp)
            across -= depth + 0.05;
        else if (staff)
            across += depth + (made == 0 ? 0.05 : 0.1);
        else
            across -= made == 0 ? depth + 0.05 : 1.5 * depth;
        at = across - offset;
    }
    ++made;
    return QPointF(0.5 * (noteAlong / fs - glyphAlong), at);
}

std::pair<double, double> NotationStack::span(const QPointF &at, const QSizeF &size) const
{
    const double near = fs * (at.y() + offset);
    return {near, near + flow.across(size)};
}
