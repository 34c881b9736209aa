/*
 * Turns pitches into integer keys and builds the tables that give a key its candidate note names.
 * chromaticIndex() and convPitchToStepAlterOctave() are the two directions of the pitch
 * arithmetic, with C4 at key 2. The fixed tables pass through appendAll() into nameMapAppend(), so
 * the order of words in a row becomes the order of candidates. setNoteScales() picks a builder by
 * notation style and stores in each note the key for the later lookup, so the tables and the
 * arithmetic must share one key origin.
 */
#include "score.h"

#include "model/part.h"
#include "model/style.h"

#include <QtGlobal>

#include <iterator>

namespace {

// Chromatic indexes are bounded far beyond any instrument, so that a hostile octave or
// alteration in a file can neither overflow the arithmetic nor reach a real map key.
constexpr qint64 indexLimit = 1000000;

// Takes a 64-bit value so that callers can finish their sums before the bound applies; the result
// then fits an int.
int boundedIndex(qint64 value)
{
    return int(qBound(-indexLimit, value, indexLimit));
}

// Semitones above C of the step letters, in the order of the letters "CDEFGAB".
constexpr int stepSemitones[] = {0, 2, 4, 5, 7, 9, 11};
const QString stepLetters = QStringLiteral("CDEFGAB");

// The fixed maps are written as one text per key, candidates separated by blanks, starting
// at the key given beside the table.
constexpr int shakuhachiFirstKey = -3;

// A row's position is its key: row 0 is key -3, and "Ro Nayashi RoMaru" in row 7 is key 4.
// Inserting or dropping a row shifts the key of every row after it.
const char *const kinkoNames[] = {
    "Re-Low", "ChiMeri-Low", "Chi-Low", "RiDaiMeri-Low", "RiChuMeri-Low", "RoDaiMeri", "RoMeri",
    "Ro Nayashi RoMaru", "TsuMeri", "TsuChuMeri", "Tsu ReDaiMeri ReDaiMeri2 Ru Nayashi", "ReMeri",
    "Re Ru Nayashi", "ChiMeri U Ru", "Chi Ru Nayashi", "RiMeri Ha Hara ChiKari Ru", "RiChuMeri",
    "Ri Hi Ha Hara Koro Nayashi", "IMeri RoMeri", "Ro I HiGo Koro Nayashi",
    "TsuMeri RoKari Ra No Nayashi", "TsuChuMeri", "Tsu ReDaiMeri ReDaiMeri2 Ru Nayashi",
    "ReMeri Nu", "Re Ru Nayashi", "ChiMeri U- Ru", "Chi Ru To Nayashi", "HiMeri USan Na",
    "HiChuMeri Fu", "Hi HiGoDaiMeri Ni Nayashi", "IMeri HiGoChuMeri", "Ha I HiGo", "HaSan Ta HaNi",
    "Shi", "TsuDaiKan", "ReMeriDaiKan Te", "ReDaiKan ReDaiKan2", "ChiMeriDaiKan Ku", "ChiDaiKan",
    "HiMeriDaiKan", "HiChuMeriDaiKan", "HiDaiKan",
};
// The Kinko key whose default the style setting "kinko-default-u" turns to "U".
constexpr int kinkoUKey = 10;
// Holds the same three names as the table row for key 10, with "U" moved to the front.
const char *const kinkoUNames = "U ChiMeri Ru";

const char *const tozanNames[] = {
    "Re-Low", "ChiMeri-Low", "Chi-Low", "HaDaiMeri-Low", "HaChuMeri-Low", "RoDaiMeri", "RoMeri",
    "Ro Nayashi", "TsuMeri", "TsuChuMeri", "Tsu ReDaiMeri Ru", "ReMeri", "Re Ru", "ChiMeri U Ru",
    "Chi Ru", "HaMeri ChiKari", "HaChuMeri", "Ha Ra Koro HiDaiMeri", "HiMeri RoMeri Ri Koro",
    "Ro Hi Rin Fu Koro", "TsuMeri RoKari Ra", "TsuChuMeri", "Tsu ReDaiMeri Ru", "ReMeri", "Re Ru",
    "ChiMeri U Ru", "Chi Ru", "HaMeri I I2 KaraMeri ChiKari", "HaChuMeri KaraChuMeri",
    "Ha Kara HiDaiMeri", "HiMeri", "Pi Hi", "Ta", "Shi", "TsuDaiKan", "ReMeriDaiKan", "ReDaiKan",
    "ChiMeriDaiKan Ku", "ChiDaiKan", "HaMeriDaiKan", "HaChuMeriDaiKan", "HaDaiKan",
};

// Shinobue: the common order, and the order of the font "Shinobue_Fukuhara" where it differs.
const struct FueRow
{
    const char *names;
    // Null where the common row serves both fonts. A row can add a name as well as reorder: for
    // key 0 it also brings "Dot0".
    const char *fukuhara;
} fueRows[] = {
    {"Dot5", nullptr}, {"Dot#5 Dotb6", "Dotb6 Dot#5"}, {"Dot6", nullptr},
    {"Dotb7 Dot#6", "Dotb7 Dot#6 Dot0"}, {"Dot7", nullptr}, {"1", nullptr}, {"#1 b2", "b2 #1"},
    {"2", nullptr}, {"b3 #2", nullptr}, {"3", nullptr}, {"4", nullptr}, {"#4 b5", "b5 #4"},
    {"5", nullptr}, {"#5 b6", "b6 #5"}, {"6", nullptr}, {"b7 #6 0", nullptr}, {"7 7Maru", nullptr},
    {"1Dot 1-Dot", nullptr}, {"#1Dot b2Dot", "b2Dot #1Dot"}, {"2Dot", nullptr},
    {"b3Dot #2Dot", nullptr}, {"3Dot", nullptr}, {"4Dot", nullptr}, {"#4Dot b5Dot", "b5Dot #4Dot"},
    {"5Dot", nullptr}, {"#5Dot b6Dot", "b6Dot #5Dot"}, {"6Dot", nullptr}, {"b7Dot #6Dot", nullptr},
    {"7Dot 7DotMaru", nullptr}, {"1Dot2 1-Dot2 8", "8 1Dot2 1-Dot2"}, {"b2Dot2 #1Dot2", nullptr},
    {"2Dot2", nullptr}, {"b3Dot2 #2Dot2", nullptr}, {"3Dot2", nullptr}, {"4Dot2", nullptr},
    {"b5Dot2 #4Dot2", nullptr}, {"5Dot2", nullptr}, {"#5Dot2 b6Dot2", "b6Dot2 #5Dot2"},
    {"6Dot2", nullptr}, {"b7Dot2", nullptr}, {"7Dot2", nullptr},
};
const QString fukuharaFont = QStringLiteral("Shinobue_Fukuhara");

// Do-re-mi syllables by semitone above C, sharp spelling before flat spelling.
const char *const doremiSyllables[] = {
    "Do", "#Do bRe", "Re", "#Re bMi", "Mi", "Fa", "#Fa bSo", "So", "#So bLa", "La", "#La bSi", "Si",
};
// With these octaves the do-re-mi map runs from key -34 (C1) to key 49 (B7).
constexpr int doremiFirstOctave = 1;
constexpr int doremiLastOctave = 7;

constexpr int percussionFirstKey = -50;
constexpr int percussionLastKey = 49;

void appendAll(NoteNameMap *map, int key, const char *names)
{
    const QStringList list = QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &name : list)
        Score::nameMapAppend(map, key, name);
}

