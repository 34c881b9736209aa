#include "score.h"

#include "io/adjustments.h"
#include "io/notewrite.h"
#include "io/xmlcounting.h"
#include "io/xmlvalues.h"
#include "io/xmlwrite.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/lyrics.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/stopped.h"
#include "model/upbow.h"

namespace {

bool isArticulation(const QDomElement &element)
{
    return XmlCount::isArticulation(element.tagName());
}

// A microtonal alter (not a whole number) is named by its nearest semitone; while the user
// has not changed the pitch, the file's own pitch stays.
bool keepsFilePitch(const QDomElement &pitch, const Note *note)
{
    const QString alter = pitch.firstChildElement(QStringLiteral("alter")).text().trimmed();
    bool whole = false;
    alter.toInt(&whole);
    if (alter.isEmpty() || whole)
        return false;
    return pitch.firstChildElement(QStringLiteral("step")).text().trimmed() == note->step
        && XmlValue::integer(pitch.firstChildElement(QStringLiteral("octave")).text()) == note->octave
        && XmlValue::number(alter) == note->writtenAlter && std::round(note->writtenAlter) == note->alter;
}

// A new notations element stands where MusicXML wants it: before lyrics, play and listen,
// and before the note's own extension elements, so that every writer puts it in one place.
QDomElement insertNotations(QDomDocument &document, QDomElement &note)
{
    QDomElement notations = document.createElement(QStringLiteral("notations"));
    for (QDomElement child = note.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (XmlCount::isOneOf(tag, {"lyric", "play", "listen"}) || tag.startsWith(QLatin1String("vorne-")))
            return note.insertBefore(notations, child).toElement();
    }
    return note.appendChild(notations).toElement();
}

// Writes one note element's model back into it.
class NoteWriter
{
public:
    NoteWriter(Score *owner, QDomElement &target, const Note *source, ExportMusicXMLMode exportMode)
        : score(owner), element(target), note(source), mode(exportMode)
    {
    }

    void write()
    {
        writePitch();
        writeNoteExtensions();
        writeNotations();
        writeTechnical();
        if (mode != ExportNoteNameLyrics)
            writeLyrics();
        if (mode != ExportOwn)
            writeHiddenNote();
    }

    // The hand adjustments that go with the note's own elements, wherever the model came from.
    void writeAdjustments()
    {
        writeNoteExtensions();
        writeNotations();
        writeTechnicalOffsets();
    }

private:
    bool ownForm() const { return mode == ExportOwn || mode == ExportNoteNameToOwnLyrics; }

    // A note the user hid by its directive, which only the score file keeps, is not printed by
    // the programs that read an export; its lyrics, which the page still shows, are.
    void writeHiddenNote()
    {
        if (note->visible)
            return;
        element.setAttribute(QStringLiteral("print-object"), QStringLiteral("no"));
        element.setAttribute(QStringLiteral("print-lyric"), QStringLiteral("yes"));
    }

    void writePitch()
    {
        const QDomElement pitch = element.firstChildElement(QStringLiteral("pitch"));
        if (pitch.isNull() || keepsFilePitch(pitch, note))
            return;
        element.replaceChild(score->makeNotePitchElem(note->step, note->alter, note->octave), pitch);
    }

    void writeNoteExtensions()
    {
        if (note->edited) {
            QDomElement offset = XmlWrite::append(element, QStringLiteral("vorne-octave-instruction-offset"));
            XmlWrite::setPair(offset, QStringLiteral("x"), note->offsetRatioX, QStringLiteral("y"), note->offsetRatioY);
        }
        if (XmlWrite::differs(note->noteShiftMajor, 0.0) || XmlWrite::differs(note->noteShiftSub, 0.0)) {
            QDomElement shift = XmlWrite::append(element, QStringLiteral("vorne-note-shift"));
            XmlWrite::setPair(shift, QStringLiteral("major"), note->noteShiftMajor, QStringLiteral("sub"),
                              note->noteShiftSub);
        }
        if (note->tieReverse)
            XmlWrite::append(element, QStringLiteral("vorne-tie-reverse"));
    }

    // The next notation record, or null when the records are used up.
    const Notation *nextNotation() { return note->notations.value(notationIndex++); }
    bool notationsLeft() const { return notationIndex < note->notations.size(); }

    void writeNotations()
    {
        for (const QDomElement &notations : XmlValue::childElements(element, QStringLiteral("notations"))) {
            for (QDomElement child : XmlValue::childElements(notations)) {
                if (!notationsLeft())
                    return;
                const QString tag = child.tagName();
                if (tag == QLatin1String("fermata")
                    || (tag == QLatin1String("slur") && XmlCount::isCountedSlur(child)))
                    SymbolAdjust::writeFrom(child, *nextNotation());
                else if (tag == QLatin1String("articulations"))
                    writeMarks(child, isArticulation);
                else if (tag == QLatin1String("ornaments"))
                    writeMarks(child, XmlCount::isCountedOrnament);
            }
        }
    }

