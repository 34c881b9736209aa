/*
 * Works out where the two ends of a slur sit against their notes, in frame coordinates, without
 * drawing anything. The two Score methods gather the facts of both ends through slurEnd, then pass
 * them to a start rule and an end rule for horizontal or vertical writing. The rules choose by
 * stem direction and by the side the slur lies on. Away from the stem a point is set from a note
 * head; on the stem's side it may move to the stem's tip, and there the other end's stem can
 * decide too.
 */
#include "score.h"

#include "model/measure.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/voice.h"

#include <algorithm>

namespace {

// What the end-point rules know of one end's note N in its measure M.
struct SlurEnd
{
    QPointF base;   // frame position of N's head
    double w = 0.0; // head width (x extent)
    double h = 0.0; // head height (y extent)
    QPointF last;   // frame position of the head of the last note of N's chord
    // Across place of the stem's end: the horizontal rules use it as a y, the vertical ones as an
    // x.
    double tip = 0.0;
    bool beamed = false;
    bool staccato = false;
    // Staff steps from the middle line, larger for higher pitches; an even value stands on a line,
    // an odd one in a space.
    int li = 0;
    StemType stem = StemNone;
};

SlurEnd slurEnd(const Score &score, Measure *measure, Note *note, int part, int voice)
{
    SlurEnd end;
    end.base = measure->getItemFinalPosFrame(part, voice, note->topNoteItem);
    const QSizeF size = measure->getItemSize(part, voice, note->topNoteItem);
    end.w = size.width();
    end.h = size.height();
    const Note *last = note;
    if (const Voice *v = measure->voice(part, voice)) {
        const qsizetype at = v->notes.indexOf(note) + std::max(note->numChordNotes - 1, 0);
        // indexOf gives -1 for a note the voice does not hold, and a three-note chord would then
        // make `at` 1, a possible index of an unrelated note. The first test keeps `last` at the
        // note itself.
        if (v->notes.indexOf(note) >= 0 && at < v->notes.size())
            last = v->notes[at];
    }
    end.last = measure->getItemFinalPosFrame(part, voice, last->topNoteItem);
    end.tip = measure->staffCenter(note->staff, part) + note->stemEndLoc;
    end.beamed = note->beams[0] != 0;
    end.staccato = note->notations.size() >= 2 && note->notations[1]->notationType == Staccato;
    end.li = score.getNote5LineIndex(measure, part, note);
    end.stem = note->stemType;
    return end;
}

// Keeping clear of a staccato dot: away from the head by a share of its height, more when the
// dot stands on the slur's side of a line near the middle.
double staccatoClearance(const SlurEnd &e, bool nearLine, double onLine, double otherwise, double plain)
{
    if (!e.staccato)
        return plain;
    return nearLine && e.li % 2 == 0 ? onLine : otherwise;
}

// Horizontal writing: up the page above the notes (rule U), down below them (rule D).
double ruleU(const SlurEnd &e)
{
    // With a dot, li 2 gives 0.35 of the head height, while li 1 (a space) and li 4 (past the
    // limit) give 0.25. The minus sign lifts the point, since y grows down the page.
    return -staccatoClearance(e, e.li <= 2, 0.35, 0.25, 0.05) * e.h;
}

double ruleD(const SlurEnd &e)
{
    return staccatoClearance(e, e.li >= -2, 0.63, 0.52, 0.33) * e.h;
}

QPointF horiStart(const SlurEnd &e, bool above)
{
    QPointF p = e.base;
    if (e.stem == StemUp && above) {
        p.setY(e.tip);
        p.rx() += 0.8 * e.w;
        if (e.beamed)
            p.ry() -= 0.1 * e.h;
    } else if (e.stem == StemUp) {
        p.rx() += 0.3 * e.w;
        p.ry() += ruleD(e);
    } else if (e.stem == StemDown && above) {
        p.rx() += 0.3 * e.w;
        // y is taken afresh from the chord's last head, while x stays with N.
        p.setY(e.last.y() + ruleU(e));
    } else if (e.stem == StemDown) {
        p.setY(e.tip);
        if (e.beamed)
            p.ry() += 0.1 * e.h;
        else
            p.rx() += 0.3 * e.w;
    } else if (above) {
        p.rx() += 0.26 * e.w;
        p.ry() += ruleU(e);
    } else {
        p += QPointF(0.2 * e.w, 0.3 * e.h);
    }
    return p;
}

QPointF horiEnd(const SlurEnd &e, const SlurEnd &start, bool above)
{
    QPointF p = e.base;
    const bool startUp = start.stem == StemUp;
    if (e.stem == StemUp && above) {
        // With a start whose stem is not up, the order of the tests matters. For an end at li -3,
        // a start at -4 gives 0.1 h above the head position, a start at 1 gives 0.2 h, and a start
        // at 3, six steps higher, switches to the tip.
        if (startUp)
            p.setY(e.tip);
        else if (start.li < e.li)
            p.ry() -= 0.1 * e.h;
        else if (start.li < e.li + 6)
            p.ry() -= 0.2 * e.h;
        else
            p.setY(e.tip + 0.2 * e.h);
        // Comes on top of the case chosen above: a beamed end lifted by 0.1 h there ends up 0.2 h
        // above the head position.
        p += e.beamed ? QPointF(0.8 * e.w, -0.1 * e.h) : QPointF(0.3 * e.w, 0.0);
    } else if (e.stem == StemUp) {
        p.rx() += 0.3 * e.w;
        p.ry() += ruleD(e);
    } else if (e.stem == StemDown && above) {
        p.rx() += 0.3 * e.w;
        p.setY(e.last.y() + ruleU(e));
    } else if (e.stem == StemDown) {
        // The same steps turned over: for an end at li 3, an up-stem start at 4 gives 0.1 h, one
        // at -1 gives 0.6 h, and one at -3 goes to the tip.
        if (startUp && start.li > e.li)
            p.ry() += 0.1 * e.h;
        else if (startUp && start.li > e.li - 6)
            p.ry() += 0.6 * e.h;
        else if (startUp)
            p.setY(e.tip - 0.2 * e.h);
        else
            p.setY(e.tip);
        p += e.beamed ? QPointF(0.0, 0.1 * e.h) : QPointF(-0.1 * e.w, 0.0);
    } else if (above) {
        p.rx() += 0.25 * e.w;
        p.ry() += ruleU(e);
    } else {
        p += QPointF(0.2 * e.w, 0.3 * e.h);
    }
    return p;
}

// Vertical writing: to the right of the notes above them, to the left below them.
double rightOfDownStem(const SlurEnd &e)
{
    return staccatoClearance(e, e.li <= 2, 1.1, 0.9, 0.57) * e.h;
}

double leftOfUpStem(const SlurEnd &e)
{
    // Without a dot the distance is a share of the head's width, not its height, so the 0.0 passed
    // as the plain value is not reached.
    return e.staccato ? staccatoClearance(e, e.li >= -2, 0.6, 0.4, 0.0) * e.h : 0.05 * e.w;
}

// The rows both ends share.
bool vertCommon(const SlurEnd &e, bool above, QPointF *p)
{
    if (e.stem == StemUp && !above) {
        *p += QPointF(-leftOfUpStem(e), 0.3 * e.h);
    } else if (e.stem == StemDown && above) {
        *p = QPointF(e.last.x() + rightOfDownStem(e), p->y() + 0.3 * e.h);
    } else if (e.stem != StemUp && e.stem != StemDown) {
        *p += above ? QPointF(0.34 * e.w, 0.25 * e.h) : QPointF(-0.08 * e.w, 0.2 * e.h);
    } else {
        // `p` is still untouched here, so the caller can begin its own rule from the head's
        // position.
        return false;
    }
    return true;
}

QPointF vertStart(const SlurEnd &e, const SlurEnd &stop, bool above)
{
    QPointF p = e.base;
    if (vertCommon(e, above, &p))
        return p;
    // Only two cases get past vertCommon: stem up with the slur above, and stem down with it
    // below. That is why `above` is not tested again.
    if (e.stem == StemUp) {
        if (stop.stem == StemUp)
            p.setX(e.tip);
        else
            p.rx() += 0.65 * e.h;
        p += e.beamed ? QPointF(0.1 * e.w, 0.2 * e.h) : QPointF(0.0, 0.7 * e.h);
    } else {
        if (stop.stem == StemUp)
            p.rx() -= 0.05 * e.w;
        else
            p.setX(e.tip);
        // Adds to the shift for an up-stem stop, which makes 0.1 w in all; from the tip it is 0.05
        // w.
        p.rx() -= 0.05 * e.w;
        if (!e.beamed)
            p.ry() += 0.1 * e.h;
    }
    return p;
}

QPointF vertEnd(const SlurEnd &e, const SlurEnd &start, bool above)
{
    QPointF p = e.base;
    if (vertCommon(e, above, &p))
        return p;
    if (e.stem == StemUp) {
        if (start.stem == StemUp)
            p.setX(e.tip);
        else
            p.rx() += 0.35 * e.w;
        p += e.beamed ? QPointF(0.1 * e.w, 0.8 * e.h) : QPointF(0.0, 0.3 * e.h);
    } else {
        // A stemless start counts as a down stem here and leads to the tip, whereas in the stem-up
        // case it keeps the point at the head.
        if (start.stem == StemUp)
            p.rx() -= 0.2 * e.w;
        else
            p.setX(e.tip);
        p.ry() -= 0.1 * e.h;
    }
    return p;
}

} // namespace

void Score::getSlurStartEndPosHori(Measure *startMeasure, Note *startNote, Measure *stopMeasure,
                                   Note *stopNote, int part, int startVoice, int stopVoice, bool above,
                                   QPointF *start, QPointF *end) const
{
    const SlurEnd s = slurEnd(*this, startMeasure, startNote, part, startVoice);
    const SlurEnd e = slurEnd(*this, stopMeasure, stopNote, part, stopVoice);
    *start = horiStart(s, above);
    *end = horiEnd(e, s, above);
}

void Score::getSlurStartEndPosVert(Measure *startMeasure, Note *startNote, Measure *stopMeasure,
                                   Note *stopNote, int part, int startVoice, int stopVoice, bool above,
                                   QPointF *start, QPointF *end) const
{
    // Both ends must be known before either point is set, because in vertical writing the start
    // rule reads the stop's stem as well.
    const SlurEnd s = slurEnd(*this, startMeasure, startNote, part, startVoice);
    const SlurEnd e = slurEnd(*this, stopMeasure, stopNote, part, stopVoice);
    *start = vertStart(s, e, above);
    *end = vertEnd(e, s, above);
}