// Taking the array by reference keeps its length N, so the loop follows the table without a
// separate count.
template<std::size_t N>
NoteNameMap mapFromRows(const char *const (&rows)[N], int firstKey)
{
    NoteNameMap map;
    for (std::size_t i = 0; i < N; ++i)
        appendAll(&map, firstKey + int(i), rows[i]);
    return map;
}

} // namespace

// C4 gives 0 + 0 + 0 + 2 = 2, and F sharp 5 gives 12 + 5 + 1 + 2 = 20. A step that is not one of
// the seven letters counts as C.
int Score::chromaticIndex(const QString &step, int alter, int octave)
{
    // indexOf() looks for a substring, so without the length test a step such as "EF" would be
    // found at position 2 and read as E.
    const int letter = step.size() == 1 ? int(stepLetters.indexOf(step)) : -1;
    const int semitone = letter >= 0 ? stepSemitones[letter] : 0;
    return boundedIndex((qint64(octave) - 4) * 12 + semitone + qint64(alter) + 2);
}

// The inverse of chromaticIndex() in pitch but not in spelling, since black keys come back as
// flats: C sharp 4 is key 3 and returns as D flat 4. Either output pointer may be null.
QString Score::convPitchToStepAlterOctave(int index, int *alter, int *octave)
{
    static const struct
    {
        char step;
        int alter;
    } spelling[12] = {{'C', 0}, {'D', -1}, {'D', 0}, {'E', -1}, {'E', 0}, {'F', 0},
                      {'G', -1}, {'G', 0}, {'A', -1}, {'A', 0}, {'B', -1}, {'B', 0}};
    // Floor division keeps the inverse exact below C0 as well.
    const qint64 n = qint64(index) + 46;
    // In C++ the remainder of a negative number is negative, hence the second step. Key -47 makes
    // n = -1, which gives remainder 11 and quotient -1, the B just below C0; a plain division
    // would give octave 0.
    const qint64 remainder = ((n % 12) + 12) % 12;
    const qint64 quotient = (n - remainder) / 12;
    if (alter)
        *alter = spelling[remainder].alter;
    if (octave)
        *octave = int(quotient);
    return QString(QLatin1Char(spelling[remainder].step));
}

