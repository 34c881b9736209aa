/*
 * Carries the values of a score model into the measures and notes of a MusicXML part element.
 * updatePart checks the part number and calls walkPartElement, which runs a PartWriter over the
 * measures in document order. The writer pairs each note element with a model note by voice and
 * position and hands the pair to a callback, which here updates the element and then writes note
 * names. The pairing rests on counters alone, so it holds only while the notes of a voice stand in
 * the same order in the document and the model.
 */
#include "score.h"

#include "io/notenamelyrics.h"
#include "io/notewrite.h"
#include "io/partwalk.h"
#include "io/xmlwrite.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/voice.h"

#include <array>

namespace {

// userBreakType is the index into this table, so a new kind of break needs its tag at the place of
// its own number.
const char *const breakTags[] = {
    nullptr,
    "vorne-linebreak",
    "vorne-pagebreak",
    "vorne-whitepagebreak",
    "vorne-linebreak-nonfit",
    "vorne-pagebreak-nonfit",
    "vorne-whitepagebreak-nonfit",
};

// Walks one part element against the measures of a source model (see partwalk.h).
class PartWriter
{
public:
    PartWriter(Score *target, const Score *model, int partIndex, const NoteVisit &visit)
        : score(target), source(model), partNo(partIndex), visitNote(visit)
    {
    }

    // Returns -1 when every measure element met its measure and part in the model, otherwise the
    // index from 0 of the first that did not. Three measure elements against a model of two
    // measures give 2, which updatePart reports as measure 3.
    int write(const QDomElement &part)
    {
        int m = 0;
        for (QDomElement child = part.firstChildElement(QStringLiteral("measure")); !child.isNull();
             child = child.nextSiblingElement(QStringLiteral("measure")), ++m) {
            // value() gives null past the end of the list, so surplus measure elements end the
            // walk instead of reading outside it.
            const Measure *measure = source->measures.value(m);
            if (!measure || m >= source->numMeasures || !measure->meParts.value(partNo))
                return m;
            writeMeasure(child, measure, m);
        }
        return -1;
    }

private:
    void writeMeasure(QDomElement &element, const Measure *measure, int m)
    {
        if (partNo == 0)
            writeMeasureMarks(element, measure);
        measureNo = m;
        mePart = measure->meParts[partNo];
        // The model keeps the notes of a voice by measure, so the counters start again with each
        // one.
        noteIndex.fill(0);
        directionIndex.fill(0);
        currentSlot = 0;
        queue.clear();
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            if (tag == QLatin1String("note"))
                writeNote(child);
            else if (tag == QLatin1String("direction"))
                queue.append(child);
            else if (tag == QLatin1String("backup"))
                flushDirections(currentSlot);
            else if (tag == QLatin1String("barline"))
                writeEndingOffset(child, measure);
        }
        // Directions after the last note go to the slot used last, or to slot 0 when no note of
        // the measure was matched.
        flushDirections(currentSlot);
    }

    void writeMeasureMarks(QDomElement &element, const Measure *measure)
    {
        if (XmlWrite::differs(measure->userScale, 1.0))
            XmlWrite::appendText(element, QStringLiteral("vorne-userscale"), XmlWrite::decimal(measure->userScale));
        const int kind = measure->userBreakType;
        if (kind > BreakNone && kind < int(std::size(breakTags)))
            XmlWrite::append(element, QLatin1String(breakTags[kind]));
    }

    void writeNote(QDomElement &element)
    {
        const int slot = noteVoiceSlot(*score, partNo, element);
        // The slot can be -1; the voice is then null, and noteIndex is not read with it.
        const Voice *voice = mePart->voices.value(slot);
        Note *note = voice ? voice->notes.value(noteIndex[slot]) : nullptr;
        // A note without a partner moves no counter and leaves the queue alone, so waiting
        // directions pass on to the next matched note.
        if (!note)
            return;
        currentSlot = slot;
        visitNote(element, note, NotePlace{measureNo, slot, noteIndex[slot]});
        // Counted after the visit, so that the third note of a voice is visited with index 2.
        ++noteIndex[slot];
        flushDirections(slot);
    }

    void flushDirections(int slot)
    {
        // The result is added to the slot's counter, so the next direction starts behind the
        // entries this one used.
        for (QDomElement &direction : queue)
            directionIndex[slot] +=
                score->updateDirection(source, direction, measureNo, partNo, slot, directionIndex[slot]);
        queue.clear();
    }

    // The label offset of an ending goes with every ending that starts, moved or not.
    static void writeEndingOffset(const QDomElement &barline, const Measure *measure)
    {
        const QDomElement ending = barline.firstChildElement(QStringLiteral("ending"));
        if (ending.attribute(QStringLiteral("type")) == QLatin1String("start"))
            XmlWrite::appendOffset(ending, measure->endingOffset.x(), measure->endingOffset.y());
    }

    Score *score;
    const Score *source;
    int partNo;
    // Only a reference: the callback must outlive the writer, as it does within the single
    // expression of walkPartElement.
    const NoteVisit &visitNote;
    int measureNo = 0;
    const MePart *mePart = nullptr;
    std::array<int, MaxVoices> noteIndex {};
    std::array<int, MaxVoices> directionIndex {};
    int currentSlot = 0;
    QList<QDomElement> queue;
};

} // namespace

bool Score::updatePart(QDomElement &part, int partNo, ExportMusicXMLMode mode)
{
    if (partNo < 0 || partNo >= numParts) {
        appendLog(tr("Part element %1 is beyond the %2 parts of the part list; it is saved as it is.")
                      .arg(partNo + 1)
                      .arg(numParts) + QLatin1Char('\n'));
        return true;
    }
    NoteNameLyricWriter noteNames(this, partNo, mode);
    const int missing =
        walkPartElement(this, this, part, partNo, [&](QDomElement &element, Note *note, const NotePlace &place) {
            updateNote(*this, element, note, mode);
            noteNames.write(note, measures[place.measure], place.voice, place.index);
        });
    if (missing >= 0)
        appendLog(tr("Part %1: measure %2 and later have no measure of the model; they are saved as they are.")
                      .arg(partNo + 1)
                      .arg(missing + 1) + QLatin1Char('\n'));
    return true;
}

// Measures and notes come from `source`, while named voices are resolved with the names of
// `target`; the two may be the same score.
int walkPartElement(Score *target, const Score *source, const QDomElement &part, int partNo,
                    const NoteVisit &visitNote)
{
    return PartWriter(target, source, partNo, visitNote).write(part);
}

// Voice "2" gives slot 1. A missing or empty voice and a number below 1 count as voice 1; an
// unknown name or a number above MaxVoices gives -1. Of several voice elements the last decides.
int noteVoiceSlot(const Score &score, int partNo, const QDomElement &note)
{
    int number = 1;
    for (QDomElement voice = note.firstChildElement(QStringLiteral("voice")); !voice.isNull();
         voice = voice.nextSiblingElement(QStringLiteral("voice"))) {
        const QString text = voice.text().trimmed();
        bool ok = false;
        number = text.toInt(&ok);
        if (!ok && !text.isEmpty())
            number = score.namedVoices.value(qMakePair(partNo + 1, text), 0);
        else if (number < 1)
            number = 1;
    }
    return number >= 1 && number <= MaxVoices ? number - 1 : -1;
}
