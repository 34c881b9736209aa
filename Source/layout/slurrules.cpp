#include "layout/slurrules.h"

#include "layout/markrules.h"

#include "model/measure.h"
#include "model/note.h"
#include "model/voice.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace SlurRules {

namespace {

// How many measures back a voice's open slur is looked for.
constexpr int openReach = 64;

bool starts(int state)
{
    return state == SpanStart || state == SpanStopAndStart;
}

bool stops(int state)
{
    return state == SpanStop || state == SpanStopAndStart;
}

// What the chord from note `at` of `notes` does with slot `index`: 1 stops a slur, -1 only
// starts one, 0 neither. `at` moves past the chord.
int chordSlurEvent(const QList<Note *> &notes, qsizetype *at, int index)
{
    bool stopping = false;
    bool starting = false;
    do {
        const int state = notes[*at]->slur[index];
        stopping = stopping || stops(state);
        starting = starting || state == SpanStart;
        ++*at;
    } while (*at < notes.size() && notes[*at]->chord);
    return stopping ? 1 : (starting ? -1 : 0);
}

// The time of the first slur start of slot `index` in a voice of part `part` other than
// `voice` in `measure`, after `after` when given.
std::optional<std::pair<int, int>> firstStartBeside(const Measure *measure, int part, int voice, int index,
                                                    const std::pair<int, int> *after)
{
    std::optional<std::pair<int, int>> first;
    for (int v = 0; v < MaxVoices; ++v) {
        const Voice *slot = v == voice ? nullptr : measure->voice(part, v);
        for (const Note *note : slot ? slot->notes : QList<Note *>()) {
            const std::pair<int, int> time = timeOf(*note);
            if (starts(note->slur[index]) && (!after || time > *after)
                && (!first || time < *first))
                first = time;
        }
    }
    return first;
}

// Whether voice `v` of part `part` holds a slur of slot `index` of its own open where measure
// `m` starts: its latest start of the slot before, stopped by its own voice and not yet.
bool openInto(const QList<Measure *> &measures, int m, int part, int v, int index)
{
    for (int before = m - 1; before >= 0 && before >= m - openReach; --before) {
        const Voice *voice = measures[before]->voice(part, v);
        for (qsizetype n = voice ? voice->notes.size() - 1 : -1; n >= 0; --n) {
            const Note &note = *voice->notes[n];
            if (starts(note.slur[index]))
                return stopsInVoice(measures, before, part, v, note, index);
            if (stops(note.slur[index]))
                return false;
        }
    }
    return false;
}

// A start or stop of one slot in one voice of a measure, and its time.
struct End
{
    int voice;
    qsizetype note;
    std::pair<int, int> time;
    bool grace;
};

// Whether a stop takes a start another voice left open: one before it in time (a grace stop
// whatever its time), or at its time in a voice the build walks first.
bool takes(const End &stop, const End &start)
{
    return start.voice != stop.voice
        && (stop.grace || start.time < stop.time || (start.time == stop.time && start.voice < stop.voice));
}

} // namespace

std::pair<int, int> timeOf(const Note &note)
{
    return {note.time, note.grace ? 0 : 1};
}

bool stopsInVoice(const QList<Measure *> &measures, int m, int part, int voice, const Note &note, int index)
{
    const Voice *own = measures.value(m) ? measures[m]->voice(part, voice) : nullptr;
    qsizetype at = own ? own->notes.indexOf(&note) : -1;
    if (at < 0)
        return false;
    // The stops of the start's own chord end the slurs before it.
    do
        ++at;
    while (at < own->notes.size() && own->notes[at]->chord);
    const std::pair<int, int> startTime = timeOf(note);
    const std::pair<int, int> *after = &startTime;
    for (; m < measures.size(); ++m) {
        const Measure *current = measures[m];
        const std::optional<std::pair<int, int>> other = firstStartBeside(current, part, voice, index, after);
        const Voice *slot = current->voice(part, voice);
        while (slot && at < slot->notes.size()) {
            const Note *chord = slot->notes[at];
            if (const int event = chordSlurEvent(slot->notes, &at, index))
                return event > 0 && !(other && *other < timeOf(*chord));
        }
        if (other)
            return false;
        at = 0;
        after = nullptr;
    }
    return false;
}

QList<CrossPair> crossVoicePairs(const QList<Measure *> &measures, int m, int part)
{
    QList<CrossPair> pairs;
    const Measure *measure = measures.value(m);
    for (int slot = 0; measure && slot < MaxSlurs; ++slot) {
        // The starts their own voice leaves to another, and the stops no start of their own
        // voice is open for.
        QList<End> left;
        QList<End> orphans;
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = measure->voice(part, v);
            bool open = voice && openInto(measures, m, part, v, slot);
            for (qsizetype n = 0; voice && n < voice->notes.size(); ++n) {
                const Note &note = *voice->notes[n];
                const End end {v, n, timeOf(note), note.grace};
                if (stops(note.slur[slot]) && !std::exchange(open, false))
                    orphans.append(end);
                if (starts(note.slur[slot])) {
                    open = stopsInVoice(measures, m, part, v, note, slot);
                    if (!open)
                        left.append(end);
                }
            }
        }
        std::stable_sort(orphans.begin(), orphans.end(), [](const End &a, const End &b) { return a.time < b.time; });
        // Each stop, the earliest first, takes the latest start it may.
        for (const End &stop : std::as_const(orphans)) {
            auto taken = left.end();
            for (auto start = left.begin(); start != left.end(); ++start) {
                if (takes(stop, *start) && (taken == left.end() || start->time >= taken->time))
                    taken = start;
            }
            if (taken == left.end())
                continue;
            pairs.append({slot, taken->voice, taken->note, stop.voice, stop.note});
            left.erase(taken);
        }
    }
    return pairs;
}

double controlBow(double length, double height)
{
    // Past this length (scene units) a slur bows its full height.
    constexpr double fullLength = 100.0;
    return MarkRules::slurBowShare * (length > fullLength ? height : height * length / fullLength);
}

QPointF curveShare(double t)
{
    // A cubic curve from (0, 0) to (1, 0) whose control points stand at (share, 1) and
    // (1 - share, 1).
    const double s = 1.0 - t;
    const double middle = 3.0 * s * t;
    return {middle * (s * controlShare + t * (1.0 - controlShare)) + t * t * t, middle};
}

} // namespace SlurRules
