#include "score.h"

#include "model/prompter.h"

#include <QtGlobal>

#include <iterator>

namespace {

// A string tuned beyond this many semitones from B flat 3 is no instrument; such a number
// from a file is pulled in to it, so that no loop over a tuning's range can run away.
constexpr int tuningLimit = 1000;

// The open-string indexes of a tuning text: split at every comma as written, each piece a
// decimal integer, anything else 0.
QList<int> tuningIndexes(const QString &tuning)
{
    QList<int> indexes;
    const QStringList pieces = tuning.split(QLatin1Char(','));
    for (const QString &piece : pieces)
        indexes.append(qBound(-tuningLimit, piece.toInt(), tuningLimit));
    return indexes;
}

QStringList numberNames(int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names.append(QString::number(n));
    return names;
}

QStringList wordNames(const char *words)
{
    return QString::fromLatin1(words).split(QLatin1Char(' '));
}

// The names of the koto strings from string 1 up, by string count and, for 25 strings, by
// scale name; empty for a count that no koto has.
QStringList kotoStringNames(int count, const QString &scaleName)
{
    switch (count) {
    case 13:
        return numberNames(1, 10) + wordNames("To I Kin");
    case 17:
        return numberNames(1, 17);
    case 21:
        return wordNames("Rei Ichi Ni San Shi Go Roku Nana") + numberNames(1, 10) + wordNames("To I Kin");
    case 25:
        if (scaleName == QLatin1String("Koto25"))
            return wordNames("Otsu1 Otsu2 Otsu3 Ichi Ni San Shi Go Roku Nana") + numberNames(1, 10)
                + wordNames("To I Kin Kan1 Kan2");
        return wordNames("Otsu1 Otsu2 Otsu3 Otsu4 Ichi Ni San Shi Go Roku Nana") + numberNames(1, 10)
            + wordNames("To I Kin Kan1");
    default:
        return {};
    }
}

const char *const pressSuffixes[] = {"", "+", "++", "+++"};

void appendPressed(NoteNameMap *map, int open, const QString &name)
{
    for (int up = 0; up < int(std::size(pressSuffixes)); ++up)
        Score::nameMapAppend(map, open + up, name + QLatin1String(pressSuffixes[up]));
}

// Sangen positions of the Ikuta school, open string first; the short list of strings 1 and
// 2 is the first 23 of them.
const char *const sangenPositions[] = {
    "1", "2", "3", "4", "4#", "5", "6", "7", "8", "8#", "9", "10", "11", "12", "13", "14", "14#", "15",
    "16", "17", "18", "18#", "19", "20", "21", "22", "23", "24", "24#", "25", "26", "27", "28", "28#", "29",
};
constexpr int sangenShortPositions = 23;

// Yamada scale degrees by semitone above C.
const char *const yamadaDegrees[] = {"1", "1#", "2", "2#", "3", "4", "4#", "5", "5#", "6", "7b", "7"};
constexpr int yamadaFirstKey = -3;
constexpr int yamadaLastKey = 37;

const char *const bunkaPositions[] = {
    "0", "1", "2", "3", "#", "4", "5", "6", "7", "8", "9", "b", "10", "11", "12", "13", "1#", "14",
    "15", "16", "17", "18", "19",
};

void appendPlayed(NoteNameMap *map, int key, const QString &name)
{
    Score::nameMapAppend(map, key, name);
    Score::nameMapAppend(map, key, name + QStringLiteral("-Hajiki"));
    Score::nameMapAppend(map, key, name + QStringLiteral("-Sukui"));
}

void appendNames(NoteNameMap *map, int key, const char *words)
{
    for (const QString &name : wordNames(words))
        Score::nameMapAppend(map, key, name);
}

} // namespace

NoteNameMap Score::kotoNoteNameMap(const QString &tuning, const QString &scaleName, bool seiha)
{
    const QList<int> open = tuningIndexes(tuning);
    const int count = int(open.size());
    if (count == 25 && scaleName != QLatin1String("Koto25") && scaleName != QLatin1String("Koto25_Low")) {
        Prompter::warning(this, tr("Scale Name must be \"%1\" or  \"%2\".")
                                    .arg(QStringLiteral("Koto25"), QStringLiteral("Koto25_Low")));
        return {};
    }
    const QStringList names = kotoStringNames(count, scaleName);
    if (names.size() != count)
        return {};

    NoteNameMap map;
    for (int k = count - 1; k >= 0; --k) {
        appendPressed(&map, open[k], names[k]);
        // Only the Seiha 13-string koto writes its highest string also in white.
        if (seiha && count == 13 && k == 12)
            appendPressed(&map, open[k], names[k] + QStringLiteral("White"));
    }

    QStringList pieces;
    for (int index : open)
        pieces.append(QString::number(index));
    const int lo = minScaleIndex(pieces);
    const int hi = maxScaleIndex(pieces) + 3;
    const QList<int> keys = map.keys();
    for (int key : keys) {
        if (key < lo || key > hi)
            continue;
        appendNames(&map, key, "Sukui Osu+ Osu++ Osu+++");
        if (seiha)
            appendNames(&map, key, "BarOsu+ BarOsu++ BarOsu+++");
        appendNames(&map, key, "Hanasu X Prev");
    }
    return map;
}

NoteNameMap Score::sangenNoteNameMap(const QString &tuning)
{
    const QList<int> open = tuningIndexes(tuning);
    if (open.size() != 3)
        return {};
    NoteNameMap map;
    for (int string = 3; string >= 1; --string) {
        const int positions = string == 3 ? int(std::size(sangenPositions)) : sangenShortPositions;
        const QString prefix = QString::number(string) + QLatin1Char('-');
        for (int j = 0; j < positions; ++j)
            appendPlayed(&map, open[string - 1] + j, prefix + QLatin1String(sangenPositions[j]));
    }
    const int last = open[2] + int(std::size(sangenPositions)) - 1;
    for (int key = open[0]; key <= last; ++key)
        appendNames(&map, key, "Hajiki Sukui SuriAge SuriSage SuriSageAge Prev");
    return map;
}

NoteNameMap Score::sangenYamadaNoteNameMap()
{
    NoteNameMap map;
    for (int key = yamadaFirstKey; key <= yamadaLastKey; ++key) {
        QString degree;
        if (key <= 1)
            degree = QLatin1Char('.') + QLatin1String(yamadaDegrees[key + 10]);
        else if (key <= 13)
            degree = QLatin1String(yamadaDegrees[key - 2]);
        else if (key <= 25)
            degree = QLatin1String(yamadaDegrees[key - 14]) + QLatin1Char('.');
        else
            degree = QLatin1String(yamadaDegrees[key - 26]) + QLatin1Char(':');
        appendPlayed(&map, key, degree);
        appendNames(&map, key, "Hajiki Sukui SuriAge SuriSage Prev");
    }
    return map;
}

NoteNameMap Score::ShamisenBunkaNoteNameMap(const QString &tuning)
{
    const QList<int> open = tuningIndexes(tuning);
    if (open.size() != 3)
        return {};
    NoteNameMap map;
    for (int string = 3; string >= 1; --string) {
        const QString prefix = QString::number(string) + QLatin1Char('-');
        for (int j = 0; j < int(std::size(bunkaPositions)); ++j)
            nameMapAppend(&map, open[string - 1] + j, prefix + QLatin1String(bunkaPositions[j]));
    }
    return map;
}
