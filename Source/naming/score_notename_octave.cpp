/*
 * Decides which notes carry a register sign and which notes lie in a long-repeat run.
 * setOctaveInstruction() walks each voice and compares every chord with the one before it, by the
 * keys and names that setNoteScales() and setNoteNames() leave in the notes, so it must run after
 * both. setLongRepeatNoteVisibility() walks each voice twice: the first walk finds runs that cut
 * through a beam group, the second marks the notes of the runs with that result.
 */
#include "score.h"

#include "model/measure.h"
#include "model/mepart.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/part.h"
#include "model/voice.h"
#include "model/voicewalk.h"

namespace {

// Register bounds of the shakuhachi keys: otsu from 2 to 15, kan from 16 to 27.
constexpr int lowestMarked = 2;
constexpr int firstKan = 16;
constexpr int lastKan = 27;
// So many consecutive rests let a voice start afresh, with a register sign on its next note.
constexpr int restartRests = 8;
// Used while no chord of the voice is complete. It does not reach changeSign(), because
// `partNoteStarted` is set together with a non-empty list of previous keys.
constexpr int noPrevious = -100;

bool isKinko(int style)
{
    return NotationStyles::traits(style).family == FamilyKinko;
}

// Matches whole names, and any style that is not Kinko uses the Tozan list. "RiMeri" is thus
// unmarked in Kinko alone.
bool isUnmarkedName(int style, const QString &name)
{
    static const QStringList kinko = {
        QStringLiteral("Ri"), QStringLiteral("RiChuMeri"), QStringLiteral("RiMeri"), QStringLiteral("Hi"),
        QStringLiteral("HiChuMeri"), QStringLiteral("HiMeri"), QStringLiteral("U"), QStringLiteral("Repeat"),
        QStringLiteral("Ru"), QStringLiteral("Koro"), QStringLiteral("Hara"), QStringLiteral("Nayashi")};
    static const QStringList tozan = {
        QStringLiteral("U"), QStringLiteral("Repeat"), QStringLiteral("Ri"), QStringLiteral("Ra"),
        QStringLiteral("Rin"), QStringLiteral("Fu"), QStringLiteral("Ru"), QStringLiteral("Koro"),
        QStringLiteral("Nayashi")};
    return (isKinko(style) ? kinko : tozan).contains(name);
}

// The names played with the thumb hole half open, whose register the reader cannot tell
// from the name alone.
bool isHalfHoleName(int style, const QString &name)
{
    if (isKinko(style))
        return name == QLatin1String("I") || name == QLatin1String("HiGo");
    return name == QLatin1String("Hi");
}

// The sign of a note when the reader has no register to go on (a voice's first chord).
QString startSign(int style, int key, const QString &name)
{
    // Two names go against the plain split at key 16: "RoMeri" at 15 starts as kan, while "I"
    // (Kinko) or "Hi" at 16 starts as otsu. Other names follow the split, so "Ro" at 16 is kan.
    if (key == 15 && name == QLatin1String("RoMeri"))
        return QStringLiteral("Kan");
    if (key == firstKan && name == (isKinko(style) ? QLatin1String("I") : QLatin1String("Hi")))
        return QStringLiteral("Otsu");
    return key >= firstKan ? QStringLiteral("Kan") : QStringLiteral("Otsu");
}

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

// The sign of a note after another: only a change of register is marked.
QString changeSign(int key, int previous, const QString &name)
{
    // The rules run in order and a later one overrides an earlier one, so they cannot be
    // rearranged freely.
    const bool roMeri = name == QLatin1String("RoMeri");
    QString sign;
    if (key >= firstKan && previous < firstKan)
        sign = QStringLiteral("Kan");
    if (key < firstKan && previous >= firstKan)
        sign = QStringLiteral("Otsu");
    if (key == 15 && roMeri && previous >= firstKan)
        sign.clear();
    // Small moves around the boundary stay unmarked: from 14 to 16 the first rule sets "Kan" and
    // this one clears it again.
    if (within(previous, 12, 19) && within(key, 12, 19))
        sign.clear();
    // Marks a drop even though both keys are otsu. In the keys 17, 14, 5 the step to 14 gets no
    // sign because of the rule above, so the 5 has to state the register; the next rule does the
    // same upwards for 14, 17, 26.
    if (within(key, lowestMarked, 7) && within(previous, 12, 15) && !roMeri)
        sign = QStringLiteral("Otsu");
    if (within(previous, firstKan, 19) && within(key, 24, lastKan))
        sign = QStringLiteral("Kan");
    return sign;
}

// Marks the first note of each long-repeat run of a voice whose run begins or ends inside a
// beam group (in the styles whose beams are tested): such a run is not folded away.
void markLongRepeatEdges(const QList<Measure *> &measures, int p, int v, bool beamTested)
{
    // Counts the notes left in the run, the current one included. A count of 3 on the first note
    // is down to 1 when the third arrives, which is where the end of the run is tested.
    int remaining = 0;
    Note *first = nullptr;
    walkVoice(measures, p, v, [&](int, Measure *, int, Note *note) {
        note->longRepeatPosition = 0;
        note->longRepeatEdge = false;
        if (note->longRepeat == 1) {
            remaining = 1;
            first = note;
            // A run of one note is its own first and last note, so both ends are tested on it.
            note->longRepeatEdge = beamTested
                && (Score::checkNoteLongRepeat(note, true) || Score::checkNoteLongRepeat(note, false));
        } else if (note->longRepeat >= 2) {
            remaining = note->longRepeat;
            first = note;
        } else if (remaining == 1 && first) {
            // The result goes back to the first note, which this walk has already passed. That is
            // why marking the runs needs a second walk.
            first->longRepeatEdge = beamTested
                && (Score::checkNoteLongRepeat(first, true) || Score::checkNoteLongRepeat(note, false));
        }
        if (remaining > 0)
            --remaining;
    });
}

// Marks the notes inside each long-repeat run of a voice and their place in it.
void markLongRepeatRuns(const QList<Measure *> &measures, int p, int v)
{
    // Positions are 3 for a run of one note, 1 for the first note, 2 for the last and 0 for those
    // between. A run of three thus reads 1, 0, 2, where the 0 is the reset made by
    // markLongRepeatEdges().
    int remaining = 0;
    bool inhibit = false;
    walkVoice(measures, p, v, [&](int, Measure *, int, Note *note) {
        if (note->longRepeat == 1) {
            remaining = 1;
            note->inLongRepeat = !note->longRepeatEdge;
            note->longRepeatPosition = 3;
        } else if (note->longRepeat >= 2) {
            remaining = note->longRepeat;
            // Carries the first note's edge flag to the rest of the run, so that a run is marked
            // as a whole or not at all.
            inhibit = note->longRepeatEdge;
            note->inLongRepeat = !inhibit;
            note->longRepeatPosition = 1;
        } else if (remaining > 0) {
            note->inLongRepeat = !inhibit;
            if (remaining == 1)
                note->longRepeatPosition = 2;
        } else {
            note->inLongRepeat = false;
            note->longRepeatPosition = 0;
        }
        if (remaining > 0)
            --remaining;
    });
}

} // namespace