    template<typename Counted>
    void writeMarks(const QDomElement &group, Counted counted)
    {
        for (QDomElement mark : XmlValue::childElements(group)) {
            if (!notationsLeft())
                return;
            if (counted(mark))
                SymbolAdjust::writeFrom(mark, *nextNotation());
        }
    }

    // Every fingering of the note goes, from whichever notations held it; the model's are
    // written again into the first notations' technical element.
    void writeTechnical()
    {
        for (QDomElement notations : XmlValue::childElements(element, QStringLiteral("notations")))
            score->deleteFingeringElements(notations);
        QDomElement notations = noteNotationsElement(*score, element);
        QDomElement technical = notations.firstChildElement(QStringLiteral("technical"));
        if (technical.isNull())
            technical = score->domDocument.createElement(QStringLiteral("technical"));
        notations.appendChild(technical);

        writeFingerings(technical);
        if (ownForm())
            writeTechnicalOffsets();
        if (!technical.hasChildNodes())
            notations.removeChild(technical);
        if (!notations.hasChildNodes())
            element.removeChild(notations);
    }

    // The clean form writes the pieces read from one element together again, as the file had
    // them; the own form writes one element per fingering, each with its own offset.
    void writeFingerings(QDomElement &technical)
    {
        if (!ownForm()) {
            writeJoinedFingerings(technical);
            return;
        }
        for (const Fingering *fingering : note->fingerings)
            appendOwnFingering(technical, fingering->text, fingering->element, fingering);
        for (const Directive *directive : note->directives) {
            if (!directive->deleted)
                appendOwnFingering(technical, directive->text, directive->element, directive);
        }
    }

    void writeJoinedFingerings(QDomElement &technical)
    {
        QStringList texts;
        QDomElement source;
        const auto flush = [&] {
            const QString joined = texts.join(QLatin1Char('/'));
            if (!joined.isEmpty())
                appendFingeringElement(technical, joined, source);
            texts.clear();
        };
        for (const Fingering *fingering : note->fingerings) {
            if (fingering->element != source)
                flush();
            source = fingering->element;
            texts.append(fingering->text);
        }
        flush();
    }

    static void appendOwnFingering(QDomElement &technical, const QString &text, const QDomElement &source,
                                   const OffsetRatio *offset)
    {
        QDomElement fingering = appendFingeringElement(technical, text, source);
        if (offset->edited)
            XmlWrite::appendOffset(fingering, offset->offsetRatioX, offset->offsetRatioY);
    }

    // The reader keeps the last mark of each kind; its element takes the offset.
    void writeTechnicalOffsets()
    {
        const std::pair<const char *, const OffsetRatio *> marks[] = {
            {"up-bow", note->upBowObj}, {"stopped", note->stoppedObj}, {"harmonic", note->harmonicObj}};
        for (const auto &[tag, mark] : marks) {
            if (!mark || !mark->edited)
                continue;
            QDomElement last;
            for (const QDomElement &notations : XmlValue::childElements(element, QStringLiteral("notations"))) {
                for (const QDomElement &technical : XmlValue::childElements(notations, QStringLiteral("technical"))) {
                    const QList<QDomElement> found = XmlValue::childElements(technical, QLatin1String(tag));
                    if (!found.isEmpty())
                        last = found.last();
                }
            }
            if (!last.isNull())
                XmlWrite::appendOffset(last, mark->offsetRatioX, mark->offsetRatioY);
        }
    }

    // Each lyric element goes with the record that was read from it: a record deleted at an
    // earlier save, whose element is gone, pairs with nothing.
    void writeLyrics()
    {
        for (QDomElement lyric : XmlValue::childElements(element, QStringLiteral("lyric"))) {
            const Lyrics *record = lyricRecord(lyric);
            if (!record)
                continue;
            if (record->deleted)
                element.removeChild(lyric);
            else if (record->edited)
                XmlWrite::appendOffset(lyric, record->offsetFontRatioX, record->offsetFontRatioY);
        }
        restoreLyrics();
    }

    // A lyric that counts again (its deletion undone) after a save removed its element, or
    // that a re-read carried without one, is written back in record order.
    void restoreLyrics()
    {
        QDomElement previous;
        for (Lyrics *record : note->lyrics) {
            if (record->deleted)
                continue;
            if (record->element.parentNode() != element) {
                QDomElement lyric = makeLyric(*record);
                if (!previous.isNull())
                    element.insertAfter(lyric, previous);
                else if (const QDomElement place = firstLyricPlace(); !place.isNull())
                    element.insertBefore(lyric, place);
                else
                    element.appendChild(lyric);
                record->element = lyric;
            }
            previous = record->element;
        }
    }

