#ifndef PAGESTART_H
#define PAGESTART_H

#include "model/page.h"
#include "scene/beams.h"
#include "scene/brackets.h"
#include "scene/longrep.h"
#include "scene/octshift.h"
#include "scene/slurs.h"
#include "scene/syllabics.h"
#include "scene/tie.h"
#include "scene/wavyline.h"
#include "scene/wedge.h"

#include <QList>
#include <QtGlobal>

#include <utility>

class Measure;

// The states of a part's list of spanner objects (one per voice slot or lyric line) that hold
// something open, by index in the list; the others stand as new. A long score keeps one of
// these per page, so the idle ones are not stored.
template<typename Object>
using OpenStates = QList<std::pair<int, typename Object::State>>;

// What one part's spanners hold open from one measure to the next.
struct PartSpanners
{
    // Empty when no tie is open.
    Tie::State tie;
    OpenStates<Syllabics> syllabics;
    OpenStates<Slurs> slurs;
    OpenStates<Beams> beams;
    OpenStates<LongRep> longReps;
    WaveLine::State waveLine {};
    Wedge::Starts wedge {};
    std::array<bool, Wedge::SlotCount> crescendo {};
    Brackets::Starts brackets {};
    OctShift::Starts octShift {};

    bool operator==(const PartSpanners &other) const
    {
        if (!(tie == other.tie && syllabics == other.syllabics && slurs == other.slurs && beams == other.beams
              && longReps == other.longReps && waveLine == other.waveLine && wedge == other.wedge
              && brackets == other.brackets && octShift == other.octShift))
            return false;
        // A wedge's opening is read only while its slot holds a start.
        for (int i = 0; i < Wedge::SlotCount; ++i) {
            if (wedge.measure[i] && crescendo[i] != other.crescendo[i])
                return false;
        }
        return true;
    }
};

// Where the scene build stood when it began a page: the first measure it places there (in the
// file's list and the generated one), the measure number it counts on from, and what it
// carries over from the page before (open spanners and endings, a barline drawn for the next
// measure). A page that begins in the same state, and whose layout did not change, is drawn as
// before, so a relayout keeps its items; one whose layout changed is drawn again from here.
struct PageStart
{
    Page::Cursor cursor;
    // The page's first measure, in the file's list; the generated index of the measure placed
    // before it; the page's first generated measure in the frame pass.
    int measure = 0;
    int generated = -1;
    int frame = 0;
    int measureNumber = 0;
    bool barlineCarry = false;
    Measure *endingStart = nullptr;
    QList<PartSpanners> spanners;
    // What the layout left for the page's measures (see `pageLayoutHash`).
    quint64 layout = 0;

    // The same place and state, a page the build may go on from as well as from this one.
    bool sameStart(const PageStart &other) const
    {
        return cursor == other.cursor && measure == other.measure && generated == other.generated
            && frame == other.frame && measureNumber == other.measureNumber && barlineCarry == other.barlineCarry
            && endingStart == other.endingStart && spanners == other.spanners;
    }
};

#endif
