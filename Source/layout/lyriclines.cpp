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

#include <tuple>

namespace {

// What tells one lyric line of a staff from another: the voice that sings it, its number, its
// name's rank among the part's names, and how many lyrics of the same number and name come
// before it on its note.
using LineKey = std::tuple<int, int, int, int>;

// The place of `word` among the words met so far, which it joins when new.
int rankOf(QStringList &words, const QString &word)
{
    if (!words.contains(word))
        words.append(word);
    return int(words.indexOf(word));
}

// The verse a lyric sings: its number where that counts one of the 16 lines, the first verse
// where it has none, as a lone line of text; a number the file writes otherwise ("iij", "0")
// comes after every counted verse, in the order first met.
int verseOf(const Lyrics &lyric, QStringList &otherNumbers)
{
    if (lyric.number >= 1 && lyric.number <= 16)
        return lyric.number;
    return lyric.numberText.isEmpty() ? 1 : 17 + rankOf(otherNumbers, lyric.numberText);
}

// The lyrics the layout places: those moved by hand stand where the user put them.
bool placed(const Lyrics &lyric)
{
    return !lyric.deleted && !lyric.edited;
}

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
    QStringList names;
    QStringList otherNumbers;
    QList<Sung> sung;
    for (const Measure *measure : score.measures) {
        for (int v = 0; v < MaxVoices; ++v) {
            const Voice *voice = measure->voice(p, v);
            if (!voice)
                continue;
            for (const Note *note : voice->notes) {
                // A placed lyric counts only the placed ones before it, so that deleting or
                // moving one by hand leaves the lines of the others.
                QMap<std::pair<int, int>, int> onNote;
                QMap<std::pair<int, int>, int> placedOnNote;
                for (Lyrics *lyric : note->lyrics) {
                    const std::pair<int, int> verse {verseOf(*lyric, otherNumbers),
                                                     rankOf(names, lyric->name)};
                    const int before = placed(*lyric) ? placedOnNote[verse]++ : onNote[verse];
                    ++onNote[verse];
                    sung.append({lyric, staves ? note->staff : 0, LineKey {v, verse.first, verse.second, before}});
                }
            }
        }
    }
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