    // A lyric whose element a save removed comes back as the file had it (its name, placement,
    // elisions and extenders), with the offset the record holds now; one the reader never saw
    // is written from the record alone. The syllabic is written by the codes the reader gives:
    // 0 for "single" or none, 1 begin, 2 middle, 3 end.
    QDomElement makeLyric(const Lyrics &record) const
    {
        if (!record.element.isNull() && record.element.ownerDocument() == score->domDocument) {
            QDomNode lyric = record.element.cloneNode(true);
            score->deleteVorneElements(lyric);
            if (record.edited)
                XmlWrite::appendOffset(lyric, record.offsetFontRatioX, record.offsetFontRatioY);
            return lyric.toElement();
        }
        static const char *const syllabics[] = {"single", "begin", "middle", "end"};
        QDomElement lyric = score->domDocument.createElement(QStringLiteral("lyric"));
        lyric.setAttribute(QStringLiteral("number"),
                           record.numberText.isEmpty() ? XmlWrite::integer(record.number) : record.numberText);
        if (!record.name.isEmpty())
            lyric.setAttribute(QStringLiteral("name"), record.name);
        const bool known = record.syllabic >= 0 && record.syllabic < 4;
        XmlWrite::appendText(lyric, QStringLiteral("syllabic"),
                             QLatin1String(syllabics[known ? record.syllabic : 0]));
        XmlWrite::appendText(lyric, QStringLiteral("text"), record.text);
        if (record.edited)
            XmlWrite::appendOffset(lyric, record.offsetFontRatioX, record.offsetFontRatioY);
        return lyric;
    }

    // Where the first lyric goes: before the note's first lyric, else before its play and
    // listen elements and its extension elements; null when none is there (the end).
    QDomElement firstLyricPlace() const
    {
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            if (XmlCount::isOneOf(tag, {"lyric", "play", "listen"}) || tag.startsWith(QLatin1String("vorne-")))
                return child;
        }
        return QDomElement();
    }

    const Lyrics *lyricRecord(const QDomElement &lyric) const
    {
        for (const Lyrics *record : note->lyrics) {
            if (record->element == lyric)
                return record;
        }
        return nullptr;
    }

    Score *score;
    QDomElement &element;
    const Note *note;
    ExportMusicXMLMode mode;
    int notationIndex = 0;
};

} // namespace

void updateNote(Score &score, QDomElement &element, const Note *note, ExportMusicXMLMode mode)
{
    NoteWriter(&score, element, note, mode).write();
}

void updateNoteAdjustments(Score &score, QDomElement &element, const Note *note)
{
    NoteWriter(&score, element, note, ExportOwn).writeAdjustments();
}

QDomElement appendFingeringElement(QDomElement &technical, const QString &text, const QDomElement &source)
{
    QDomElement fingering = XmlWrite::appendText(technical, QStringLiteral("fingering"), text);
    const QDomNamedNodeMap attributes = source.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        fingering.setAttribute(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    return fingering;
}

QDomElement noteNotationsElement(Score &score, QDomElement &element)
{
    for (const QDomElement &notations : XmlValue::childElements(element, QStringLiteral("notations"))) {
        if (notations.attribute(QStringLiteral("print-object")) != QLatin1String("no"))
            return notations;
    }
    return insertNotations(score.domDocument, element);
}

QDomElement Score::makeNotePitchElem(const QString &step, int alter, int octave)
{
    QDomElement pitch = domDocument.createElement(QStringLiteral("pitch"));
    XmlWrite::appendText(pitch, QStringLiteral("step"), step);
    if (alter != 0)
        XmlWrite::appendText(pitch, QStringLiteral("alter"), XmlWrite::integer(alter));
    XmlWrite::appendText(pitch, QStringLiteral("octave"), XmlWrite::integer(octave));
    return pitch;
}

bool Score::deleteFingeringElements(QDomNode &node)
{
    QList<QDomNode> marked;
    QList<QDomNode> children;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        children.append(child);
    for (QDomNode &child : children) {
        if (child.isElement() && child.toElement().tagName() == QLatin1String("fingering"))
            marked.append(child);
        else
            deleteFingeringElements(child);
    }
    for (QDomNode &child : marked)
        node.removeChild(child);
    const QString tag = node.toElement().tagName();
    if (!node.hasChildNodes() && (tag == QLatin1String("technical") || tag == QLatin1String("notations")))
        node.parentNode().removeChild(node);
    return true;
}
