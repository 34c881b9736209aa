// Note names typed as lyrics turned into pitches and names: the walk over a part's voices with
// the grace and chord syntax, and the name rules of the shakuhachi, koto and Ikuta sangen.
#include "score.h"

#include "edit/notecommands.h"
#include "edit/stepstack.h"
#include "model/directive.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"

namespace {

// No pitch: the start of a voice's history, and a name that means nothing.
constexpr int nonePitch = 1000;
// A rest or unpitched note: below every register threshold of the shakuhachi, and no base for
// a name relative to it.
constexpr int unpitched = -1000;

bool isPitch(int value)
{
    return value != nonePitch && value != unpitched;
}

// A pitch and the name that the typed name gives; `before` is a name given to the note once
// before its pitch changes (empty: none).
struct Reading
{
    int pitch = nonePitch;
    QString name;
    QString before;
};

// A history value taken over, or moved by `by`; none when the history holds no pitch.
int relative(int history, int by = 0)
{
    return isPitch(history) ? history + by : nonePitch;
}

// --- Shakuhachi

enum School { BothSchools, KinkoSchool, TozanSchool };
// When a row's name (or `beforeName`) is also given to the note before its pitch changes.
enum NamedBefore { NeverBefore, AlwaysBefore, BeforeAtPitch15, BeforeWithDefaultU, BeforeInKinko };

// One row of the shakuhachi names: the syllable and what follows it (null: anything), the
// pitch low / high / threshold (a fixed pitch has low == high), and the name given.
struct ShakuhachiRow
{
    const char *syllable;
    School school;
    const char *rest;
    int low;
    int high;
    int threshold;
    const char *name;
    NamedBefore namedBefore;
    const char *beforeName;
};

const ShakuhachiRow shakuhachiRows[] = {
    {"ro", BothSchools, "D", 2, 2, 0, "RoDaiMeri", NeverBefore, nullptr},
    {"ro", BothSchools, "M", 3, 15, 15, "RoMeri", BeforeAtPitch15, nullptr},
    {"ro", BothSchools, nullptr, 4, 16, 12, "Ro", NeverBefore, nullptr},
    {"tu", BothSchools, "M", 5, 17, 11, "TuMeri", NeverBefore, nullptr},
    {"tu", BothSchools, "C", 6, 18, 11, "TuChuMeri", NeverBefore, nullptr},
    {"tu", BothSchools, "K", 31, 31, 0, "TuDaiKan", NeverBefore, nullptr},
    {"tu", BothSchools, nullptr, 7, 19, 11, "Tu", NeverBefore, nullptr},
    {"re", BothSchools, "M", 8, 20, 16, "ReMeri", NeverBefore, nullptr},
    {"re", BothSchools, "MK", 32, 32, 0, "ReMeriDaikan", NeverBefore, nullptr},
    {"re", BothSchools, "K", 33, 33, 0, "ReDaikan", NeverBefore, nullptr},
    {"re", BothSchools, nullptr, 9, 21, 16, "Re", NeverBefore, nullptr},
    {"ti", BothSchools, "M", 10, 22, 16, "TiMeri", NeverBefore, nullptr},
    {"ti", BothSchools, "MK", 34, 34, 0, "TiMeriDaikan", NeverBefore, nullptr},
    {"ti", BothSchools, "K", 35, 35, 0, "TiDaikan", NeverBefore, nullptr},
    {"ti", BothSchools, nullptr, 11, 23, 16, "Ti", NeverBefore, nullptr},
    {"ri", KinkoSchool, "M", 12, 12, 0, "RiMeri", NeverBefore, nullptr},
    {"ri", KinkoSchool, "C", 13, 13, 0, "RiChuMeri", NeverBefore, nullptr},
    {"ri", KinkoSchool, nullptr, 14, 14, 0, "Ri", NeverBefore, nullptr},
    {"ha", TozanSchool, "M", 12, 24, 20, "HaMeri", NeverBefore, nullptr},
    {"ha", TozanSchool, "C", 13, 25, 20, "HaChuMeri", NeverBefore, nullptr},
    {"ha", TozanSchool, "MK", 36, 36, 0, "HaMeriDaikan", NeverBefore, nullptr},
    {"ha", TozanSchool, "CK", 37, 37, 0, "HaChuMeriDaikan", NeverBefore, nullptr},
    {"ha", TozanSchool, nullptr, 14, 26, 20, "Ha", NeverBefore, nullptr},
    {"hi", KinkoSchool, "M", 24, 24, 0, "HiMeri", NeverBefore, nullptr},
    {"hi", KinkoSchool, "C", 25, 25, 0, "HiChuMeri", NeverBefore, nullptr},
    {"hi", KinkoSchool, "MK", 36, 36, 0, "HiMeriDaikan", NeverBefore, nullptr},
    {"hi", KinkoSchool, "5C", 27, 27, 0, "HiGoChuMeri", AlwaysBefore, nullptr},
    {"hi", KinkoSchool, "5M", 26, 26, 0, "HiGoDaiMeri", AlwaysBefore, nullptr},
    {"hi", KinkoSchool, "5", 28, 28, 0, "HiGo", NeverBefore, nullptr},
    {"hi", KinkoSchool, nullptr, 26, 26, 0, "Hi", NeverBefore, nullptr},
    {"hi", TozanSchool, "M", 15, 27, 21, "HiMeri", NeverBefore, nullptr},
    {"hi", TozanSchool, nullptr, 16, 28, 21, "Hi", NeverBefore, nullptr},
    {"ha", KinkoSchool, "3", 29, 29, 0, "HaSan", NeverBefore, nullptr},
    {"ha", KinkoSchool, "4", 30, 30, 0, "Shi", NeverBefore, nullptr},
    {"ha", KinkoSchool, nullptr, 28, 28, 0, "Ha", NeverBefore, nullptr},
    {"u", BothSchools, "3", 24, 24, 0, "USan", AlwaysBefore, nullptr},
    {"u", BothSchools, nullptr, 10, 10, 0, "U", BeforeWithDefaultU, nullptr},
    {"i", BothSchools, "M", 15, 27, 21, "IMeri", AlwaysBefore, "I"},
    {"i", BothSchools, nullptr, 16, 28, 21, "I", AlwaysBefore, nullptr},
    // Whole names.
    {"ta", BothSchools, "", 29, 29, 0, "ta", BeforeInKinko, "I"},
    {"3", BothSchools, "", 29, 29, 0, "HaSan", NeverBefore, nullptr},
    {"4", BothSchools, "", 30, 30, 0, "Shi", NeverBefore, nullptr},
    {"pi", TozanSchool, "", 28, 28, 0, "Pi", NeverBefore, nullptr},
};

bool namedBefore(const ShakuhachiRow &row, int pitch, bool kinko, bool defaultU)
{
    switch (row.namedBefore) {
    case AlwaysBefore:
        return true;
    case BeforeAtPitch15:
        return pitch == 15;
    case BeforeWithDefaultU:
        return defaultU;
    case BeforeInKinko:
        return kinko;
    case NeverBefore:
        break;
    }
    return false;
}

Reading readShakuhachi(QString name, bool kinko, bool defaultU, int pitchPrev)
{
    // A leading "o" forces the low register, a leading "k" the high one.
    const bool otsu = name.startsWith(QLatin1Char('o'));
    const bool kan = !otsu && name.startsWith(QLatin1Char('k'));
    if (otsu || kan)
        name.remove(0, 1);
    for (const ShakuhachiRow &row : shakuhachiRows) {
        if ((row.school == KinkoSchool && !kinko) || (row.school == TozanSchool && kinko))
            continue;
        const QString syllable = QLatin1String(row.syllable);
        if (!name.startsWith(syllable) || (row.rest && name.mid(syllable.size()) != QLatin1String(row.rest)))
            continue;
        const bool high = kan || (!otsu && pitchPrev >= row.threshold);
        Reading reading {high ? row.high : row.low, QLatin1String(row.name), QString()};
        if (namedBefore(row, reading.pitch, kinko, defaultU))
            reading.before = row.beforeName ? QLatin1String(row.beforeName) : reading.name;
        return reading;
    }
    return {};
}

// --- Koto

Reading readKoto(QString name, const Note *note, int pitchPrev2, int pitchPrev)
{
    if (name == QLatin1String("s"))
        return {relative(pitchPrev), QStringLiteral("Sukui"), QString()};
    if (name == QLatin1String("o+"))
        return {relative(pitchPrev, 1), QStringLiteral("Osu+"), QString()};
    if (name == QLatin1String("o++"))
        return {relative(pitchPrev, 2), QStringLiteral("Osu++"), QString()};
    if (name == QLatin1String("o+++"))
        return {relative(pitchPrev, 3), QStringLiteral("Osu+++"), QString()};
    if (name == QLatin1String("h"))
        return {relative(pitchPrev2), QStringLiteral("Hanasu"), QString()};
    // The three highest strings are typed by their first letter.
    if (name.startsWith(QLatin1Char('t')))
        name.replace(QLatin1Char('t'), QStringLiteral("To"));
    else if (name.startsWith(QLatin1Char('i')))
        name.replace(QLatin1Char('i'), QStringLiteral("I"));
    else if (name.startsWith(QLatin1Char('k')))
        name.replace(QLatin1Char('k'), QStringLiteral("Kin"));
    return {Score::findPitchFromNoteName(note, name), name, QString()};
}

// --- Ikuta sangen

// The names typed relative to the note before.
struct SangenRelative
{
    const char *typed;
    int by;
    const char *name;
};

const SangenRelative sangenRelatives[] = {
    {"u", 1, "SuriAge"}, {"uu", 2, "SuriAge"}, {"d", -1, "SuriSage"},
    {"dd", -2, "SuriSage"}, {"h", 0, "Hajiki"},  {"s", 0, "Sukui"},
};

// The technique directive a leading letter stands for.
QString sangenTechnique(QChar first)
{
    switch (first.unicode()) {
    case 'u':
        return QStringLiteral(".sangen_SuriAge");
    case 'd':
        return QStringLiteral(".sangen_SuriSage");
    case 'b':
        return QStringLiteral(".sangen_Utsu");
    default:
        return QString();
    }
}

// The name of the sangen map the typed name stands for: string, position and technique.
QString sangenName(QString name)
{
    if (!name.isEmpty() && name.at(0) >= QLatin1Char('1') && name.at(0) <= QLatin1Char('9'))
        name.prepend(QStringLiteral("3-"));
    else if (name.startsWith(QLatin1Char('.')))
        name.replace(0, 1, QStringLiteral("1-"));
    else if (name.startsWith(QLatin1Char(':')))
        name.replace(0, 1, QStringLiteral("2-"));
    if (name.endsWith(QLatin1Char('s')))
        name.replace(name.size() - 1, 1, QStringLiteral("-Sukui"));
    else if (name.endsWith(QLatin1Char('h')))
        name.replace(name.size() - 1, 1, QStringLiteral("-Hajiki"));
    return name;
}

Reading readSangen(Score &score, const SymbolRef &note, QString name, int pitchPrev)
{
    for (const SangenRelative &row : sangenRelatives) {
        if (name == QLatin1String(row.typed))
            return {relative(pitchPrev, row.by), QLatin1String(row.name), QString()};
    }
    const QString technique = name.isEmpty() ? QString() : sangenTechnique(name.at(0));
    if (!technique.isEmpty()) {
        name.remove(0, 1);
        // The technique stays even when the rest of the name finds no pitch.
        if (!Score::directiveAlreadyExists(score.noteAt(note), technique))
            score.addDirectiveToNote(note, technique);
    }
    name = sangenName(name);
    return {Score::findPitchFromNoteName(score.noteAt(note), name), name, QString()};
}

// Splits `text` at the first `mark`: the pieces of the side named by `before` (split at ","),
// the other side left in `text`. No pieces when the mark is absent.
QStringList takeGraces(QString *text, QChar mark, bool before)
{
    const int at = int(text->indexOf(mark));
    if (at < 0)
        return {};
    const QString graces = before ? text->left(at) : text->mid(at + 1);
    *text = before ? text->mid(at + 1) : text->left(at);
    return graces.split(QLatin1Char(','));
}

// The conversion of one part: the walk and the per-voice history.
class LyricPitchConversion
{
public:
    LyricPitchConversion(Score &owner, int partNo, int lyricLine)
        : score(owner), part(partNo), lyricNo(lyricLine), style(owner.parts[partNo]->notationstyle)
    {
    }

