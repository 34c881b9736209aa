#include "score.h"

#include "io/readcontext.h"
#include "io/xmlvalues.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

namespace {

// Directions and attributes read after a part's last note belong to the end of its measure.
constexpr int endOfMeasure = RefMeasureEnd;
// A time beyond every measure: an octave shift or clef without a known end.
constexpr int openTime = 100000;
// Times are sums of durations from the file; they stay far from int overflow.
constexpr qint64 maxTime = 1 << 30;
// A measure's clock finer than this, where its parts' divisions have no smaller common
// multiple, is the finest of their divisions instead.
constexpr qint64 maxClock = 1 << 20;

const struct
{
    const char *text;
    BarStyle code;
} barStyles[] = {
    {"light-heavy", BarLightHeavy}, {"light-light", BarLightLight}, {"heavy-light", BarHeavyLight},
    {"dotted", BarDotted},          {"dashed", BarDashed},          {"tick", BarTick},
    {"short", BarTick},
};

const struct
{
    const char *tag;
    BreakKind kind;
} breakMarks[] = {
    {"vorne-linebreak", BreakLine},
    {"vorne-pagebreak", BreakPage},
    {"vorne-whitepagebreak", BreakWhitePage},
    {"vorne-linebreak-nonfit", BreakLineNonFit},
    {"vorne-pagebreak-nonfit", BreakPageNonFit},
    {"vorne-whitepagebreak-nonfit", BreakWhitePageNonFit},
};

// The two sides of a measure that a barline can stand on.
struct BarSide
{
    bool Measure::*barLine;
    int Measure::*style;
    int Measure::*repeat;
};
const BarSide leftSide = {&Measure::leftBarLine, &Measure::leftBarlineStyle, &Measure::leftRepeat};
const BarSide rightSide = {&Measure::rightBarLine, &Measure::rightBarlineStyle, &Measure::rightRepeat};

// Where an ending label without a user offset goes, by writing direction (vertical, horizontal).
const QPointF defaultEndingOffset[2] = {QPointF(0.1, 0.2), QPointF(0.2, -0.8)};

int addTime(int time, int add)
{
    return int(qBound<qint64>(0, qint64(time) + add, maxTime));
}

QList<Voice *> usedVoices(const MePart *mePart)
{
    QList<Voice *> used;
    for (Voice *voice : mePart->voices) {
        if (voice && voice->used)
            used.append(voice);
    }
    return used;
}

// A clef change read at `time` of the part's measure, on its staff (from 0).
struct PendingClef
{
    int staff;
    Clef clef;
    int time;
};

// The staff (from 0) and clef of a clef element; none for a staff out of range or no sign.
std::optional<std::pair<int, Clef>> readClef(ReadContext &context, const QDomElement &element)
{
    const QString number = element.attribute(QStringLiteral("number"), QStringLiteral("1"));
    const int s = context.numberIndex(number, MaxStaves, Score::tr("clef"));
    const QDomElement sign = element.firstChildElement(QStringLiteral("sign"));
    if (s < 0 || sign.isNull())
        return std::nullopt;
    Clef clef;
    clef.sign = sign.text().trimmed();
    // A line off the staff is read as the sign's usual one.
    const int line = XmlValue::integer(Score::childElementText(element, QStringLiteral("line")));
    clef.line = line >= 1 && line <= 5 ? line : 0;
    const QString octaves = Score::childElementText(element, QStringLiteral("clef-octave-change"));
    clef.octaveChange = qBound(-3, XmlValue::integer(octaves), 3);
    return std::pair(s, clef);
}

// One part of one measure as the measure reader walks it.
class PartMeasureReader
{
public:
    PartMeasureReader(Score *owner, ReadContext &readContext, Measure *ofMeasure, int partIndex)
        : score(owner), context(readContext), measure(ofMeasure), part(partIndex),
          mePart(ofMeasure->meParts[partIndex])
    {
    }

