#include "score.h"

#include "model/directive.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/part.h"
#include "model/voice.h"
#include "model/voicewalk.h"

#include <QtGlobal>

#include <optional>

namespace {

// Transpositions are summed from file values; the bound keeps the sums and the keys made
// from them far from overflow without touching any real transposition.
constexpr qint64 transpositionLimit = 1000000;

int boundedSum(qint64 a, qint64 b)
{
    return int(qBound(-transpositionLimit, a + b, transpositionLimit));
}

// The tuning of a koto part before its first scale directive.
const QString defaultKotoTuning = QStringLiteral("4,-3,-1,0,4,5,9,11,12,16,17,21,23");
const QString defaultKotoScaleName = QStringLiteral("Koto13(Hira_D)");
const QString defaultSangenTuning = QStringLiteral("4,9,16");

// The prefixes that a scale directive's text loses in the part's scale list, so that the
// list keeps the tuning in braces and the quoted scale name.
constexpr int kotoScalePrefixLength = 6;
constexpr int sangenScalePrefixLength = 12;

// Pizzicato and up-bow on the sangen: a single note repeating the previous single note is
// the plain technique, any other note carries the technique as a suffix of its name.
QString sangenTechniqueName(const QString &name, const Note *note, const Note *previous,
                            const QString &technique)
{
    if (previous && previous->noteNameKey == note->noteNameKey && previous->numChordNotes == 1
        && note->numChordNotes == 1)
        return technique;
    return name + QLatin1Char('-') + technique;
}

// The map of a part before its first scale directive; none for the styles named by rule.
std::optional<NoteNameMap> startNoteNameMap(Score &score, int part, int style)
{
    const StyleTraits &traits = NotationStyles::traits(style);
    switch (traits.family) {
    case FamilyKinko:
        return score.getNoteNameMapKinko();
    case FamilyTozan:
        return Score::getNoteNameMapTozan();
    case FamilyFlute:
        return score.getNoteNameMapFue(part);
    case FamilyKoto:
        return score.kotoNoteNameMap(defaultKotoTuning, defaultKotoScaleName, traits.seihaNames);
    case FamilySangen:
        // The Yamada school's names do not follow the tuning.
        return style == SangenYamada ? Score::sangenYamadaNoteNameMap()
                                     : Score::sangenNoteNameMap(defaultSangenTuning);
    case FamilyShamisen:
        return Score::ShamisenBunkaNoteNameMap(defaultSangenTuning);
    case FamilyDoremi:
        return Score::getNoteNameMapDoremi();
    case FamilyPercussion:
        return Score::getNoteNameMapPercussion();
    default:
        return std::nullopt;
    }
}

// The map of a scale directive's tuning on a part of a koto or sangen style.
NoteNameMap scaleNoteNameMap(Score &score, int style, const QString &text)
{
    const QString tuning = Score::directiveTrimmedText(text);
    switch (NotationStyles::traits(style).family) {
    case FamilySangen:
        return style == SangenYamada ? Score::sangenYamadaNoteNameMap()
                                     : Score::sangenNoteNameMap(tuning);
    case FamilyShamisen:
        return Score::ShamisenBunkaNoteNameMap(tuning);
    default:
        return score.kotoNoteNameMap(tuning, Score::directiveScaleName(text),
                                     NotationStyles::traits(style).seihaNames);
    }
}

// The name of a note by its style and pitch alone, before techniques and user names.
QString plainNoteName(Note *note, StyleFamily family)
{
    if (family == FamilyStaff)
        return Score::noteNameSN(note);
    if (family == FamilyTraverso)
        return Score::noteNameTraverso(note);
    const QStringList candidates = Score::validNoteNames(note);
    if (candidates.isEmpty())
        return QStringLiteral("Undefined");
    if (family == FamilyDoremi && note->transpose == 0) {
        // A spelling that no font draws (E sharp, C flat, double alterations) takes the
        // default of its pitch instead.
        const QString name = Score::noteNameDoremi(note);
        return candidates.contains(name) ? name : candidates.first();
    }
    if (family == FamilyPercussion) {
        const int lane = int(((qint64(note->voice) - 1) % 4 + 4) % 4);
        return QStringLiteral("QuarterBeatV") + QString::number(lane + 1);
    }
    return candidates.first();
}

} // namespace

void Score::setNoteScales()
{
    // Every note of the last run is unhooked first, so that none outlives the maps below.
    for (const Measure *measure : std::as_const(measures)) {
        for (const MePart *mePart : measure->meParts) {
            for (const Voice *voice : mePart->voices) {
                if (!voice)
                    continue;
                for (Note *note : voice->notes)
                    note->noteNameMap = nullptr;
            }
        }
    }

    NoteNameMapStore maps;
    const auto adopt = [&maps](NoteNameMap &&map) {
        maps.push_back(std::make_unique<const NoteNameMap>(std::move(map)));
        return maps.back().get();
    };

    for (int p = 0; p < parts.size(); ++p) {
        Part *part = parts[p];
        if (!part)
            continue;
        const int partStyle = part->notationstyle;
        const StyleTraits &traits = NotationStyles::traits(partStyle);
        part->scaleNames.clear();
        qint64 transposition = 0;

        std::optional<NoteNameMap> startMap = startNoteNameMap(*this, p, partStyle);
        const NoteNameMap *current = startMap ? adopt(std::move(*startMap)) : nullptr;

        walkPart(measures, p, [&](int, Measure *, int, Note *note) {
            const Directive *scale = nullptr;
            for (const Directive *directive : std::as_const(note->directives)) {
                if (directive->deleted)
                    continue;
                const int type = directiveType(directive->text);
                if (type == DirectiveTranspose)
                    transposition = boundedSum(transposition, directiveIntValue(directive->text));
                else if (!scale
                         && ((type == DirectiveScale && traits.kotoScales)
                             || (type == DirectiveScaleSangen && traits.sangenScales)))
                    scale = directive;
            }
            if (scale) {
                current = adopt(scaleNoteNameMap(*this, partStyle, scale->text));
                part->scaleNames.append(
                    scale->text.mid(traits.kotoScales ? kotoScalePrefixLength : sangenScalePrefixLength));
            }
            note->noteNameMap = current;
            note->chromaticIndex = chromaticIndex(note->step, note->alter, note->octave);
            note->transpose = boundedSum(transposition, part->instKey);
            note->noteNameKey = boundedSum(note->chromaticIndex, note->transpose);
            note->scaleNo = int(part->scaleNames.size()) - 1;
        });
    }
    noteNameMaps = std::move(maps);
}