    void run()
    {
        if (NotationStyles::traits(style).lyricPitchNames == LyricNamesNone)
            return;
        for (int v = 0; v < MaxVoices; ++v) {
            namePrev.clear();
            pitchPrev = nonePitch;
            pitchPrev2 = nonePitch;
            for (int m = 0; m < score.measures.size(); ++m)
                convertVoice(m, v);
        }
    }

private:
    void convertVoice(int m, int v)
    {
        const Voice *voice = score.measures[m]->voice(part, v);
        if (!voice)
            return;
        for (int n = 0; n < voice->notes.size(); ++n) {
            // Lyrics deleted are not converted: after saving and reopening they are gone.
            const QList<Lyrics *> lyrics = voice->notes[n]->lyrics;
            for (const Lyrics *lyric : lyrics) {
                if (!lyric->deleted && (lyricNo == 0 || lyric->number == lyricNo))
                    convertLyric(*voice, {ItemNote, m, part, v, n, -1}, lyric->text);
            }
        }
    }

    void convertLyric(const Voice &voice, const SymbolRef &at, QString name)
    {
        if (name == QLatin1String("*"))
            name = namePrev;
        const QStringList before = takeGraces(&name, QLatin1Char('<'), true);
        const QStringList after = takeGraces(&name, QLatin1Char('>'), false);
        const QStringList chord = name.split(QLatin1Char('/'));
        const QList<Note *> &notes = voice.notes;
        // A piece goes to the note at `position` when there is one and it is of the kind the
        // syntax names; the others are passed over and leave the history as it is.
        const auto convertAt = [&](int position, const QString &piece, bool (*fits)(const Note &)) {
            const Note *target = position >= 0 ? notes.value(position) : nullptr;
            if (!target || !fits(*target))
                return;
            SymbolRef ref = at;
            ref.note = position;
            const int result = score.convLyricToPitch(style, ref, piece, pitchPrev2, pitchPrev);
            namePrev = name;
            pitchPrev2 = pitchPrev;
            pitchPrev = result;
        };
        const auto grace = [](const Note &note) { return note.grace; };
        const auto chordMember = [](const Note &note) { return note.chord; };
        const auto any = [](const Note &) { return true; };
        for (int i = 0; i < before.size(); ++i)
            convertAt(at.note - int(before.size()) + i, before[i], grace);
        for (int i = 0; i < chord.size(); ++i)
            convertAt(at.note + i, chord[i], i == 0 ? +any : +chordMember);
        const int next = at.note + qMax(1, notes[at.note]->numChordNotes);
        for (int i = 0; i < after.size(); ++i)
            convertAt(next + i, after[i], grace);
    }