    void read(const QDomElement &partMeasure)
    {
        for (Voice *voice : mePart->voices) {
            if (!voice)
                continue;
            qDeleteAll(voice->notes);
            voice->notes.clear();
        }
        mePart->wholeMeasureRest.fill(false);
        mePart->endClef.fill(std::nullopt);
        for (QDomElement child = partMeasure.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            dispatch(child);
        // Directions after the last note stand at the measure's end; in a part without notes
        // those before its first forward stand at its start. A clef no note of its staff took:
        // a part without notes takes it as its measure's own; otherwise it holds from the next
        // measure on.
        const bool anyNote = holdsNote();
        if (!anyNote)
            flushDirections(lastVoice, 0, directionsAtStart);
        flushDirections(lastVoice, endOfMeasure);
        flushAttributes();
        for (const PendingClef &pending : std::as_const(pendingClefs)) {
            if (anyNote)
                mePart->endClef[pending.staff] = pending.clef;
            else
                startClef(pending);
        }
        // A measure repeats the one before it where the file's measure-repeat style says so,
        // whatever it holds (a rest, or the repeated notes written out). A forward is time
        // without notes: one before notes is a silent gap they are drawn after, and a measure
        // of one forward is silence, drawn empty.
        if (part < measure->partMeasureRepeat.size())
            measure->partMeasureRepeat[part] = context.measureRepeatParts.contains(part);
    }

private:
    void dispatch(const QDomElement &child)
    {
        const QString tag = child.tagName();
        if (tag == QLatin1String("attributes")) {
            attributes.append(child);
            readClefs(child);
            readMeasureRepeatStyle(child);
        } else if (tag == QLatin1String("direction")) {
            directions.append(child);
        } else if (tag == QLatin1String("note")) {
            readNote(child);
        } else if (tag == QLatin1String("barline")) {
            score->parseMeasureBarline(measure, child);
        } else if (tag == QLatin1String("backup")) {
            cursor = addTime(cursor, -Score::parseMeasureForward(child));
            flushDirections(lastVoice, endOfMeasure);
        } else if (tag == QLatin1String("forward")) {
            if (!holdsNote())
                directionsAtStart = int(directions.size());
            cursor = addTime(cursor, Score::parseMeasureForward(child));
        } else if (tag == QLatin1String("vorne-userscale")) {
            measure->userScale = XmlValue::number(child.text().trimmed());
        } else {
            for (const auto &mark : breakMarks) {
                if (tag == QLatin1String(mark.tag))
                    measure->userBreakType = mark.kind;
            }
        }
    }

    void readNote(const QDomElement &element)
    {
        auto *note = new Note;
        note->element = element;
        score->parseMeasureNote(context, note, element);
        placeInTime(note);
        if (note->voice > MaxVoices) {
            context.log(Score::tr("voice %1 is beyond the %2 voices held; the note is skipped.")
                            .arg(note->voice)
                            .arg(MaxVoices));
            delete note;
            return;
        }
        const int slot = note->voice - 1;
        lastVoice = slot;
        Voice *voice = mePart->makeVoice(slot);
        if (note->chord && voice->notes.isEmpty()) {
            context.log(Score::tr("the first note of voice %1 is marked as a chord member; it is read as a single note.")
                            .arg(note->voice));
            note->chord = false;
        }
        if (note->rest && note->type == 0)
            mePart->wholeMeasureRest[slot] = true;
        voice->notes.append(note);
        voice->used = true;
        const int noteIndex = voice->notes.size() - 1;
        flushDirections(slot, noteIndex);
        flushAttributes();
        takeClef(note);
    }

    // A clef at the measure's start is the staff's own there; any later one waits for the
    // first note of its staff from its time on, or failing one in the measure, holds from the
    // next measure on.
    void readClefs(const QDomElement &attributesElement)
    {
        for (QDomElement element = attributesElement.firstChildElement(QStringLiteral("clef")); !element.isNull();
             element = element.nextSiblingElement(QStringLiteral("clef"))) {
            const std::optional<std::pair<int, Clef>> read = readClef(context, element);
            if (!read)
                continue;
            const PendingClef pending {read->first, read->second, cursor};
            if (cursor == 0)
                startClef(pending);
            else
                pendingClefs.append(pending);
        }
    }

    void startClef(const PendingClef &pending)
    {
        mePart->clefGiven[pending.staff] = true;
        mePart->clef[pending.staff] = pending.clef;
    }

    // The clef changes that wait for the note, the last of them in force from it.
    void takeClef(Note *note)
    {
        for (qsizetype k = 0; k < pendingClefs.size();) {
            const PendingClef &pending = pendingClefs[k];
            if (pending.staff != note->staff || pending.time > note->time) {
                ++k;
                continue;
            }
            note->clefChange = true;
            note->clef = pending.clef;
            pendingClefs.remove(k);
        }
    }

    // A note starts where the part's cursor stands, a chord member with the note before it
    // whatever its voice; each other note that is not a grace note moves the cursor on by its
    // duration, a note the reader skips as well. A chord member first in the measure has no note
    // to sound with and is read as a note of its own.
    void placeInTime(Note *note)
    {
        const bool chordMember = note->chord && noteRead;
        noteRead = true;
        note->time = chordMember ? chordTime : cursor;
        if (chordMember)
            return;
        chordTime = cursor;
        if (!note->grace)
            cursor = addTime(cursor, note->duration);
    }

    // The file's measure-repeat style runs from its start to its stop, the first measure
    // without the sign.
    void readMeasureRepeatStyle(const QDomElement &attributesElement)
    {
        for (QDomElement style = attributesElement.firstChildElement(QStringLiteral("measure-style"));
             !style.isNull(); style = style.nextSiblingElement(QStringLiteral("measure-style"))) {
            const QDomElement repeat = style.firstChildElement(QStringLiteral("measure-repeat"));
            if (repeat.isNull())
                continue;
            const QString type = repeat.attribute(QStringLiteral("type"));
            if (type == QLatin1String("start"))
                context.measureRepeatParts.insert(part);
            else if (type == QLatin1String("stop"))
                context.measureRepeatParts.remove(part);
        }
    }

    bool holdsNote() const
    {
        return std::any_of(mePart->voices.cbegin(), mePart->voices.cend(),
                           [](const Voice *voice) { return voice && !voice->notes.isEmpty(); });
    }

    // Reads the first `count` directions kept (all with -1) at note `noteIndex` of the voice.
    void flushDirections(int voiceSlot, int noteIndex, qsizetype count = -1)
    {
        const qsizetype taken = count < 0 ? directions.size() : std::min(count, directions.size());
        for (qsizetype k = 0; k < taken; ++k)
            score->parseMeasureDirection(context, measure, part, voiceSlot, noteIndex, directions[k]);
        directions.remove(0, taken);
    }

    void flushAttributes()
    {
        for (const QDomElement &element : std::as_const(attributes))
            score->parseMeasureAttribute(context, part, measure, element);
        attributes.clear();
    }

    Score *score;
    ReadContext &context;
    Measure *measure;
    int part;
    MePart *mePart;
    QList<QDomElement> directions;
    QList<QDomElement> attributes;
    QList<PendingClef> pendingClefs;
    // Where the next note starts in the part, as backups and forwards move it, and where the
    // last note that was not a chord member started.
    int cursor = 0;
    int chordTime = 0;
    bool noteRead = false;
    int lastVoice = 0;
    // How many of the directions read stand before the first forward of a part without notes.
    int directionsAtStart = 0;
};

// A direction on a grace note belongs to the next note that is not one.
void moveGraceDirections(Voice *voice)
{
    for (Direction *direction : std::as_const(voice->directions)) {
        const int ref = direction->refNoteNo;
        if (ref < 0 || ref >= voice->notes.size() || !voice->notes[ref]->grace)
            continue;
        for (int next = ref + 1; next < voice->notes.size(); ++next) {
            if (!voice->notes[next]->grace) {
                direction->refNoteNo = next;
                break;
            }
        }
    }
}

void numberChords(Voice *voice)
{
    const QList<Note *> &notes = voice->notes;
    const auto closeGroup = [&notes](int end, int members) {
        for (int i = qMax(0, end - members); i < end; ++i)
            notes[i]->numChordNotes = members;
    };
    int c = 0;
    for (int i = 0; i < notes.size(); ++i) {
        Note *note = notes[i];
        note->numChordNotes = 1;
        if (note->chord) {
            note->nthChord = ++c;
        } else {
            note->nthChord = 0;
            if (c > 0)
                closeGroup(i, c + 1);
            c = 0;
        }
    }
    closeGroup(notes.size(), c + 1);
}

// The beamed groups of one level of a voice's chords (their first notes, which carry the
// beams), ordinary and grace notes apart, closed within the voice's measure: a file may run a
// beam on over a bar line, a group continued or ended with no begin in the measure, or begun
// and never ended in it, whose notes would be drawn with neither stems nor beam. Each such
// group is drawn as one of its own measure's notes; a group of one note is none, and at a
// level past the first a hook towards the bar line it ran over.
void closeBeamLevel(const QList<Note *> &chords, int level)
{
    QList<Note *> group;
    // Whether the open group ran in over the opening bar line.
    bool ranIn = false;
    const auto close = [&] {
        if (group.size() > 1)
            group.last()->beams[level] = BeamEnd;
        else if (!group.isEmpty() && level == 0)
            group.first()->beams.fill(BeamNone);
        else if (!group.isEmpty())
            group.first()->beams[level] = ranIn ? BeamBackwardHook : BeamForwardHook;
        group.clear();
    };
    for (Note *note : chords) {
        const int code = note->beams[level];
        if (code != BeamBegin && code != BeamContinue && code != BeamEnd)
            continue;
        if (code == BeamBegin)
            close();
        if (group.isEmpty()) {
            ranIn = code != BeamBegin;
            note->beams[level] = BeamBegin;
        }
        group.append(note);
        if (code == BeamEnd)
            close();
    }
    close();
}

void closeBeams(const Voice *voice)
{
    for (const bool grace : {false, true}) {
        QList<Note *> chords;
        for (Note *note : voice->notes) {
            if (!note->chord && note->grace == grace)
                chords.append(note);
        }
        for (int level = 0; level < MaxBeamLevels; ++level)
            closeBeamLevel(chords, level);
    }
}

// The unbeamed markers of a voice's notes; returns the voice's end time, where its last note
// that is not a chord member ends.
int markUnbeamed(Voice *voice)
{
    int end = 0;
    for (Note *note : std::as_const(voice->notes)) {
        if ((note->rest || note->type >= 8) && note->beams[0] == BeamNone && !note->grace) {
            const int levels = flagLevels(note->type);
            for (int level = 0; level < levels; ++level)
                note->beams[level] = BeamUnbeamed;
        }
        note->beamsConnected = note->beams;
        if (!note->chord && !note->grace)
            end = std::max(end, addTime(note->time, note->duration));
    }
    return end;
}

// The octave-shift marks of the notes around each octave-shift direction.
void markOctaveShifts(Voice *voice)
{
    for (const Direction *direction : std::as_const(voice->directions)) {
        const DirectionType type = direction->directionType;
        if (type != DirectionOctaveShiftDown && type != DirectionOctaveShiftUp
            && type != DirectionOctaveShiftStop)
            continue;
        int target = direction->refNoteNo;
        if (type == DirectionOctaveShiftStop)
            target = target == endOfMeasure ? voice->notes.size() - 1 : target - 1;
        if (target < 0 || target >= voice->notes.size())
            continue;
        int &mark = voice->notes[target]->octaveShiftMark;
        if (type == DirectionOctaveShiftDown)
            mark = OctaveShiftDownStart;
        else if (type == DirectionOctaveShiftUp)
            mark = OctaveShiftUpStart;
        else
            mark = mark == OctaveShiftDownStart ? OctaveShiftDownStartStop
                : mark == OctaveShiftUpStart      ? OctaveShiftUpStartStop
                                                  : OctaveShiftStop;
    }
}

// The least common multiple of the parts' own divisions, on which every part's times fall
// whole; the finest of them where that multiple is finer than both it and `maxClock`, so that
// times on the clock stay far from overflow. A measure whose parts know no divisions keeps the
// last part's value, as the file gave it.
int measureClock(const Measure *measure)
{
    // Past the int range the multiple is never used; it stops growing there.
    constexpr qint64 beyond = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 clock = 0;
    int finest = 0;
    for (const MePart *mePart : std::as_const(measure->meParts)) {
        const int own = mePart->divisions;
        if (own <= 0)
            continue;
        finest = qMax(finest, own);
        clock = qMin(clock == 0 ? own : clock / std::gcd(clock, qint64(own)) * own, beyond);
    }
    if (finest == 0)
        return measure->meParts.isEmpty() ? 0 : measure->meParts.last()->divisions;
    return clock <= qMax<qint64>(maxClock, finest) ? int(clock) : finest;
}

void settleVoices(Measure *measure)
{
    measure->divisions = measureClock(measure);
    for (int p = 0; p < measure->meParts.size(); ++p) {
        MePart *mePart = measure->meParts[p];
        const QList<Voice *> used = usedVoices(mePart);
        for (Voice *voice : used) {
            moveGraceDirections(voice);
            numberChords(voice);
            closeBeams(voice);
            const int end = markUnbeamed(voice);
            if (voice == mePart->voices[0])
                measure->measureDuration = int(qMin(measure->clockTime(p, end), maxTime));
        }
        for (Voice *voice : used) {
            for (const Note *note : std::as_const(voice->notes))
                mePart->staffVoices[note->staff][note->voice - 1] = true;
        }
        for (Voice *voice : used)
            markOctaveShifts(voice);
    }
}

bool isLoneWholeRest(const Voice *voice)
{
    return voice->notes.size() == 1 && voice->notes[0]->rest && voice->notes[0]->type == 0;
}

void flagWholeRests(Measure *measure)
{
    for (MePart *mePart : std::as_const(measure->meParts)) {
        bool restOnly = true;
        for (int v = 0; v < mePart->voices.size(); ++v) {
            const Voice *voice = mePart->voice(v);
            if (!voice)
                continue;
            if (isLoneWholeRest(voice))
                mePart->wholeMeasureRest[v] = true;
            else if (!voice->notes.isEmpty())
                restOnly = false;
        }
        mePart->restOnlyPart = restOnly;
    }
}

// The length of a beat in part p's divisions, for the time signatures whose beats are known;
// 0 for others.
int beatUnit(const Measure *measure, int p)
{
    const int divisions = measure->partDivisions(p);
    if (measure->beat_type == 4)
        return divisions;
    if (measure->beat_type == 8 && measure->beats % 3 == 0)
        return int(qMin<qint64>(qint64(divisions / 2) * 3, maxTime));
    return 0;
}

void connectBeamsThroughRests(Measure *measure)
{
    for (int p = 0; p < measure->meParts.size(); ++p) {
        const int unit = beatUnit(measure, p);
        if (unit <= 0)
            continue;
        for (Voice *voice : usedVoices(measure->meParts[p])) {
            const QList<Note *> &notes = voice->notes;
            for (int i = 0; i < notes.size();) {
                Note *n = notes[i];
                const int next = i + qMax(1, n->numChordNotes);
                if (next >= notes.size())
                    break;
                Note *m = notes[next];
                if (m->type >= 8 && !m->grace && m->time % unit != 0
                    && n->time / unit >= m->time / unit && (n->rest || m->rest)) {
                    const int levels = flagLevels(m->type);
                    for (int level = 0; level < levels; ++level)
                        Score::connectBeam(n, m, level);
                }
                i = next;
            }
        }
    }
}

// A stretch of an octave shift; its type is the mark that opened it (up or down start).
struct ShiftSegment
{
    int type;
    int start;
    int end;
};

// The octave-shift index of every note of one staff of one part, measure by measure.
void shiftStaff(const QList<Measure *> &measures, int part, int staff)
{
    bool carry = false;
    int carryType = 0;
    for (Measure *measure : measures) {
        const MePart *mePart = measure->meParts[part];
        QList<ShiftSegment> segments;
        if (carry)
            segments.append({carryType, 0, openTime});
        int count = 0;
        const auto put = [&segments, &count](const ShiftSegment &segment) {
            if (count < segments.size())
                segments[count] = segment;
            else
                segments.append(segment);
            ++count;
        };
        QList<Note *> notes;
        for (int slot = staff * 4; slot < staff * 4 + 4; ++slot) {
            if (const Voice *voice = mePart->voice(slot); voice && voice->used)
                notes += voice->notes;
        }
        for (const Note *note : std::as_const(notes)) {
            const int t = note->time;
            const int end = addTime(t, note->duration);
            switch (note->octaveShiftMark) {
            case OctaveShiftUpStart: put({OctaveShiftUpStart, t, openTime}); break;
            case OctaveShiftDownStart: put({OctaveShiftDownStart, t, openTime}); break;
            case OctaveShiftUpStartStop: put({OctaveShiftUpStart, t, end}); break;
            case OctaveShiftDownStartStop: put({OctaveShiftDownStart, t, end}); break;
            case OctaveShiftStop:
                if (count > 0) {
                    segments[count - 1].end = end;
                } else {
                    if (segments.isEmpty())
                        segments.append({OctaveShiftNone, openTime, openTime});
                    segments[0].end = end;
                    count = 1;
                }
                break;
            default: break;
            }
        }
        if (count > 0) {
            carry = segments[count - 1].end == openTime;
            if (carry)
                carryType = segments[count - 1].type;
        }
        for (Note *note : std::as_const(notes)) {
            if (count == 0) {
                if (carry)
                    note->octaveShiftIndex = carryType == OctaveShiftUpStart ? 7 : -7;
                continue;
            }
            for (const ShiftSegment &segment : std::as_const(segments)) {
                if ((segment.type == OctaveShiftUpStart || segment.type == OctaveShiftDownStart)
                    && segment.start <= note->time && note->time < segment.end) {
                    note->octaveShiftIndex = segment.type == OctaveShiftUpStart ? 7 : -7;
                    break;
                }
            }
        }
    }
}

struct ClefEntry
{
    Clef clef;
    int time;
};

// The clef in force at every note of one part, and the clef each measure starts with.
void assignClefs(const QList<Measure *> &measures, int part)
{
    std::array<Clef, MaxStaves> current;
    for (int m = 0; m < measures.size(); ++m) {
        MePart *mePart = measures[m]->meParts[part];
        std::array<QList<ClefEntry>, MaxStaves> lists;
        for (int s = 0; s < MaxStaves; ++s) {
            if (mePart->clefGiven[s])
                current[s] = mePart->clef[s];
            else
                mePart->clef[s] = current[s];
            lists[s].append({current[s], 0});
        }
        const QList<Voice *> used = usedVoices(mePart);
        for (const Voice *voice : used) {
            for (const Note *note : voice->notes) {
                if (note->clefChange)
                    lists[note->staff].append({note->clef, note->time});
            }
        }
        for (auto &list : lists)
            std::stable_sort(list.begin(), list.end(),
                             [](const ClefEntry &a, const ClefEntry &b) { return a.time < b.time; });
        for (const Voice *voice : used) {
            for (Note *note : voice->notes) {
                const QList<ClefEntry> &list = lists[note->staff];
                for (int j = 0; j < list.size(); ++j) {
                    const int until = j + 1 < list.size() ? list[j + 1].time : openTime;
                    if (list[j].time <= note->time && note->time < until) {
                        note->clef = list[j].clef;
                        break;
                    }
                }
            }
        }
        for (int s = 0; s < MaxStaves; ++s)
            current[s] = mePart->endClef[s].value_or(lists[s].last().clef);
    }
}

// The stem side of every note whose file states none, chosen as engravers do once the clef of
// each note is known: in a staff two voices share, the first voice up and the next down;
// otherwise a note, chord or beamed group by its head farthest from the middle line (on the
// line or above it down). A beamed group takes one side, or for a group across staves points
// from each staff toward the other. A stated side always stays.
class StemChooser
{
public:
    StemChooser(const Score *owner, Measure *ofMeasure, int partIndex)
        : score(owner), measure(ofMeasure), part(partIndex), mePart(ofMeasure->meParts[partIndex])
    {
        for (int slot = 0; slot < mePart->voices.size(); ++slot) {
            const Voice *voice = mePart->voice(slot);
            if (!voice)
                continue;
            for (const Note *note : std::as_const(voice->notes)) {
                if (shows(note) && !staffVoices[note->staff].contains(slot))
                    staffVoices[note->staff].append(slot);
            }
        }
    }

