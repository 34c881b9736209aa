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

// A placed lyric, the staff it stands by (0 where the part has no staves) and its line's key.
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
                QMap<std::pair<int, int>, int> onNote;
                for (Lyrics *lyric : note->lyrics) {
                    if (!placed(*lyric))
                        continue;
                    const std::pair<int, int> verse {verseOf(*lyric, otherNumbers),
                                                     rankOf(names, lyric->name)};
                    sung.append({lyric, staves ? note->staff : 0, LineKey {v, verse.first, verse.second, onNote[verse]++}});
                }
            }
        }
    }
    return sung;
}

void assignPartLines(const Score &score, int p)
{
    const QList<Sung> sung = sungLyrics(score, p);
    // The lines each staff holds, in the order they stand outward.
    QMap<int, QMap<LineKey, int>> lines;
    for (const Sung &one : sung)
        lines[one.staff][one.key] = 0;
    for (QMap<LineKey, int> &staffLines : lines) {
        int line = 0;
        for (int &assigned : staffLines)
            assigned = ++line;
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