    Score &score;
    const int part;
    const int lyricNo;
    const NotationStyle style;
    QString namePrev;
    int pitchPrev = nonePitch;
    int pitchPrev2 = nonePitch;
};

} // namespace

void Score::convLyricsToPitches(int partNo, int lyricNo)
{
    if (partNo < 0 || partNo >= parts.size())
        return;
    setNoteScales();
    undoStack->beginMacro(QStringLiteral("convLyricsToPitches"));
    LyricPitchConversion(*this, partNo, lyricNo).run();
    undoStack->endMacro();
    generateScore();
}

int Score::convLyricToPitch(NotationStyle notation, const SymbolRef &note, const QString &name, int pitchPrev2,
                            int pitchPrev)
{
    const Note *target = noteAt(note);
    if (!target || target->element.firstChildElement(QStringLiteral("pitch")).isNull())
        return unpitched;
    const StyleTraits &traits = NotationStyles::traits(notation);
    Reading reading;
    switch (traits.lyricPitchNames) {
    case LyricNamesShakuhachi:
        reading = readShakuhachi(name, traits.family == FamilyKinko, style->kinkoDefaultU, pitchPrev);
        break;
    case LyricNamesKoto:
        reading = readKoto(name, target, pitchPrev2, pitchPrev);
        break;
    case LyricNamesSangen:
        reading = readSangen(*this, note, name, pitchPrev);
        break;
    case LyricNamesNone:
        break;
    }
    if (reading.pitch == nonePitch)
        return nonePitch;
    if (!reading.before.isEmpty())
        changeNoteName(note, reading.before, true);
    int alter = 0;
    int octave = 0;
    const QString step = convPitchToStepAlterOctave(reading.pitch, &alter, &octave);
    undoStack->push(withText(new ReplaceNotePitch(this, note, step, alter, octave), QStringLiteral("ReplaceNotePitch")));
    changeNoteName(note, reading.name, true);
    return reading.pitch;
}

int Score::findPitchFromNoteName(const Note *note, const QString &name)
{
    if (!note || !note->noteNameMap)
        return nonePitch;
    const QString wanted = name.toLower();
    for (auto it = note->noteNameMap->cbegin(); it != note->noteNameMap->cend(); ++it) {
        for (const QString &candidate : it.value()) {
            if (candidate.toLower() == wanted)
                return it.key() - note->transpose;
        }
    }
    return nonePitch;
}

bool Score::directiveAlreadyExists(const Note *note, const QString &text)
{
    for (const Directive *directive : note->directives) {
        if (!directive->deleted && directive->text == text)
            return true;
    }
    return false;
}