    void choose()
    {
        for (int slot = 0; slot < mePart->voices.size(); ++slot) {
            if (const Voice *voice = mePart->voice(slot); voice && voice->used)
                chooseVoice(slot);
        }
    }

private:
    // A note that takes part in the choice: a rest hidden by the file leaves the staff to
    // one voice.
    static bool shows(const Note *note)
    {
        return !(note->rest && note->element.attribute(QStringLiteral("print-object")) == QLatin1String("no"));
    }

    void chooseVoice(int slot)
    {
        const QList<Note *> &notes = mePart->voices[slot]->notes;
        // The open beamed groups, ordinary and grace notes apart.
        std::array<QList<Note *>, 2> groups;
        for (int i = 0; i < notes.size(); i += std::max(1, notes[i]->numChordNotes)) {
            const int end = std::min<int>(i + std::max(1, notes[i]->numChordNotes), notes.size());
            const QList<Note *> chord = notes.mid(i, end - i);
            QList<Note *> &group = groups[notes[i]->grace ? 1 : 0];
            const int code = notes[i]->beams[0];
            if (code == BeamBegin || (!group.isEmpty() && code != BeamNone && code != BeamUnbeamed)) {
                group += chord;
                if (code == BeamEnd) {
                    settle(slot, group);
                    group.clear();
                }
            } else {
                settle(slot, chord);
            }
        }
        for (const QList<Note *> &group : groups)
            settle(slot, group);
    }

