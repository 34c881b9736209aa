#include "layout/linesidemarks.h"

#include "layout/alignitem.h"
#include "layout/markrules.h"
#include "layout/measureoutline.h"
#include "model/direction.h"
#include "model/voice.h"

#include <algorithm>
#include <cmath>

namespace {

// A voice's directions in the order its measure draws them: its own, then those a joined rest
// borrows into it from its later measures; -1 for one it draws neither way.
qsizetype drawnOrder(const Voice &voice, const Direction *direction)
{
    const qsizetype own = voice.directions.indexOf(direction);
    if (own >= 0)
        return own;
    const qsizetype borrowed = voice.borrowedDirections.indexOf(direction);
    return borrowed < 0 ? -1 : voice.directions.size() + borrowed;
}

} // namespace

double LineSideMarks::LyricSpan::reachOf(int verse) const
{
    return verse >= verses ? reach : reach - (verses - verse) * lineHeight;
}

void LineSideMarks::outlineMeasure(int i, double start)
{
    const Aligner::StaffReach &r = line.measures[i];
    const int side = line.side;
    const double notes = start + r.notesFrom();
    const double end = start + line.lengths[i];
    const double spread = r.spread;
    const auto alongAt = [&](double natural, double movesWith) {
        return std::clamp(notes + natural + movesWith * (spread - 1.0), start, end);
    };
    // The staff's lines, and the stems, glyphs, beams, lines and articulations of its notes.
    placement.add({start, end, 0.0, r.staffLines, MarkRules::glyphAir});
    for (const Aligner::StaffReach::Covered &piece : r.spans) {
        const auto [toFirst, toLast] = MeasureOutline::spanSides({piece.low, piece.high}, flow);
        const auto [low, high] = side > 0 ? std::pair(-toLast, toFirst) : std::pair(-toFirst, toLast);
        if (high <= 0.0)
            continue;
        placement.add({alongAt(piece.along.first, piece.at), alongAt(piece.along.second, piece.until), low, high,
                       MarkRules::glyphAir, piece.grazes ? MarkRules::glyphAir : 0.0});
    }
    // The lyrics on their side, verse by verse past the notes.
    for (const Aligner::StaffReach::Syllable &syllable : line.lyrics.verses > 0 ? r.syllables
                                                                                       : QList<Aligner::StaffReach::Syllable>()) {
        placement.add({alongAt(syllable.from, syllable.note), alongAt(syllable.to, syllable.note), line.lyrics.start,
                       line.lyrics.reachOf(syllable.verse), MarkRules::lyricAir});
    }
    // A banded row's bar lines, which reach up to its notes' farthest.
    if (line.barred > 0.0) {
        for (const double bar : {start, end})
            placement.add({bar, bar, 0.0, line.barred, MarkRules::glyphAir});
    }
}

bool LineSideMarks::closes(const Aligner::StaffReach::LineStop &stop, double at, const Direction &start, double from, bool sameMeasure)
{
    const qsizetype listed = sameMeasure ? drawnOrder(*stop.voice, &start) : -1;
    const bool after = at > from + 1e-6 || (at > from - 1e-6 && listed >= 0 && listed < stop.order);
    return stop.type == MarkRules::lineStop(start.directionType) && stop.number == start.number && after;
}

std::optional<LineSideMarks::StopAt> LineSideMarks::lineStop(int i, const Direction &start, double from) const
{
    double measureStart = 0.0;
    for (int j = 0; j < i; ++j)
        measureStart += line.lengths[j];
    for (int j = i; j < line.measures.size(); measureStart += line.lengths[j++]) {
        const Aligner::StaffReach &r = line.measures[j];
        for (const Aligner::StaffReach::LineStop &stop : r.lineStops) {
            const double at = measureStart + r.notesFrom() + stop.along + stop.movesWith * (r.spread - 1.0);
            if (closes(stop, at, start, from, j == i))
                return StopAt {at, &stop, j > i ? measureStart - line.measures[j - 1].closingBar : -1.0};
        }
    }
    return std::nullopt;
}

