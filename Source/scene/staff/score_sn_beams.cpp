#include "score.h"

#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/beams.h"
#include "scene/lineitem.h"
#include "scene/scene.h"
#include "scene/staff/staffdirection.h"

#include <QBrush>
#include <QDebug>
#include <QGraphicsPolygonItem>
#include <QPen>

#include <array>
#include <optional>

// Beams of staff notation are fitted to the heads: computed along time ("along") and on the
// pitch axis ("across", in page coordinates) and turned into page points by the flow.

namespace {

// Beam sizes of a group, in note-font sizes.
struct BeamSizes
{
    double thickness;
    double gap;
    double reserve;
};

BeamSizes beamSizes(bool grace)
{
    return grace ? BeamSizes {0.07, 0.055, 3.5} : BeamSizes {0.12, 0.07, 4.0};
}

// Room for the beam stack beyond the stems' reserve, by the group's shortest value.
double beamStackRoom(int typeMax, const BeamSizes &size)
{
    const double t = size.thickness;
    const double g = size.gap;
    switch (typeMax) {
    case 8:
        return 0.2 + t;
    case 16:
        return 2 * t + g;
    case 32:
        return 3 * t + 2 * g;
    case 64:
        return 4 * t + 3 * g;
    case 128:
        return 5 * t + 4 * g;
    default:
        return 0.0;
    }
}

int beamLevelsOfType(int type)
{
    switch (type) {
    case 8:
        return 1;
    case 16:
        return 2;
    case 32:
        return 3;
    case 64:
        return 4;
    case 128:
        return 5;
    default:
        return 0;
    }
}

// What one group's walks share: the voice, the head size and the page's turn of axes.
class BeamGroup
{
public:
    BeamGroup(Score &owner, Measure *groupMeasure, int partIndex, int voiceIndex, int first,
              int last)
        : score(owner), measure(groupMeasure), part(partIndex), voice(voiceIndex), begin(first),
          end(last), flow(owner.page->flow()), k(owner.page->pixelPerMillimeter),
          fs(owner.parts[partIndex]->noteFontSize),
          notes(groupMeasure->voice(partIndex, voiceIndex)->notes), grace(notes[first]->grace),
          size(beamSizes(grace)),
          upSign(-flow.acrossSign())
    {
        const QGraphicsItem *head = measure->getItem(part, voice, notes[begin]->topNoteItem);
        const QRectF bounds = head->boundingRect();
        const QTransform m = head->transform();
        headSize = QSizeF(bounds.width() * m.m11(), bounds.height() * m.m22()) / k;
        headAlong = flow.along(headSize);
        headAcross = flow.across(headSize);
        headScaleAlong = flow.alongOf(m.m11(), m.m22());
    }

    bool counted(int i) const
    {
        const Note *note = notes[i];
        return !note->rest && (grace || !note->grace)
            && measure->alignItemExists(part, voice, note->topNoteItem);
    }
    // The next index of a walk over base notes only.
    int nextChord(int i) const { return i + std::max(1, notes[i]->numChordNotes); }
    int topOf(int i) const
    {
        return std::min<int>(i + std::max(1, notes[i]->numChordNotes), notes.size()) - 1;
    }
    bool up(int i) const { return notes[i]->stemType == StemUp; }
    // Across direction from the heads toward the beam.
    double stemSide(bool stemUp) const { return stemUp ? upSign : -upSign; }

    QPointF frame(int i) const
    {
        return measure->getItemFinalPosFrame(part, voice, notes[i]->topNoteItem);
    }
    // Where along time the stem of the chord at base index `base` stands, from note `i`'s head.
    double anchor(int i, int base, bool stemUp) const
    {
        const double at = flow.along(frame(i));
        if (stemUp || score.flipExistsInChord(measure, part, voice, base))
            return at + headAlong;
        return at;
    }
    // A head's place on the staff, kept near the staff for the fit.
    double staffPosition(int i, bool stemUp) const
    {
        Note *note = notes[i];
        int index = score.getNote5LineIndex(measure, part, note);
        if (stemUp && index < -6)
            index = -7;
        if (!stemUp && index > 6)
            index = 7;
        return score.getStaffLineLocation(part, index) + measure->staffCenter(note->staff, part);
    }
    double noteShift(int i) const
    {
        Note *note = notes[i];
        return note->noteShiftMajor
            * flow.alongOf(score.getNoteItemScaleX(measure, note, part, voice),
                           score.getNoteItemScaleY(measure, note, part, voice));
    }