    void settle(int slot, const QList<Note *> &notes)
    {
        QList<Note *> heads;
        StemType stated = StemNone;
        for (Note *note : notes) {
            if (note->rest)
                continue;
            heads.append(note);
            if (stated == StemNone && note->stemStated)
                stated = note->stemType;
        }
        if (heads.isEmpty())
            return;
        int topStaff = MaxStaves;
        int bottomStaff = -1;
        for (const Note *note : std::as_const(heads)) {
            topStaff = std::min(topStaff, note->staff);
            bottomStaff = std::max(bottomStaff, note->staff);
        }
        const StemType side = stated != StemNone ? stated : sideOf(slot, heads);
        for (Note *note : std::as_const(heads)) {
            if (note->stemStated)
                continue;
            if (bottomStaff == topStaff)
                note->stemType = side;
            else
                note->stemType = note->staff == topStaff ? StemDown : StemUp;
        }
    }

    StemType sideOf(int slot, const QList<Note *> &heads) const
    {
        const QList<int> &shared = staffVoices[heads.first()->staff];
        if (shared.size() > 1)
            return shared.indexOf(slot) % 2 == 0 ? StemUp : StemDown;
        // Grace notes stand aside of the music with their stems up.
        if (std::all_of(heads.cbegin(), heads.cend(), [](const Note *note) { return note->grace; }))
            return StemUp;
        int farthest = 0;
        for (Note *note : heads) {
            const int index = score->getNote5LineIndex(measure, part, note);
            if (std::abs(index) > std::abs(farthest) || (std::abs(index) == std::abs(farthest) && index > 0))
                farthest = index;
        }
        return farthest < 0 ? StemUp : StemDown;
    }