void LineSideMarks::openOrClose(const Aligner::StaffReach &r, int side, QHash<std::pair<int, int>, Aligner::StaffReach::Mark> &open)
{
    // A stop closes what opened before its measure; a start opens unless its own measure stops
    // it after it.
    for (const Aligner::StaffReach::LineStop &stop : r.lineStops)
        open.remove({int(stop.type), stop.number});
    for (const Aligner::StaffReach::Mark &mark : side > 0 ? r.firstInOrder : r.lastInOrder) {
        const DirectionType type = MarkRules::lineStop(mark.direction->directionType);
        if (type == DirectionNone)
            continue;
        const bool stopped = std::any_of(r.lineStops.cbegin(), r.lineStops.cend(), [&](const Aligner::StaffReach::LineStop &stop) {
            return closes(stop, stop.along, *mark.direction, mark.drawn.first, true);
        });
        if (!stopped)
            open.insert({int(type), mark.direction->number}, mark);
    }
}

void LineSideMarks::addRunningIn(QList<AlongMark> &along) const
{
    if (line.measures.isEmpty())
        return;
    for (const Aligner::StaffReach::Mark &mark : line.runningIn) {
        const DirectionType type = mark.direction->directionType;
        const bool hairpin = type == DirectionWedgeCrescendo || type == DirectionWedgeDiminuendo;
        // Hairpins and bracket lines start past the line's opening furniture, octave lines at
        // its start.
        const bool octave = type == DirectionOctaveShiftDown || type == DirectionOctaveShiftUp;
        const double from = octave ? 0.0 : line.measures.first().startPad;
        const std::optional<StopAt> stop = lineStop(0, *mark.direction, -1.0);
        const double until = stop ? std::max(from, stop->at - stop->stop->shortBy) : line.end;
        // The build leaves out a hairpin's stub shorter than a note-font size at a line's start,
        // measured to its stop.
        if (hairpin && stop && stop->at - from < line.fontSize)
            continue;
        AlongMark running {0, mark, from, from, until - from, true, stop};
        running.runsIn = true;
        along.append(running);
    }
}

QList<LineSideMarks::AlongMark> LineSideMarks::marksAlong() const
{
    QList<AlongMark> along;
    addRunningIn(along);
    double start = 0.0;
    for (int i = 0; i < line.measures.size(); start += line.lengths[i++]) {
        const Aligner::StaffReach &r = line.measures[i];
        QList<Aligner::StaffReach::Mark> marks = line.side > 0 ? r.firstInOrder : r.lastInOrder;
        if (line.side > 0)
            marks += r.tempo;
        for (const Aligner::StaffReach::Mark &mark : std::as_const(marks)) {
            const double drawnAt = drawnAlong(mark, i, start);
            double from = drawnAt;
            const bool runs = MarkRules::lineStop(mark.direction->directionType) != DirectionNone;
            const std::optional<StopAt> stop = runs ? lineStop(i, *mark.direction, from) : std::nullopt;
            double until = stop ? std::max(from, stop->at - stop->stop->shortBy) : line.end;
            // A banded row's bar lines reach as far as its notes: a line that closes at the next
            // measure's first note ends at the bar line before it rather than crossing it.
            if (stop && line.overBars > 0.0 && stop->stop->along <= 1e-6 && stop->barBefore > from)
                until = std::min(until, std::max(from, stop->barBefore - MarkRules::glyphAir));
            const double opening = start + r.openingBar;
            const double closing = start + line.lengths[i] - r.closingBar;
            double length = runs ? until - from : mark.drawn.second - mark.drawn.first;
            // The dashes a file writes after words run on up to the closing bar line as the
            // build draws them: the marks further along the measure stand clear of them too.
            if (!runs && mark.dashes > 0.0)
                length = std::max(length, std::min(length + mark.dashes, closing - from));
            // So does a line of dashes opened after them, on to its stop.
            if (mark.dashLine) {
                const std::optional<StopAt> dashStop = lineStop(i, *mark.dashLine, from);
                length = std::max(length, (dashStop ? dashStop->at - dashStop->stop->shortBy : line.end) - from);
            }
            // A mark the bar lines cross stands back from the closing one where it fits between
            // them; the build keeps every mark inside the frame along, one that would run past
            // the line's end back from it.
            if (mark.betweenBars && length <= closing - opening)
                from = std::clamp(from, opening, closing - length);
            AlongMark placed {i, mark, drawnAt, from, length, runs, stop};
            placed.from = keptInside(placed, start, from);
            along.append(placed);
        }
    }
    trimHairpins(along);
    return along;
}