    // The slope among eleven candidates whose line through the centre fits the points best.
    double bestTilt(const QList<QPointF> &points, const QPointF &centre) const
    {
        const double step = 0.01 * fs / headAlong;
        double best = 0.0;
        double bestError = 100000.0;
        for (int j = -5; j <= 5; ++j) {
            const double tilt = j * step;
            double error = 0.0;
            for (const QPointF &p : points) {
                const double d = tilt * (p.x() - centre.x()) + centre.y() - p.y();
                error += d * d;
            }
            if (error < bestError) {
                bestError = error;
                best = tilt;
            }
        }
        return best;
    }

    void addLine(double along1, double across1, double along2, double across2,
                 const QPen &pen) const
    {
        auto *item = new LineItem(flow.line(along1 * k, across1 * k, along2 * k, across2 * k));
        item->setPen(pen);
        score.scene->addItem(item);
    }
    void addStem(double along, double from, double to, bool stemUp, const QPen &pen) const
    {
        // The stem lies inside its anchor, its edge flush with it.
        const double at = along * k + (stemUp ? -0.5 : 0.5) * pen.widthF();
        const QLineF line = flow.line(at, from * k, at, to * k);
        auto *item = new LineItem(line);
        item->setPen(pen);
        score.scene->addItem(item);
    }
    void addSlash(double along, double across, bool stemUp, const QPen &pen) const
    {
        const double side = stemSide(stemUp);
        addLine(along - 0.13 * fs, across - side * 0.338 * fs, along + 0.13 * fs,
                across + side * 0.078 * fs, pen);
    }
    void addPolygon(const QPointF &from, const QPointF &to, double depth) const
    {
        // Points are (along, across); the depth goes across.
        QPolygonF polygon;
        for (const QPointF &p : {from, to, QPointF(to.x(), to.y() + depth),
                                 QPointF(from.x(), from.y() + depth), from})
            polygon << flow.point(p.x(), p.y()) * k;
        auto *item = new QGraphicsPolygonItem(polygon);
        QPen pen(Qt::black, 0);
        pen.setCapStyle(Qt::FlatCap);
        item->setPen(pen);
        item->setBrush(QBrush(Qt::black, Qt::SolidPattern));
        score.scene->addItem(item);
    }
    // The level pieces of one note at (along, across of level 0); `levelStep` moves from a
    // level to the next, `depth` is a level's thickness toward its other edge.
    void addLevels(int i, double along, double across, double levelStep, double depth,
                   double tilt)
    {
        const BeamCodes codes = beamCodesOf(notes, i, &Note::beams);
        for (int level = 0; level < MaxBeamLevels; ++level) {
            const QPointF at(along, across + levelStep * level);
            const int code = codes[level];
            const bool back = code == BeamBackwardHook
                || (code == BeamForwardHook && i != begin && i != end);
            if (code == BeamBegin) {
                starts[level] = at;
            } else if (code == BeamEnd) {
                // An end whose begin this group never gave draws nothing.
                if (starts[level])
                    addPolygon(*starts[level], at, depth);
                starts[level].reset();
            } else if (back) {
                addPolygon(QPointF(along - headAlong, at.y() - tilt * headAlong), at, depth);
            } else if (code == BeamForwardHook) {
                addPolygon(QPointF(along + headAlong, at.y() + tilt * headAlong), at, depth);
            }
        }
    }