void Score::setNoteNames()
{
    for (int p = 0; p < parts.size(); ++p)
        setNoteNamesPart(p);
}

void Score::setNoteNamesPart(int p)
{
    const Part *part = parts.value(p);
    if (!part)
        return;
    const StyleTraits &traits = NotationStyles::traits(part->notationstyle);
    const bool staff = traits.family == FamilyStaff;

    for (int v = 0; v < MaxVoices; ++v) {
        const Note *previous = nullptr;
        walkVoice(measures, p, v, [&](int, Measure *measure, int i, Note *note) {
            // A stopped chord stops (and plucks) every member.
            if (!note->chord && note->stopped && !staff) {
                const QList<Note *> &notes = measure->voice(p, v)->notes;
                for (int j = i + 1; j < notes.size() && j < i + note->numChordNotes; ++j) {
                    notes[j]->stopped = true;
                    notes[j]->pizz = true;
                }
            }
            if (note->rest)
                return;

            QString name = plainNoteName(note, traits.family);
            if (traits.sangenTechniques && (note->stopped || note->pizz))
                name = sangenTechniqueName(name, note, previous, QStringLiteral("Hajiki"));
            if (note->upBow) {
                if (traits.family == FamilyKoto)
                    name = QStringLiteral("Sukui");
                else if (traits.sangenTechniques)
                    name = sangenTechniqueName(name, note, previous, QStringLiteral("Sukui"));
            }
            if (!staff && !note->noteNameUser.isEmpty()
                && noteNameValidateNew(note, note->noteNameKey, note->noteNameUser))
                name = note->noteNameUser;

            note->noteName = name;
            previous = note;
        });
    }
}

QString Score::noteNameSN(const Note *note)
{
    if (note->grace)
        return QStringLiteral("GraceNote");
    if (note->type == 0 || note->type == 1)
        return QStringLiteral("WholeNote");
    if (note->type == 2)
        return QStringLiteral("HalfNote");
    return QStringLiteral("QuarterNote");
}

QString Score::noteNameTraverso(Note *note)
{
    // Degrees counted from D, by step (rows) and alteration -2 to +2 (columns).
    static const char *const degrees[7][5] = {
        {"b7", "7", "1", "#1", "2"},  // D
        {"1", "b2", "2", "#2", "3"},  // E
        {"b2", "2", "#2", "3", "4"},  // F
        {"b3", "3", "4", "#4", "5"},  // G
        {"4", "b5", "5", "#5", "6"},  // A
        {"5", "b6", "6", "b7", "7"},  // B
        {"b6", "6", "b7", "7", "1"},  // C
    };
    static const QString rows = QStringLiteral("DEFGABC");

    note->chromaticIndex = chromaticIndex(note->step, note->alter, note->octave);
    const int index = note->chromaticIndex;
    if (index < 4 || index > 33)
        return QStringLiteral("Undefined");
    const int row = note->step.size() == 1 ? int(rows.indexOf(note->step)) : -1;
    QString name;
    if (row >= 0 && note->alter >= -2 && note->alter <= 2)
        name = QLatin1String(degrees[row][note->alter + 2]);
    if (index > 27)
        name += QStringLiteral("Dot2");
    else if (index >= 16)
        name += QStringLiteral("Dot");
    return name;
}

QString Score::noteNameDoremi(const Note *note)
{
    static const QString steps = QStringLiteral("CDEFGAB");
    static const char *const syllables[] = {"Do", "Re", "Mi", "Fa", "So", "La", "Si"};
    const int letter = note->step.size() == 1 ? int(steps.indexOf(note->step)) : -1;
    const QString syllable = letter >= 0 ? QLatin1String(syllables[letter]) : QStringLiteral("Undefined");
    const QString octave = QString::number(note->octave);
    switch (note->alter) {
    case 0: return syllable + octave;
    case -1: return QLatin1Char('b') + syllable + octave;
    case 1: return QLatin1Char('#') + syllable + octave;
    default: return syllable;
    }
}

QStringList Score::validNoteNames(const Note *note)
{
    return validNoteNames2(note, note->noteNameKey);
}

QStringList Score::validNoteNames2(const Note *note, int key)
{
    return note && note->noteNameMap ? note->noteNameMap->value(key) : QStringList();
}

bool Score::noteNameValidateNew(Note *note, int noteIndex, const QString &noteName) const
{
    return validNoteNames2(note, noteIndex).contains(noteName, Qt::CaseSensitive);
}

bool Score::checkPartOutput(bool force)
{
    for (const Part *part : std::as_const(parts)) {
        if (part && part->partOutput)
            return true;
    }
    if (force && !parts.isEmpty() && parts.first())
        parts.first()->partOutput = true;
    return false;
}