void LineSideMarks::trimHairpins(QList<AlongMark> &along) const
{
    for (AlongMark &hairpin : along) {
        const DirectionType type = hairpin.mark.direction->directionType;
        // A piece running on into the line is placed along all its length; the build sets it
        // beside the dynamics at its ends within that length.
        if ((type != DirectionWedgeCrescendo && type != DirectionWedgeDiminuendo) || hairpin.runsIn)
            continue;
        QList<std::pair<double, double>> dynamics;
        for (const AlongMark &other : std::as_const(along)) {
            if (other.mark.direction->directionType == DirectionDynamics)
                dynamics.append({other.from - hairpin.from, other.from + other.length - hairpin.from});
        }
        const MarkRules::HairpinSpan run = MarkRules::hairpinSpan(hairpin.length, dynamics, hairpin.stop ? dynamics : QList<std::pair<double, double>>(),
                                                                  line.fontSize);
        hairpin.from += run.head;
        hairpin.length = run.tail - run.head;
        hairpin.opensBeside = run.trimmed && run.opened;
        hairpin.leadsBeside = run.trimmed && run.led;
        if (hairpin.stop)
            waitForHairpin(hairpin, along);
    }
}

void LineSideMarks::waitForHairpin(AlongMark &hairpin, QList<AlongMark> &along) const
{
    const Aligner::StaffReach::LineStop &stop = *hairpin.stop->stop;
    const double end = hairpin.from + hairpin.length;
    for (AlongMark &dynamic : along) {
        const qsizetype listed = drawnOrder(*stop.voice, dynamic.mark.direction);
        if (dynamic.mark.direction->directionType != DirectionDynamics || listed <= stop.order
            || std::abs(dynamic.drawnAt - hairpin.stop->at) > 1e-6 || dynamic.from >= end)
            continue;
        dynamic.from = std::min(end + 0.1 * line.fontSize, line.end - MarkRules::edgeAir - dynamic.length);
        hairpin.leadsBeside = true;
    }
}

double LineSideMarks::depthOnLine(const AlongMark &along, double fontSize)
{
    // A hairpin that runs on past the line opens there only as far as its first piece does.
    const DirectionType type = along.mark.direction->directionType;
    if (type != DirectionWedgeCrescendo && type != DirectionWedgeDiminuendo)
        return along.mark.depth;
    const auto [start, end] = MarkRules::wedgeSpread(type == DirectionWedgeCrescendo, along.runsIn ? 2 : 1, along.stop.has_value());
    const double size = fontSize * MarkRules::markScale(*along.mark.direction);
    return along.mark.depth - 2.0 * MarkRules::wedgeOpening * (1.0 - std::max(start, end)) * size;
}

double LineSideMarks::keptInside(const AlongMark &along, double start, double from) const
{
    // A tempo mark read past a bar line reads a measure early or late: it keeps inside its
    // measure, centred over one it is too long for.
    if (along.mark.direction->directionType == DirectionMetronome) {
        const double room = line.lengths[along.measure];
        from = along.length <= room ? std::clamp(from, start, start + room - along.length) : start - (along.length - room) / 2;
    }
    return std::max({0.0, line.start + MarkRules::edgeAir, std::min(from, line.end - MarkRules::edgeAir - along.length)});
}

double LineSideMarks::finalFrom(const AlongMark &along, double start) const
{
    // The placement reckons where a note stands on a stretched line in proportion to the
    // stretch, which the line's alignment of its parts' notes by their time can leave a little
    // out: a mark set at a note keeps where it was set from the note as drawn at last.
    const Aligner::StaffReach::Mark &mark = along.mark;
    if (!mark.note || along.runs)
        return along.from;
    const double drawnAt = start + mark.note->scaledLoc + line.measures[along.measure].noteShift + mark.pastNote;
    return keptInside(along, start, drawnAt + along.from - along.drawnAt);
}

double LineSideMarks::drawnAlong(const Aligner::StaffReach::Mark &mark, int i, double start) const
{
    // A mark set by its measure's end stands by where the line ends the measure.
    if (mark.pastEnd)
        return start + line.lengths[i] + *mark.pastEnd;
    const Aligner::StaffReach &r = line.measures[i];
    return start + r.notesFrom() + mark.drawn.first + mark.movesWith * (r.spread - 1.0);
}