    Score &score;
    Measure *measure;
    const int part;
    const int voice;
    const int begin;
    const int end;
    const Flow flow;
    const double k;
    const double fs;
    const QList<Note *> &notes;
    const bool grace;
    const BeamSizes size;
    const double upSign;
    QSizeF headSize;
    double headAlong = 0.0;
    double headAcross = 0.0;
    double headScaleAlong = 0.0;
    std::array<std::optional<QPointF>, MaxBeamLevels> starts;
};

// The beams and stems of a group on one staff, fitted to its heads; `gc` gets the heads'
// centre.
void gravityCenterBeamGrace(Score &score, Measure *measure, int part, int voice, int beginNoteNo,
                            int endNoteNo, QPointF *gc)
{
    BeamGroup group(score, measure, part, voice, beginNoteNo, endNoteNo);
    const QList<Note *> &notes = group.notes;
    *gc = QPointF();
    const int stemType = notes[beginNoteNo]->stemType;
    if (stemType != StemUp && stemType != StemDown)
        return;
    const bool up = stemType == StemUp;
    const double fs = group.fs;
    const double side = group.stemSide(up);

    // The points of the fit: each chord by its head nearest the beam.
    QList<QPointF> points;
    int typeMax = 0;
    for (int i = beginNoteNo; i <= endNoteNo; i = group.nextChord(i)) {
        const int used = up ? group.topOf(i) : i;
        if (!group.counted(used))
            continue;
        typeMax = std::max(typeMax, notes[used]->type);
        points.append({group.anchor(used, i, up), group.staffPosition(used, up)});
    }
    // A group without a note to hang a stem on draws nothing.
    if (points.isEmpty())
        return;
    QPointF centre;
    for (const QPointF &p : std::as_const(points))
        centre += p;
    centre /= double(points.size());
    *gc = group.flow.point(centre.x(), centre.y());
    const double tilt = group.bestTilt(points, centre);
    const auto beamAt = [&](double along) { return tilt * (along - centre.x()) + centre.y(); };

    // The head that comes nearest the beam line sets how far the line moves out.
    double clearance = 100000.0;
    int strokes = 0;
    for (int i = beginNoteNo; i <= endNoteNo; i = up ? i + 1 : group.nextChord(i)) {
        if (!group.counted(i))
            continue;
        int base = i;
        while (base > beginNoteNo && notes[base]->nthChord > 0)
            --base;
        const double line = beamAt(group.anchor(i, base, up)) + side * 0.5 * fs;
        const double head = group.flow.across(group.frame(i)) + 0.5 * group.headAcross;
        clearance = std::min(clearance, side * (line - head));
        if (notes[i]->tremoloType == TremoloSingle)
            strokes = std::max(strokes, tremoloStrokes(notes[i]->tremoloUnit));
    }

    const StaffDirection &dir = staffDirection(group.flow);
    const double reserve = group.size.reserve * 0.125 * fs;
    const double room = (beamStackRoom(typeMax, group.size) + 0.14 * strokes) * fs;
    const QGraphicsItem *head = measure->getItem(part, voice, notes[beginNoteNo]->topNoteItem);
    QPen stemPen(Qt::black, 1.3 * group.flow.alongOf(head->transform().m11(),
                                                    head->transform().m22()));
    stemPen.setCapStyle(Qt::FlatCap);
    const double levelStep = -side * (group.size.thickness + group.size.gap) * fs;
    const double depth = -side * group.size.thickness * fs;
    for (int i = beginNoteNo; i <= endNoteNo; i = group.nextChord(i)) {
        if (!group.counted(i))
            continue;
        Note *note = notes[i];
        const double along = group.anchor(i, i, up) + group.noteShift(i);
        const double beam = beamAt(along) + side * (2 * reserve - clearance + room);
        const double start = up ? group.flow.across(group.frame(i)) + dir.beamStemStartUp * fs
                                : group.flow.across(group.frame(group.topOf(i)))
                + (group.grace ? dir.beamStemStartDownGrace : dir.beamStemStartDown) * fs;
        note->stemEndLoc = beam - measure->staffCenter(note->staff, part);
        group.addStem(along, start, beam, up, stemPen);
        if (i == beginNoteNo && note->graceSlash)
            group.addSlash(along, beam, up, stemPen);
        group.addLevels(i, along, beam, levelStep, depth, tilt);
    }
}

// The beams and stems of a group across staves, the beam between its highest and lowest
// heads; `gc` gets the heads' centre.
void gravityCenterBeamMultiStaves(Score &score, Measure *measure, int part, int voice,
                                  int beginNoteNo, int endNoteNo, QPointF *gc)
{
    BeamGroup group(score, measure, part, voice, beginNoteNo, endNoteNo);
    const QList<Note *> &notes = group.notes;
    const double fs = group.fs;
    const double t = group.size.thickness * fs;
    const double g = group.size.gap * fs;
    *gc = QPointF();

    QList<QPointF> points;
    double lowest = 10000.0;
    double highest = -10000.0;
    for (int i = beginNoteNo; i <= endNoteNo; i = group.nextChord(i)) {
        const bool up = group.up(i);
        const int used = up ? group.topOf(i) : i;
        if (!group.counted(used))
            continue;
        const double position = group.staffPosition(used, up);
        points.append({group.anchor(used, i, up), position});
        lowest = std::min(lowest, position);
        highest = std::max(highest, position);
    }
    if (points.isEmpty())
        return;
    QPointF centre;
    for (const QPointF &p : std::as_const(points))
        centre += p;
    centre /= double(points.size());
    *gc = group.flow.point(centre.x(), centre.y());
    const double tilt = group.bestTilt(points, centre);
    const double middle = 0.5 * (lowest + highest);
    // The beam leans toward the side the first stem points to; a first note without stem
    // leaves it on the middle line.
    const int firstStem = notes[beginNoteNo]->stemType;
    const double offset = firstStem == StemUp     ? group.upSign * 2 * t
                          : firstStem == StemDown ? -group.upSign * 2 * t
                                                  : 0.0;

    const StaffDirection &dir = staffDirection(group.flow);
    const QGraphicsItem *head = measure->getItem(part, voice, notes[beginNoteNo]->topNoteItem);
    QPen stemPen(Qt::black, 0.25 * fs * group.flow.alongOf(head->transform().m11(),
                                                           head->transform().m22()));
    stemPen.setCapStyle(Qt::FlatCap);
    // Levels stack toward lower pitch; each one's edges lie at its place and a thickness
    // before it on the page's across axis.
    const double levelStep = -group.upSign * (t + g);
    const auto higher = [&](double a, double b) { return group.upSign * a > group.upSign * b ? a : b; };
    const auto lower = [&](double a, double b) { return group.upSign * a < group.upSign * b ? a : b; };
    for (int i = beginNoteNo; i <= endNoteNo; i = group.nextChord(i)) {
        if (!group.counted(i))
            continue;
        Note *note = notes[i];
        const bool up = group.up(i);
        const double along = group.anchor(i, i, up) + group.noteShift(i);
        const double line = tilt * (along - centre.x()) + middle + offset;
        double start;
        double stemEnd;
        if (up) {
            start = group.flow.across(group.frame(i)) + dir.crossStemStartUp * fs;
            stemEnd = higher(line - t, line);
        } else {
            start = group.flow.across(group.frame(group.topOf(i)))
                + (group.grace ? dir.crossStemStartDownGrace : dir.crossStemStartDown) * fs;
            const double deepest = line + levelStep * (std::max(1, beamLevelsOfType(note->type)) - 1);
            stemEnd = lower(deepest - t, deepest);
        }
        note->stemEndLoc = stemEnd - measure->staffCenter(note->staff, part);
        group.addStem(along, start, stemEnd, up, stemPen);
        if (i == beginNoteNo && note->graceSlash)
            group.addSlash(along, line, up, stemPen);
        group.addLevels(i, along, line, levelStep, -t, tilt);
    }
}

} // namespace