void Score::setOctaveInstruction()
{
    for (int p = 0; p < parts.size(); ++p)
        setOctaveInstructionPart2(p);
}

void Score::setOctaveInstructionPart2(int p)
{
    const Part *part = parts.value(p);
    if (!part)
        return;
    const int partStyle = part->notationstyle;
    const bool shakuhachi = NotationStyles::traits(partStyle).octaveMarks;

    Note *prevBase = nullptr;
    int chordCount = 0;
    const QList<Note *> *baseList = nullptr;
    int baseIndex = -1;

    for (int v = 0; v < MaxVoices; ++v) {
        bool partNoteStarted = false;
        QList<int> previousKeys;
        int rests = 0;
        walkVoice(measures, p, v, [&](int, Measure *measure, int i, Note *note) {
            // Remembers where the chord begins, so that its last member can collect the keys of
            // the whole chord.
            if (note->nthChord == 0) {
                baseList = &measure->voice(p, v)->notes;
                baseIndex = i;
            }
            // Fewer than eight rests in a row leave the previous chord in force, and the next note
            // is compared across them.
            rests = note->rest ? rests + 1 : 0;
            if (rests >= restartRests)
                partNoteStarted = false;
            // A note of this name keeps the sign it has and does not become the previous chord for
            // the next note.
            if (note->noteName == QLatin1String("Prev"))
                return;
            if (!shakuhachi) {
                // Removes signs that an earlier run may have left while the part had another
                // style.
                note->octaveInstruction.clear();
                return;
            }

            const int key = note->noteNameKey;
            const QString &name = note->noteName;
            int previous = noPrevious;
            if (!previousKeys.isEmpty()) {
                // Members are compared place by place. After a chord with keys 4 and 11, a
                // two-note chord compares its members with 4 and 11; a three-note chord has more
                // members than the last one, so all of them compare with 11.
                previous = prevBase && note->numChordNotes > prevBase->numChordNotes
                    ? previousKeys.last()
                    : previousKeys.value(note->nthChord, previousKeys.last());
            }

            QString sign = partNoteStarted ? changeSign(key, previous, name)
                                           : startSign(partStyle, key, name);
            if (key < lowestMarked || key > lastKan || isUnmarkedName(partStyle, name))
                sign.clear();
            // Runs after the clearing above because it can put a sign back at key 28, beyond the
            // marked range. These names occur at 16 and again at 28: "I" at 16 after key 21 gets
            // "Otsu", after key 10 nothing, and at 28 after key 10 it gets "Kan".
            if (partNoteStarted && isHalfHoleName(partStyle, name)) {
                if (key == firstKan)
                    sign = previous > 19 ? QStringLiteral("Otsu") : QString();
                else if (key == lastKan + 1)
                    sign = previous <= 19 ? QStringLiteral("Kan") : QString();
            }
            note->octaveInstruction = sign;

            // A flagged note followed by a high note shows the double quote, and the high
            // note's kan sign turns white.
            if (chordCount >= 2 && prevBase && prevBase->numChordNotes == 1 && note->numChordNotes == 1
                && prevBase->otsuDoubleQuote && key >= 12) {
                // Overwrites the sign already stored in the previous note. The current note's sign
                // must be stored before this point, as the test below reads it.
                prevBase->octaveInstruction = QStringLiteral("DoubleQuote");
                if (note->octaveInstruction == QLatin1String("Kan"))
                    note->octaveInstruction = QStringLiteral("KanWhite");
            }

            // Only the last member of a sounding chord moves the state on, so all members are
            // compared with the same previous chord and rests never replace it.
            if (note->rest || note->nthChord != note->numChordNotes - 1)
                return;
            partNoteStarted = true;
            previousKeys.clear();
            if (baseList && baseIndex >= 0) {
                for (int j = baseIndex; j < baseList->size() && j < baseIndex + note->numChordNotes; ++j)
                    previousKeys.append(baseList->at(j)->noteNameKey);
                prevBase = baseList->at(baseIndex);
            }
            // Keeps the rule that a started voice has at least one previous key, even when no
            // chord beginning was found.
            if (previousKeys.isEmpty())
                previousKeys.append(key);
            ++chordCount;
        });
    }
}

