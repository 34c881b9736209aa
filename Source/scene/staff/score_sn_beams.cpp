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

// The size of a group's first head on the page (along, across, mm).
QSizeF firstHeadSize(const Measure *measure, int part, int voice, const Note *first, const Flow &flow, double k)
{
    const QGraphicsItem *head = measure->getItem(part, voice, first->topNoteItem);
    const QRectF bounds = head->boundingRect();
    const QTransform m = head->transform();
    const QSizeF size = QSizeF(bounds.width() * m.m11(), bounds.height() * m.m22()) / k;
    return {flow.along(size), flow.across(size)};
}

// What one group's drawing walks share: the group's shape, read off the heads where the layout
// placed them, and the page's turn of axes.
class BeamGroup : public StaffBeam
{
public:
    BeamGroup(Score &owner, Measure *groupMeasure, int partIndex, int voiceIndex, int first, int last)
        : StaffBeam(owner, groupMeasure, partIndex, voiceIndex, first, last,
                    [groupMeasure, partIndex, voiceIndex, flow = owner.page->flow()](int i) {
                        const QPointF at = groupMeasure->getItemFinalPosFrame(
                            partIndex, voiceIndex, groupMeasure->voice(partIndex, voiceIndex)->notes[i]->topNoteItem);
                        return QPointF(flow.along(at), flow.across(at));
                    },
                    firstHeadSize(groupMeasure, partIndex, voiceIndex,
                                  groupMeasure->voice(partIndex, voiceIndex)->notes[first], owner.page->flow(),
                                  owner.page->pixelPerMillimeter),
                    -owner.page->flow().acrossSign()),
          score(owner), measure(groupMeasure), part(partIndex), voice(voiceIndex), flow(owner.page->flow()),
          k(owner.page->pixelPerMillimeter)
    {
    }

    // A stem pen of `width` note-font sizes, as wide as the group's first head is scaled.
    QPen stemPen(double width) const
    {
        const QGraphicsItem *head = measure->getItem(part, voice, notes[begin]->topNoteItem);
        QPen pen(Qt::black, width * flow.alongOf(head->transform().m11(), head->transform().m22()));
        pen.setCapStyle(Qt::FlatCap);
        return pen;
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
    const Flow flow;
    const double k;
    std::array<std::optional<QPointF>, MaxBeamLevels> starts;
};

// The beams and stems of a group on one staff, fitted to its heads.
void gravityCenterBeamGrace(Score &score, Measure *measure, int part, int voice, int beginNoteNo,
                            int endNoteNo)
{
    BeamGroup group(score, measure, part, voice, beginNoteNo, endNoteNo);
    const std::optional<StaffBeam::Edge> edge = group.edge();
    // A group without a note to hang a stem on draws nothing.
    if (!edge)
        return;
    const QList<Note *> &notes = group.notes;
    const bool up = notes[beginNoteNo]->stemType == StemUp;
    const double fs = group.fs;
    const double side = group.stemSide(up);
    const StaffDirection &dir = staffDirection(group.flow);
    const QPen stemPen = group.stemPen(1.3);
    const double levelStep = -side * (group.size.thickness + group.size.gap) * fs;
    const double depth = -side * group.size.thickness * fs;
    for (int i = beginNoteNo; i <= endNoteNo; i = group.nextChord(i)) {
        if (!group.counted(i))
            continue;
        Note *note = notes[i];
        const double along = group.stemAlong(i, up);
        const double beam = edge->at(along);
        const double start = up ? group.headFrame(i).y() + dir.beamStemStartUp * fs
                                : group.headFrame(group.topOf(i)).y()
                + (group.grace ? dir.beamStemStartDownGrace : dir.beamStemStartDown) * fs;
        note->stemEndLoc = beam - measure->staffCenter(note->staff, part);
        group.addStem(along, start, beam, up, stemPen);
        if (i == beginNoteNo && note->graceSlash)
            group.addSlash(along, beam, up, stemPen);
        group.addLevels(i, along, beam, levelStep, depth, edge->tilt);
    }
}

// The beams and stems of a group across staves, the beam between its highest and lowest
// heads.
void gravityCenterBeamMultiStaves(Score &score, Measure *measure, int part, int voice,
                                  int beginNoteNo, int endNoteNo)
{
    BeamGroup group(score, measure, part, voice, beginNoteNo, endNoteNo);
    const QList<Note *> &notes = group.notes;
    const double fs = group.fs;
    const double t = group.size.thickness * fs;
    const double g = group.size.gap * fs;

    const std::optional<StaffBeam::Fit> fit = group.fit([&group](int i) { return group.up(i); });
    if (!fit)
        return;
    double lowest = 10000.0;
    double highest = -10000.0;
    for (const QPointF &p : fit->points) {
        lowest = std::min(lowest, p.y());
        highest = std::max(highest, p.y());
    }
    const double tilt = fit->tilt;
    const QPointF centre = fit->centre;
    const double middle = 0.5 * (lowest + highest);
    // The beam leans toward the side the first stem points to; a first note without stem
    // leaves it on the middle line.
    const int firstStem = notes[beginNoteNo]->stemType;
    const double offset = firstStem == StemUp     ? group.upSign * 2 * t
                          : firstStem == StemDown ? -group.upSign * 2 * t
                                                  : 0.0;

    const StaffDirection &dir = staffDirection(group.flow);
    const QPen stemPen = group.stemPen(0.25 * fs);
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
        const double along = group.stemAlong(i, up);
        const double line = tilt * (along - centre.x()) + middle + offset;
        double start;
        double stemEnd;
        if (up) {
            start = group.headFrame(i).y() + dir.crossStemStartUp * fs;
            stemEnd = higher(line - t, line);
        } else {
            start = group.headFrame(group.topOf(i)).y()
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
    if (crossStaff)
        gravityCenterBeamMultiStaves(*this, measure, part, voice, beginNoteNo, endNoteNo);
    else
        gravityCenterBeamGrace(*this, measure, part, voice, beginNoteNo, endNoteNo);
}
