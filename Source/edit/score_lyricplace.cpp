// Bulk edits of a part's lyric lines: marking them deleted and placing them above, below or
// close to their notes, each as one undo step that the calling command regenerates after.
#include "score.h"

#include "edit/notecommands.h"
#include "edit/offsetcommands.h"
#include "edit/stepstack.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"

#include <QFontMetrics>

namespace {

// Calls `visit(measure, note, lyricRef, lyric)` for every lyric of the part, deleted ones
// included: voice slots outermost, then measures in file order, notes, and the note's lyrics;
// a voice that is not used is passed over.
template<typename Visit>
void forEachLyric(const QList<Measure *> &measures, int part, Visit &&visit)
{
    for (int v = 0; v < MaxVoices; ++v) {
        for (int m = 0; m < measures.size(); ++m) {
            const Voice *voice = measures[m]->voice(part, v);
            if (!voice || !voice->used)
                continue;
            for (int n = 0; n < voice->notes.size(); ++n) {
                Note *note = voice->notes[n];
                for (int k = 0; k < note->lyrics.size(); ++k)
                    visit(measures[m], note, SymbolRef {ItemLyric, m, part, v, n, k}, note->lyrics[k]);
            }
        }
    }
}

// The lyric's place across the notes, in note-font ratios: `y` in horizontal writing, `w` in
// vertical writing (where the offset across is -w).
struct Across
{
    double y;
    double w;
};

// Beyond the top of the notes; the staff's top line (L = 4) and above reach further.
Across overTop(double L, double r)
{
    if (L < 4)
        return {-0.6 - r, 0.6};
    return {-0.125 * (L + 1) - 0.1 - r, 0.125 * (L + 1) + 0.1};
}

// Beyond the bottom of the notes; from the staff's bottom line (L = -4) down they reach further.
Across underBottom(double L, double r, double y, double vertical)
{
    if (L > -4)
        return {y, -0.6 - r};
    return {0.125 * (1 - L) + 0.1, vertical};
}

Across closeTo(const Note &note, double L, double r)
{
    if (note.rest)
        return {0.6, -0.6 - r};
    switch (note.stemType) {
    case StemUp:
        return underBottom(L, r, 0.6, -0.125 * (1 - L) + 0.1 - r);
    case StemDown:
        return overTop(L, r);
    case StemNone:
        break;
    }
    const double w = L >= 0 ? 0.6 : -0.6 - r;
    if (L >= 4)
        return {-0.125 * (L + 1) - 0.1 - r, w};
    if (L >= 0)
        return {-0.6 - r, w};
    if (L > -4)
        return {0.6, w};
    return {0.125 * (1 - L) + 0.1, w};
}

Across below(const Note &note, double L, double A, double r)
{
    if (note.stemType == StemDown)
        return {A > 0.5 ? A + 0.1 : 0.6, A < -0.5 ? A - 0.1 - r : -0.6 - r};
    return underBottom(L, r, 0.55, 0.125 * L - 0.1 - r);
}

Across above(const Note &note, double L, double A, double r)
{
    if (note.stemType == StemUp)
        return {A < -0.5 ? A - 0.1 - r : -0.6 - r, A > 0.5 ? A + 0.1 : 0.6};
    return overTop(L, r);
}

Across placed(LyricSide side, const Note &note, double L, double A, double r)
{
    switch (side) {
    case LyricAbove:
        return above(note, L, A, r);
    case LyricBelow:
        return below(note, L, A, r);
    case LyricClose:
        break;
    }
    return closeTo(note, L, r);
}

} // namespace

void Score::deleteLyrics2(int partNo, int lyricNo)
{
    if (partNo < 0 || partNo >= parts.size())
        return;
    undoStack->beginMacro(QStringLiteral("deleteLyrics2"));
    forEachLyric(measures, partNo, [&](Measure *, Note *, const SymbolRef &ref, const Lyrics *lyric) {
        if (lyricNo == 0 || lyric->number == lyricNo)
            undoStack->push(withText(new DeleteLyric(this, ref), QStringLiteral("DeleteLyric")));
    });
    undoStack->endMacro();
}

void Score::moveLyrics2(int partNo, int lyricNo, LyricSide side)
{
    if (partNo < 0 || partNo >= parts.size())
        return;
    const Part *part = parts[partNo];
    // The lyric line's height in note-font sizes.
    const double r = QFontMetrics(part->lyricsFont).height() / page->pixelPerMillimeter / part->noteFontSize;
    const bool horizontal = page->scoreHorizontalQ;
    undoStack->beginMacro(QStringLiteral("moveLyrics2"));
    forEachLyric(measures, partNo, [&](Measure *measure, Note *note, const SymbolRef &ref, const Lyrics *lyric) {
        if (lyric->number != lyricNo)
            return;
        const double L = getNote5LineIndex(measure, partNo, note);
        const double A = note->stemEndLoc / part->noteFontSize;
        const Across across = placed(side, *note, L, A, r);
        const QPointF ratio = horizontal ? QPointF(-0.2 * r, across.y) : QPointF(-0.3 * r, -across.w);
        undoStack->push(withText(new LyricMove(this, ref, ratio), QStringLiteral("LyricMove")));
    });
    undoStack->endMacro();
}