void Score::nameMapAppend(NoteNameMap *map, int key, const QString &name)
{
    (*map)[key].append(name);
}

// An empty list yields 1000, and an entry that is not a number counts as 0. Entries above 1000
// cannot raise the result past that start value.
int Score::minScaleIndex(const QStringList &list)
{
    int result = 1000;
    for (const QString &entry : list)
        result = qMin(result, entry.toInt());
    return result;
}

// Mirrors minScaleIndex(): an empty list yields -1000 and an unreadable entry counts as 0.
int Score::maxScaleIndex(const QStringList &list)
{
    int result = -1000;
    for (const QString &entry : list)
        result = qMax(result, entry.toInt());
    return result;
}

NoteNameMap Score::getNoteNameMapKinko() const
{
    NoteNameMap map = mapFromRows(kinkoNames, shakuhachiFirstKey);
    if (style && style->kinkoDefaultU) {
        // Appending goes to the end of an existing list, so without the removal "ChiMeri" would
        // stay the default and the names would appear twice.
        map.remove(kinkoUKey);
        appendAll(&map, kinkoUKey, kinkoUNames);
    }
    return map;
}

NoteNameMap Score::getNoteNameMapTozan()
{
    return mapFromRows(tozanNames, shakuhachiFirstKey);
}

// A part index out of range or a null part gets the common order. For key -2 that makes "Dot#5"
// the default, where the Fukuhara font gets "Dotb6".
NoteNameMap Score::getNoteNameMapFue(int part) const
{
    const bool fukuhara = part >= 0 && part < parts.size() && parts[part]
        && parts[part]->noteFontName == fukuharaFont;
    NoteNameMap map;
    for (std::size_t i = 0; i < std::size(fueRows); ++i) {
        const FueRow &row = fueRows[i];
        appendAll(&map, shakuhachiFirstKey + int(i),
                  fukuhara && row.fukuhara ? row.fukuhara : row.names);
    }
    return map;
}

NoteNameMap Score::getNoteNameMapDoremi()
{
    NoteNameMap map;
    for (int octave = doremiFirstOctave; octave <= doremiLastOctave; ++octave) {
        for (int semitone = 0; semitone < 12; ++semitone) {
            const QStringList syllables =
                QString::fromLatin1(doremiSyllables[semitone]).split(QLatin1Char(' '));
            // The key repeats the formula of chromaticIndex(), and the syllable with its octave
            // matches what noteNameDoremi() spells. Key 3 gets "#Do4" and then "bRe4".
            for (const QString &syllable : syllables)
                nameMapAppend(&map, 12 * (octave - 4) + semitone + 2, syllable + QString::number(octave));
        }
    }
    return map;
}

// Gives all 100 keys the same single name. plainNoteName() only needs the list to be non-empty, as
// it then names the note by its voice; a key outside the range ends as "Undefined".
NoteNameMap Score::getNoteNameMapPercussion()
{
    NoteNameMap map;
    for (int key = percussionFirstKey; key <= percussionLastKey; ++key)
        nameMapAppend(&map, key, QStringLiteral("QuarterBeat"));
    return map;
}