    const Score *score;
    Measure *measure;
    const int part;
    const MePart *mePart;
    // The voice slots with notes on each staff, in slot order.
    std::array<QList<int>, MaxStaves> staffVoices;
};

void readEnding(Score *score, Measure *measure, bool left, const QDomElement &ending)
{
    const QString number = ending.attribute(QStringLiteral("number"));
    measure->endingNumber = XmlValue::integer(number);
    measure->endingNumberText = number;
    const QString type = ending.attribute(QStringLiteral("type"));
    if (left && type == QLatin1String("start")) {
        measure->endingType = EndingStart;
        const QDomElement offset = ending.firstChildElement(QStringLiteral("vorne-offset"));
        measure->endingOffset = offset.isNull() ? defaultEndingOffset[score->page->scoreHorizontalQ ? 1 : 0]
                                                : score->parseOffset(offset);
    } else if (!left && type == QLatin1String("stop")) {
        measure->endingType = measure->endingType == EndingStart ? EndingStartStop : EndingStop;
    } else if (!left && type == QLatin1String("discontinue")) {
        measure->endingType =
            measure->endingType == EndingStart ? EndingStartDiscontinue : EndingDiscontinue;
    }
}

} // namespace

bool Score::parseMeasure(Measure *measure)
{
    ReadContext context(*this);
    return parseMeasure(context, measure);
}

bool Score::parseMeasure(ReadContext &context, Measure *measure)
{
    for (int p = 0; p < measure->meParts.size(); ++p) {
        context.moveTo(measureIndex(measures, measure) + 1, p + 1);
        // A part with fewer measures than the first part has no element here: an empty measure.
        PartMeasureReader(this, context, measure, p).read(measure->mparts.value(p));
    }
    settleVoices(measure);
    return true;
}

bool Score::parseMeasureAttribute(int part, Measure *measure, const QDomElement &attributes)
{
    ReadContext context(*this);
    context.moveTo(measureIndex(measures, measure) + 1, part + 1);
    return parseMeasureAttribute(context, part, measure, attributes);
}

// The attributes but the clefs, which the measure reader places in time.
bool Score::parseMeasureAttribute(ReadContext &context, int part, Measure *measure, const QDomElement &attributes)
{
    MePart *mePart = measure->meParts.value(part);
    if (!mePart)
        return true;
    for (QDomElement child = attributes.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("divisions")) {
            mePart->divisions = XmlValue::integer(child.text());
        } else if (tag == QLatin1String("key")) {
            measure->keyGiven = true;
            for (QDomElement fifths = child.firstChildElement(QStringLiteral("fifths")); !fifths.isNull();
                 fifths = fifths.nextSiblingElement(QStringLiteral("fifths")))
                measure->fifths = XmlValue::integer(fifths.text());
        } else if (tag == QLatin1String("time")) {
            measure->timeGiven = true;
            const QString symbol = child.attribute(QStringLiteral("symbol"));
            measure->timeSymbol = symbol == QLatin1String("common") ? TimeCommon
                : symbol == QLatin1String("cut")                    ? TimeCut
                : symbol == QLatin1String("single-number")          ? TimeSingleNumber
                                                                    : TimeNumbers;
            // A composite signature lists several pairs; as with every repeated element,
            // the later one wins.
            for (QDomElement value = child.firstChildElement(); !value.isNull();
                 value = value.nextSiblingElement()) {
                if (value.tagName() == QLatin1String("beats"))
                    measure->beats = XmlValue::integer(value.text());
                else if (value.tagName() == QLatin1String("beat-type"))
                    measure->beat_type = XmlValue::integer(value.text());
            }
        } else if (tag == QLatin1String("measure-style")) {
            measure->multiMeasureRests = XmlValue::integer(childElementText(child, QStringLiteral("multiple-rest")));
        } else if (tag == QLatin1String("staves")) {
            const int staves = XmlValue::integer(child.text());
            if (staves < 1 || staves > MaxStaves)
                context.log(tr("%1 staves are outside 1 to %2; %3 are used.")
                                .arg(child.text().trimmed())
                                .arg(MaxStaves)
                                .arg(qBound(1, staves, MaxStaves)));
            if (part < parts.size())
                parts[part]->nStaves = qBound(1, staves, MaxStaves);
        }
    }
    return true;
}