LineSideMarks::Reach LineSideMarks::place(int first, PlacedMarks *placed, QList<Aligner::StaffReach::Standing> &standing)
{
    double start = 0.0;
    for (int i = 0; i < line.measures.size(); ++i) {
        outlineMeasure(i, start);
        start += line.lengths[i];
    }
    const bool restsFar = MarkRules::restsFar(line.side, flow);
    start = 0.0;
    QList<double> starts;
    QList<double> closings;
    for (int i = 0; i < line.measures.size(); start += line.lengths[i++]) {
        starts.append(start);
        closings.append(start + line.lengths[i] - line.measures[i].closingBar);
    }
    for (const AlongMark &along : marksAlong()) {
        const Aligner::StaffReach::Mark &mark = along.mark;
        double resting = mark.resting > 0.0 ? std::max(0.0, restsFar ? mark.resting - mark.depth : mark.resting) : 0.0;
        if (line.overBars > 0.0 && along.from + along.length > closings[along.measure])
            resting = std::max(resting, line.overBars + MarkRules::glyphAir);
        const double head = along.opensBeside ? MarkRules::markAir : 0.0;
        const double tail = along.leadsBeside ? MarkRules::markAir : 0.0;
        // A line as short as its start's own glyph still covers that glyph.
        const double covers = std::max(along.length, mark.drawn.second - mark.drawn.first);
        const double near = placement.place({along.from, along.from + covers, depthOnLine(along, line.fontSize), resting, mark.letters, {head, tail}});
        standing.append({{along.from, along.from + covers}, near + depthOnLine(along, line.fontSize) + MarkRules::markAir});
        if (placed && mark.direction)
            placed->append({first + along.measure, mark.direction, line.side, near, along.from - along.drawnAt, along.runs ? along.length : 0.0,
                            finalFrom(along, starts[along.measure]) - starts[along.measure]});
    }
    if (line.side > 0)
        placeEdgeMarks(first, placed);
    double resting = 0.0;
    for (const Aligner::StaffReach &r : line.measures)
        resting = std::max(resting, line.side > 0 ? r.firstResting : r.lastResting);
    return {std::max(placement.reach(), resting), std::max(placement.framedReach(), resting)};
}

void LineSideMarks::placeEdgeMarks(int first, PlacedMarks *placed)
{
    double start = 0.0;
    for (int i = 0; i < line.measures.size(); start += line.lengths[i++]) {
        const Aligner::StaffReach &r = line.measures[i];
        // Several marks of one measure stand one after another along, each past what it covers.
        QList<std::pair<double, double>> taken;
        for (const Aligner::StaffReach::Mark &mark : r.edgeMarks) {
            const double drawnAt = drawnAlong(mark, i, start);
            const double length = mark.drawn.second - mark.drawn.first;
            // Where the row's bar lines cross it, it keeps off them and off the signs that open
            // the measure, between them where it fits; but a sign the file sets at the measure's
            // start stands on its opening bar line.
            const bool rehearsal = mark.direction->directionType == DirectionRehearsal;
            const bool onOpening = !rehearsal && mark.direction->refNoteNo == RefMeasureStart;
            double from = drawnAt;
            const double opening = onOpening ? start : start + r.startPad;
            const double closing = start + line.lengths[i] - r.closingBar;
            if (mark.betweenBars && length <= closing - opening)
                from = std::clamp(from, opening, closing - length);
            // Inside the frame, which stands a mark's air inside the line's ends.
            from = std::clamp(laterPast(taken, from, length), MarkRules::edgeAir,
                              std::max(MarkRules::edgeAir, line.end - MarkRules::edgeAir - length));
            taken.append({from, from + length});
            // A rehearsal mark stands past everything its measure draws on the side, a sign past
            // what it covers; both past the marks they cover.
            const double near = placement.place({from, from + length, mark.depth, rehearsal ? r.toFirst + MarkRules::edgeAir : 0.0});
            if (placed)
                placed->append({first + i, mark.direction, 1, near, from - drawnAt, 0.0, from - start});
        }
    }
}

double LineSideMarks::laterPast(const QList<std::pair<double, double>> &taken, double from, double length)
{
    // Each round moves past one of them for good.
    for (qsizetype round = 0; round <= taken.size(); ++round) {
        double past = from;
        for (const auto &[low, high] : taken) {
            if (from < high + MarkRules::markAir && low < from + length + MarkRules::markAir)
                past = std::max(past, high + MarkRules::markAir);
        }
        if (past == from)
            break;
        from = past;
    }
    return from;
}
