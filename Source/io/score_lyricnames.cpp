#include "score.h"

#include "io/notenamelyrics.h"
#include "io/xmlwrite.h"
#include "layout/layouter.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/notationstyle.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"

namespace {

// The marks that have a vertical-writing form of their own.
bool hasVerticalForm(const QString &name)
{
    static const QStringList marks = {"Lpar", "Rpar", "Bar", "Tie", "Dot1", "Dot2", "Kan", "Otsu", "Pizz",
                                      "Breath", "Tremolo", "Beam8", "Beam16", "Beam32", "Beam64", "Beam128",
                                      "Beam4Tozan", "Beam8Tozan"};
    return marks.contains(name);
}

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

} // namespace

QString Score::lyricFromGliph(const LyricMap &map, const Note *note, int part, ExportMusicXMLMode mode) const
{
    if (note->noteGlyph.isEmpty())
        return QString();
    const bool plain = plainFormsFor(this, mode);
    const Part *owner = parts.value(part);
    const bool bunka = owner && owner->notationstyle == ShamisenBunka;
    QString text;
    for (const QString &item : note->noteGlyph.split(QLatin1Char(':'))) {
        if (hasVerticalForm(item)) {
            text += map.value(plain ? item : item + QStringLiteral("_V"));
            continue;
        }
        QString name = item;
        if (bunka) {
            // A Bunka name begins with its string: the string's mark, then the position.
            for (const char *string : {"1-", "2-", "3-"}) {
                if (item.startsWith(QLatin1String(string)))
                    text += map.value(QStringLiteral("B-String") + item.left(1));
            }
            name = QLatin1Char('B') + item.mid(1);
        }
        text += map.value(name, map.value(QStringLiteral("Undefined")));
    }
    return text;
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
        score->addLyricXmlNode(note, line + part->staffNoteLyricStart - 1, before + main + after);
    }
    if (part->staffNoteBeams)
        score->addLyricXmlNode(note, line + part->staffNoteLyricStart, beamText(note));
}