bool Score::parseMeasureBarline(Measure *measure, const QDomElement &barline)
{
    const QString location = barline.attribute(QStringLiteral("location"));
    const bool left = location == QLatin1String("left");
    if (!left && location != QLatin1String("right"))
        return true;
    const BarSide &side = left ? leftSide : rightSide;
    measure->*side.barLine = true;
    for (QDomElement child = barline.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("bar-style")) {
            for (const auto &barStyle : barStyles) {
                if (child.text().trimmed() == QLatin1String(barStyle.text))
                    measure->*side.style = barStyle.code;
            }
        } else if (tag == QLatin1String("repeat")) {
            const QString direction = child.attribute(QStringLiteral("direction"));
            if (direction == QLatin1String("forward"))
                measure->*side.repeat = 1;
            else if (direction == QLatin1String("backward"))
                measure->*side.repeat = 2;
        } else if (tag == QLatin1String("ending")) {
            readEnding(this, measure, left, child);
        }
    }
    return true;
}

int Score::parseMeasureForward(const QDomElement &forward)
{
    const int duration = XmlValue::integer(childElementText(forward, QStringLiteral("duration")));
    return qBound<int>(0, duration, maxTime);
}

void Score::connectBeam(Note *first, Note *second, int level)
{
    if (level < 0 || level >= MaxBeamLevels)
        return;
    int &a = first->beamsConnected[level];
    int &b = second->beamsConnected[level];
    if (b == BeamUnbeamed && (a == BeamUnbeamed || a == BeamForwardHook || a == BeamBackwardHook)) {
        a = BeamBegin;
        b = BeamEnd;
    } else if (b == BeamUnbeamed && a == BeamEnd) {
        a = BeamContinue;
        b = BeamEnd;
    } else if (b == BeamBegin && a == BeamUnbeamed) {
        a = BeamBegin;
        b = BeamContinue;
    } else if (b == BeamBegin && a == BeamEnd) {
        a = BeamContinue;
        b = BeamContinue;
    }
}