// Tells whether a beam crosses the start or the end of a run at this note. A beam that begins here
// does not cross the start, so the next level is looked at: begin on level 0 and continue on level
// 1 is true for `atStart`. The first level without a real beam ends the search with false.
bool Score::checkNoteLongRepeat(const Note *note, bool atStart)
{
    // Hooks and the unbeamed marker count as no beam here.
    for (int level = 0; level < MaxBeamLevels; ++level) {
        const int code = note->beams[level];
        if (code != BeamBegin && code != BeamContinue && code != BeamEnd)
            return false;
        if (atStart ? (code == BeamContinue || code == BeamEnd) : (code == BeamBegin || code == BeamContinue))
            return true;
    }
    return false;
}

void Score::setLongRepeatNoteVisibility()
{
    for (int p = 0; p < parts.size(); ++p) {
        const Part *part = parts[p];
        if (!part)
            continue;
        // Where beams are not tested no edge is ever set, so every run is marked in full.
        const bool beamTested = NotationStyles::traits(part->notationstyle).longRepeatBeamTested;

        for (int v = 0; v < MaxVoices; ++v) {
            // The edges come first because marking the runs reads `longRepeatEdge` and relies on
            // the reset positions.
            markLongRepeatEdges(measures, p, v, beamTested);
            markLongRepeatRuns(measures, p, v);
        }
    }
}