bool Score::flipExistsInChord(Measure *measure, int part, int voice, int noteIndex) const
{
    const Voice *slot = measure ? measure->voice(part, voice) : nullptr;
    if (!slot || noteIndex < 0 || noteIndex >= slot->notes.size())
        return false;
    const Note *note = slot->notes[noteIndex];
    if (note->nthChord != 0) {
        qDebug() << "flipExistsInChord illegal note is given: this is chord note!";
        return false;
    }
    const int end = std::min<int>(noteIndex + std::max(1, note->numChordNotes), slot->notes.size());
    for (int i = noteIndex; i < end; ++i) {
        if (slot->notes[i]->flipped)
            return true;
    }
    return false;
}

void Score::genStaffNoteBeams(Measure *measure, int part, int voice, int beginNoteNo,
                              int endNoteNo)
{
    const Voice *slot = measure ? measure->voice(part, voice) : nullptr;
    if (!slot || !parts.value(part) || beginNoteNo < 0 || endNoteNo >= slot->notes.size()
        || beginNoteNo > endNoteNo
        || !measure->alignItemExists(part, voice, slot->notes[beginNoteNo]->topNoteItem)) {
        qDebug() << "no beam group between notes" << beginNoteNo << "and" << endNoteNo;
        return;
    }
    const int staff = slot->notes[beginNoteNo]->staff;
    bool crossStaff = false;
    for (int i = beginNoteNo + 1; i <= endNoteNo && !crossStaff; ++i)
        crossStaff = slot->notes[i]->staff != staff;
    QPointF gc;
    if (crossStaff)
        gravityCenterBeamMultiStaves(*this, measure, part, voice, beginNoteNo, endNoteNo, &gc);
    else
        gravityCenterBeamGrace(*this, measure, part, voice, beginNoteNo, endNoteNo, &gc);
}
