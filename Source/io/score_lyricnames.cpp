#include "score.h"

#include "io/notenamelyrics.h"
#include "io/xmlwrite.h"
#include "layout/layouter.h"
#include "model/directive.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"

namespace {

// A count far past any note's bars or rests; the count read from a glyph item stops here.
constexpr int maxItemCount = 256;
// The lyric lines a score file may number.
constexpr int lastLyricLine = 99;

bool plainFormsFor(const Score *score, ExportMusicXMLMode mode)
{
    return mode == ExportNoteNameLyrics || score->page->scoreHorizontalQ;
}

QString beamName(int type, bool tozanTrad)
{
    switch (type) {
    case 4: return tozanTrad ? QStringLiteral("Beam4Tozan") : QString();
    case 8: return tozanTrad ? QStringLiteral("Beam8Tozan") : QStringLiteral("Beam8");
    case 16: return QStringLiteral("Beam16");
    case 32: return QStringLiteral("Beam32");
    case 64: return QStringLiteral("Beam64");
    case 128: return QStringLiteral("Beam128");
    default: return QString();
    }
}

// The count after an item's first four letters; missing, not a number or too large for an int
// counts as 0, and a count past any real note's stops at the cap.
int itemCount(const QString &item)
{
    bool ok = false;
    const int count = item.mid(4).toInt(&ok);
    return ok ? qBound(0, count, maxItemCount) : 0;
}

// Makes the text of one note: the marks of its role items by the part's switches, and its
// glyph names through the map.
class NoteText
{
public:
    NoteText(const Score *score, const Score::LyricMap &lyricMap, int partNo, ExportMusicXMLMode mode)
        : map(lyricMap), part(score->parts.value(partNo)), plain(plainFormsFor(score, mode)),
          tieStopBar(score->style->tieStopBar)
    {
    }

    QString of(const Note *note)
    {
        text.clear();
        for (const QString &item : note->noteGlyph.split(QLatin1Char(':')))
            addItem(item);
        addDirectiveMarks(note);
        return text;
    }

private:
    bool on(bool Part::*flag) const { return part && part->*flag; }
    int style() const { return part ? int(part->notationstyle) : -1; }
    QString mark(const char *name) const
    {
        const QString plainName = QLatin1String(name);
        return map.value(plain ? plainName : plainName + QStringLiteral("_V"));
    }

    void addItem(const QString &item)
    {
        if (item.startsWith(QLatin1String("NBar"))) {
            if (on(&Part::staffNoteExtensionBarDot) && style() != KotoSeiha)
                text += QString(QLatin1Char(' ') + mark("Bar")).repeated(itemCount(item));
        } else if (item == QLatin1String("QuarterRestKinko")) {
            if (on(&Part::staffNoteRestNote))
                text = map.value(item);
        } else if (item.startsWith(QLatin1String("Rest"))) {
            if (on(&Part::staffNoteRestNote))
                text += map.value(QStringLiteral("QuarterRestKinko")).repeated(itemCount(item));
        } else if (item == QLatin1String("TieStop")) {
            // Where the tied-to note already shows as a bar, the tie adds nothing.
            if (on(&Part::staffNoteTieStopOutput) && !(tieStopBar && NotationStyles::traits(style()).tieStopBar))
                text.prepend(mark("Tie"));
        } else if (!addMarkItem(item)) {
            addGlyphName(item);
        }
    }

    // The one-word marks that go before or after the text; false for any other item.
    bool addMarkItem(const QString &item)
    {
        const struct
        {
            const char *name;
            bool Part::*flag;
            bool front;
        } marks[] = {
            {"Bar", &Part::staffNoteExtensionBarDot, true},  {"Dot1", &Part::staffNoteExtensionBarDot, false},
            {"Dot2", &Part::staffNoteExtensionBarDot, false}, {"Kan", &Part::staffNoteOctaveInst, true},
            {"Otsu", &Part::staffNoteOctaveInst, true},       {"Pizz", nullptr, true},
            {"Breath", &Part::staffNoteBreathMark, false},    {"Tremolo", &Part::staffNoteTremoloLine, false},
        };
        for (const auto &entry : marks) {
            if (item != QLatin1String(entry.name))
                continue;
            if (!entry.flag || on(entry.flag)) {
                if (entry.front)
                    text.prepend(mark(entry.name));
                else
                    text += mark(entry.name);
            }
            return true;
        }
        return false;
    }

