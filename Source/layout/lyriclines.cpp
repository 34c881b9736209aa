#include "layout/lyriclines.h"

#include "model/lyrics.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/notationstyle.h"
#include "model/part.h"
#include "model/voice.h"
#include "score.h"

#include <QMap>
#include <QStringList>

#include <algorithm>
#include <tuple>

namespace {

// What tells one lyric line of a staff from another: the voice that sings it, its number, its
// name's rank among the part's names, and how many lyrics of the same number and name come
// before it on its note.
using LineKey = std::tuple<int, int, int, int>;

// The run that `text` starts with: its leading digits, else its first character.
QStringView wordNumberRun(QStringView text)
{
    qsizetype length = 0;
    while (length < text.size() && text[length].isDigit())
        ++length;
    return text.first(qMax<qsizetype>(length, 1));
}

// Runs of digits compare as the numbers they write, leading zeros counting for nothing;
// other runs as text.
int compareWordNumberRuns(QStringView a, QStringView b)
{
    if (!a.front().isDigit() || !b.front().isDigit())
        return a.compare(b);
    while (a.size() > 1 && a.front() == u'0')
        a = a.mid(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.mid(1);
    return a.size() != b.size() ? int(a.size() - b.size()) : a.compare(b);
}

// Whether `a` comes before `b` when each run of digits counts as its number: "verse2" before
// "verse10". Words that write the same numbers differently ("v01", "v1") go by their text.
bool numberedWordBefore(const QString &a, const QString &b)
{
    QStringView restA(a);
    QStringView restB(b);
    while (!restA.isEmpty() && !restB.isEmpty()) {
        const QStringView runA = wordNumberRun(restA);
        const QStringView runB = wordNumberRun(restB);
        if (const int order = compareWordNumberRuns(runA, runB); order != 0)
            return order < 0;
        restA = restA.mid(runA.size());
        restB = restB.mid(runB.size());
    }
    return restA.size() != restB.size() ? restA.size() < restB.size() : a < b;
}

// The lyrics the layout places: those moved by hand stand where the user put them.
bool placed(const Lyrics &lyric)
{
    return !lyric.deleted && !lyric.edited;
}

// Calls `visit(voiceSlot, note, lyric)` for every lyric of part `p`, measure by measure.
template<typename Visit>
void forEachPartLyric(const Score &score, int p, Visit visit)
{
    for (const Measure *measure : score.measures) {
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = measure->voice(p, v);
            if (!voice)
                continue;
            for (const Note *note : voice->notes) {
                for (Lyrics *lyric : note->lyrics)
                    visit(v, *note, lyric);
            }
        }
    }
}

// The order of a part's lines that a count does not tell apart. It is taken only from what a
// saved file holds, so that the page of a score with deleted lyrics is the page its saved file
// opens to: numbers written in words ("verse1", "part1verse2") by their words, their digits
// counted as numbers, and names in the order the lyrics that are not deleted first use them;
// a name only deleted lyrics use comes last.
class LineOrder
{
public:
    LineOrder(const Score &score, int p)
    {
        for (const bool deleted : {false, true}) {
            forEachPartLyric(score, p, [&](int, const Note &, const Lyrics *lyric) {
                if (lyric->deleted != deleted)
                    return;
                if (!names.contains(lyric->name))
                    names.append(lyric->name);
                if (!counted(*lyric) && !lyric->numberText.isEmpty() && !words.contains(lyric->numberText))
                    words.append(lyric->numberText);
            });
        }
        std::sort(words.begin(), words.end(), numberedWordBefore);
    }

    // The verse a lyric sings: its number where that counts one of the 16 lines, the first
    // verse where it has none, as a lone line of text; a number the file writes otherwise
    // ("iij", "0") comes after every counted verse.
    int verseOf(const Lyrics &lyric) const
    {
        if (counted(lyric))
            return lyric.number;
        return lyric.numberText.isEmpty() ? 1 : 17 + int(words.indexOf(lyric.numberText));
    }

    int nameRank(const Lyrics &lyric) const { return int(names.indexOf(lyric.name)); }

private:
    static bool counted(const Lyrics &lyric) { return lyric.number >= 1 && lyric.number <= 16; }

    QStringList words;
    QStringList names;
};

// A lyric, the staff it stands by (0 where the part has no staves) and its line's key.
struct Sung
{
    Lyrics *lyric;
    int staff;
    LineKey key;
};

QList<Sung> sungLyrics(const Score &score, int p)
{
    const bool staves = NotationStyles::traits(score.parts[p]->notationstyle).family == FamilyStaff;
    const LineOrder order(score, p);
    QList<Sung> sung;
    // A placed lyric counts only the placed ones before it on its note, so that deleting or
    // moving one by hand leaves the lines of the others.
    const Note *current = nullptr;
    QMap<std::pair<int, int>, int> onNote;
    QMap<std::pair<int, int>, int> placedOnNote;
    forEachPartLyric(score, p, [&](int v, const Note &note, Lyrics *lyric) {
        if (&note != current) {
            current = &note;
            onNote.clear();
            placedOnNote.clear();
        }
        const std::pair<int, int> verse {order.verseOf(*lyric), order.nameRank(*lyric)};
        const int before = placed(*lyric) ? placedOnNote[verse]++ : onNote[verse];
        ++onNote[verse];
        sung.append({lyric, staves ? note.staff : 0, LineKey {v, verse.first, verse.second, before}});
    });
    return sung;
}

void assignPartLines(const Score &score, int p)
{
    const QList<Sung> sung = sungLyrics(score, p);
    // The lines each staff holds, in the order they stand outward; a line that only lyrics
    // moved by hand or deleted sing comes after them, so that it takes no room from the placed
    // ones yet still pairs its own syllables.
    QMap<int, QMap<LineKey, int>> lines;
    QMap<int, QMap<LineKey, int>> unplaced;
    for (const Sung &one : sung)
        (placed(*one.lyric) ? lines : unplaced)[one.staff][one.key] = 0;
    for (QMap<LineKey, int> &staffLines : lines) {
        int line = 0;
        for (int &assigned : staffLines)
            assigned = ++line;
    }
    for (auto staff = unplaced.begin(); staff != unplaced.end(); ++staff) {
        QMap<LineKey, int> &staffLines = lines[staff.key()];
        for (auto key = staff->keyBegin(); key != staff->keyEnd(); ++key) {
            if (!staffLines.contains(*key))
                staffLines.insert(*key, int(staffLines.size()) + 1);
        }
    }
    for (const Sung &one : sung)
        one.lyric->line = lines[one.staff][one.key];
}

} // namespace

void assignLyricLines(Score &score)
{
    for (int p = 0; p < score.numParts; ++p)
        assignPartLines(score, p);
}