void Score::parseMeasures()
{
    ReadContext context(*this);
    parseMeasures(context);
}

void Score::parseMeasures(ReadContext &context)
{
    for (int i = 0; i < measures.size(); ++i) {
        Measure *measure = measures[i];
        // Each part counts in the divisions it last gave until it gives others.
        for (int p = 0; i > 0 && p < measure->meParts.size(); ++p) {
            if (const MePart *before = measures[i - 1]->meParts.value(p))
                measure->meParts[p]->divisions = before->divisions;
        }
        parseMeasure(context, measure);
        flagWholeRests(measure);
        if (i == 0)
            continue;
        const Measure *previous = measures[i - 1];
        if (!measure->timeGiven) {
            measure->beats = previous->beats;
            measure->beat_type = previous->beat_type;
        }
        if (!measure->keyGiven)
            measure->fifths = previous->fifths;
    }
    for (Measure *measure : std::as_const(measures))
        connectBeamsThroughRests(measure);
    // Every measure holds one MePart per part (Score::createMeasures).
    const int partCount = measures.isEmpty() ? 0 : measures.first()->meParts.size();
    for (int p = 0; p < partCount; ++p) {
        for (int s = 0; s < MaxStaves; ++s)
            shiftStaff(measures, p, s);
        // The clefs carried into measures that give none are settled here with the clef of
        // every note, so that a clef change inside a measure carries on as well.
        assignClefs(measures, p);
        for (Measure *measure : std::as_const(measures))
            StemChooser(this, measure, p).choose();
    }
    namedVoices = context.namedVoiceNumbers();
}