    void addGlyphName(const QString &item)
    {
        QString name = item;
        if (style() == ShamisenBunka) {
            // A Bunka name begins with its string: the string's mark, then the position.
            for (const char *string : {"1-", "2-", "3-"}) {
                if (item.startsWith(QLatin1String(string)))
                    text += map.value(QStringLiteral("B-String") + item.left(1));
            }
            name = QLatin1Char('B') + item.mid(1);
        }
        // Staff programs write lyrics horizontally: a vertical glyph shows as its plain form.
        if (plain && name.endsWith(QLatin1String("_V")) && map.contains(name.chopped(2)))
            name.chop(2);
        text += map.value(name, map.value(QStringLiteral("Undefined")));
    }

    // The sangen's slides and strikes stand small before the note, the latest directive first.
    void addDirectiveMarks(const Note *note)
    {
        const std::pair<const char *, const char *> smallMarks[] = {
            {"sangen_SuriAge", "SuriAgeSmall"}, {"sangen_SuriSage", "SuriSageSmall"}, {"sangen_Utsu", "UtsuSmall"}};
        for (const Directive *directive : note->directives) {
            if (directive->deleted)
                continue;
            for (const auto &[directiveText, name] : smallMarks) {
                if (directive->trimmedText == QLatin1String(directiveText))
                    text.prepend(map.value(QLatin1String(name)));
            }
        }
    }

    const Score::LyricMap &map;
    const Part *part;
    const bool plain;
    const bool tieStopBar;
    QString text;
};

} // namespace

QString Score::lyricFromGliph(const LyricMap &map, const Note *note, int part, ExportMusicXMLMode mode) const
{
    if (note->noteGlyph.isEmpty())
        return QString();
    // A note drawn as a repeat of the one before shows the repeat sign alone.
    if (note->repeatMark)
        return map.value(QStringLiteral("Prev"));
    return NoteText(this, map, part, mode).of(note);
}

QString Score::lyricGraceNotes(const LyricMap &map, const QList<Note *> &notes, int index, int part,
                               ExportMusicXMLMode mode) const
{
    int first = index;
    while (first > 0 && notes[first - 1]->grace)
        --first;
    QString text;
    for (int i = first; i < index; ++i)
        text += lyricFromGliph(map, notes[i], part, mode);
    return text;
}

QString Score::lyricGraceNotesTail(const LyricMap &map, const QList<Note *> &notes, int index, int part,
                                   ExportMusicXMLMode mode) const
{
    QString text;
    for (int i = index + 1; i < notes.size(); ++i) {
        // Grace notes followed by a note lead in to that note.
        if (!notes[i]->grace)
            return QString();
        text += lyricFromGliph(map, notes[i], part, mode);
    }
    return text;
}

void Score::addLyricXmlNode(Note *note, int number, const QString &text)
{
    if (text.isEmpty())
        return;
    QDomElement lyric = domDocument.createElement(QStringLiteral("lyric"));
    lyric.setAttribute(QStringLiteral("number"), XmlWrite::integer(number));
    XmlWrite::appendText(lyric, QStringLiteral("syllabic"), QStringLiteral("single"));
    XmlWrite::appendText(lyric, QStringLiteral("text"), text);
    for (Lyrics *record : std::as_const(note->lyrics)) {
        // A record whose element an earlier save removed (a deleted lyric) holds no place any
        // more; the lyric then goes last, as for a line that no record has.
        if (record->number != number || record->element.parentNode() != note->element)
            continue;
        note->element.replaceChild(lyric, record->element);
        record->element = lyric;
        return;
    }
    // Last among the lyrics: before the note's play and listen elements and its extension
    // elements, where MusicXML and every save keep them.
    for (QDomElement child = note->element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("play") || tag == QLatin1String("listen") || tag.startsWith(QLatin1String("vorne-"))) {
            note->element.insertBefore(lyric, child);
            return;
        }
    }
    note->element.appendChild(lyric);
}

NoteNameLyricWriter::NoteNameLyricWriter(Score *owner, int partIndex, ExportMusicXMLMode exportMode)
    : score(owner), part(owner->parts.value(partIndex)), partNo(partIndex), mode(exportMode)
{
    active = (mode == ExportNoteNameLyrics || mode == ExportNoteNameToOwnLyrics) && part && part->staffNoteOutput;
    if (!active)
        return;
    plainForms = plainFormsFor(score, mode);
    // A start outside the lines a file may hold counts as the nearest bound.
    lyricStart = qBound(1, part->staffNoteLyricStart, lastLyricLine);
    map = staffNoteMap(part->notationstyle, part->noteFontName);
}

QString NoteNameLyricWriter::form(const QString &name) const
{
    return plainForms ? name : name + QStringLiteral("_V");
}

QString NoteNameLyricWriter::lookUp(const QString &name) const
{
    return map.value(form(name));
}

bool NoteNameLyricWriter::takesNoteName(const Note *note) const
{
    const StyleTraits &traits = NotationStyles::traits(part->notationstyle);
    if (!traits.noteNameLyrics || note->grace)
        return false;
    if (note->rest && !traits.restNameLyrics)
        return false;
    const bool tieStop = note->tie == 2 || note->tie == 3;
    return !tieStop || part->staffNoteTieStopOutput;
}

int NoteNameLyricWriter::lyricLine(const Note *note, const Measure *measure, int voice) const
{
    if (part->notationstyle == ShamisenBunka) {
        const std::pair<const char *, int> strings[] = {{"1-", 3}, {"2-", 2}, {"3-", 1}};
        for (const auto &[prefix, line] : strings) {
            if (note->noteGlyph.startsWith(QLatin1String(prefix)))
                return line;
        }
    }
    return measure->layouter->voiceNoteLyricNumber(partNo, voice, note->numChordNotes, note->nthChord,
                                                   part->staffNoteReverseOrder);
}

QString NoteNameLyricWriter::beamText(const Note *note) const
{
    switch (NotationStyles::traits(part->notationstyle).beamLyrics) {
    case BeamLyricsLevel: {
        const int beamNote = part->staffNoteReverseOrder ? note->numChordNotes - 1 : 0;
        if (note->nthChord != beamNote)
            return QString();
        const QString name = beamName(note->type, false);
        return name.isEmpty() ? QString() : lookUp(name);
    }
    case BeamLyricsTozanTrad: {
        const QString name = note->rest ? QString() : beamName(note->type, true);
        return name.isEmpty() ? QString() : lookUp(name);
    }
    case BeamLyricsNone:
        break;
    }
    return QString();
}

void NoteNameLyricWriter::write(Note *note, const Measure *measure, int voice, int index)
{
    if (!active)
        return;
    int line = 1;
    if (takesNoteName(note)) {
        const QList<Note *> &notes = measure->voice(partNo, voice)->notes;
        QString before = score->lyricGraceNotes(map, notes, index, partNo, mode);
        const QString main = score->lyricFromGliph(map, note, partNo, mode);
        QString after = score->lyricGraceNotesTail(map, notes, index, partNo, mode);
        for (QString *grace : {&before, &after}) {
            if (!grace->isEmpty())
                *grace = lookUp(QStringLiteral("Lpar")) + *grace + lookUp(QStringLiteral("Rpar"));
        }
        line = lyricLine(note, measure, voice);
        score->addLyricXmlNode(note, line + lyricStart - 1, before + main + after);
    }
    if (part->staffNoteBeams)
        score->addLyricXmlNode(note, line + lyricStart, beamText(note));
}
