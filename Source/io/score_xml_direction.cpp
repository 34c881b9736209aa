/*
 * Turns one direction element of a measure into Direction records at the end of one voice's list.
 * Score::parseMeasureDirection checks the measure, part and voice, then hands the voice and a note
 * reference to a DirectionReader, which lives for that one element. The reader walks the children
 * in document order, and each content element it knows goes to its own method, which builds a
 * record, fills it and appends it. Order matters, because what is read early changes what follows:
 * the placement goes into every record, a marked words text shapes later bracket lines, and a
 * staff child changes the record appended last.
 */
#include "score.h"

#include "io/adjustments.h"
#include "io/readcontext.h"
#include "io/xmlcounting.h"
#include "io/xmlvalues.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/voice.h"

#include <QHash>

namespace {

// Spanner slots per kind: wedges, octave shifts and brackets keep five each, dashes take the
// five slots after the brackets'.
constexpr int spannerSlots = 5;

// The lookup takes the whole text with exact case, so the longer forms need entries of their own:
// "D.C. al Fine" is not found through "D.C.".
const QHash<QString, DirectionType> navigationTexts = {
    {QStringLiteral("To Coda"), DirectionToCoda},
    {QStringLiteral("D.C."), DirectionDC},
    {QStringLiteral("D.S."), DirectionDS},
    {QStringLiteral("Fine"), DirectionFine},
    {QStringLiteral("D.C. al Fine"), DirectionDCalFine},
    {QStringLiteral("D.C. al Coda"), DirectionDCalCoda},
    {QStringLiteral("D.S. al Coda"), DirectionDSalCoda},
    {QStringLiteral("D.S. al Fine"), DirectionDSalFine},
};

// Each unit is a single letter, and readMetronome relies on that when it counts characters back
// from the end. A unit not listed here adds nothing to the text.
const QHash<QString, QString> beatUnitLetters = {
    {QStringLiteral("quarter"), QStringLiteral("Q")},
    {QStringLiteral("eighth"), QStringLiteral("E")},
    {QStringLiteral("half"), QStringLiteral("H")},
};

// Reads one direction element into records of one voice. The tilde and caret flags live for
// one direction element: a words text ending in "~" or "^" makes the later bracket lines of
// the same direction wavy or zigzag.
class DirectionReader
{
public:
    // The context is kept by reference and the voice by pointer, so both must outlive the reader.
    DirectionReader(Score *owner, const ReadContext &readContext, Voice *ofVoice, int refNote)
        : score(owner), context(readContext), voice(ofVoice), refNoteNo(refNote)
    {
    }

    void read(const QDomElement &direction)
    {
        const QString placement = direction.attribute(QStringLiteral("placement"));
        // Set before any child is read, since append copies it into each record. A missing or
        // different placement leaves SideOfKind.
        side = placement == QLatin1String("above") ? SideAbove
            : placement == QLatin1String("below")  ? SideBelow
                                                   : SideOfKind;
        // Document order counts here: a staff child read before any record was made has no effect.
        for (QDomElement child = direction.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            if (child.tagName() == QLatin1String("direction-type"))
                readDirectionType(child);
            else if (child.tagName() == QLatin1String("staff"))
                readDirectionStaff(child);
        }
    }

private:
    void readDirectionType(const QDomElement &type)
    {
        // One direction-type may yield several records. A tag not listed below yields none and
        // leaves the count of records made unchanged.
        for (QDomElement content = type.firstChildElement(); !content.isNull();
             content = content.nextSiblingElement()) {
            const QString tag = content.tagName();
            if (tag == QLatin1String("dynamics"))
                readDynamics(type, content);
            else if (tag == QLatin1String("words"))
                readWords(type, content);
            else if (tag == QLatin1String("metronome"))
                readMetronome(type, content);
            else if (tag == QLatin1String("rehearsal"))
                readRehearsal(type, content);
            else if (tag == QLatin1String("wedge"))
                readWedge(content);
            else if (tag == QLatin1String("bracket") || tag == QLatin1String("dashes"))
                readBracketLine(content, tag == QLatin1String("dashes"));
            else if (tag == QLatin1String("octave-shift"))
                readOctaveShift(content);
            else if (tag == QLatin1String("coda") || tag == QLatin1String("segno"))
                readSign(content, tag == QLatin1String("coda") ? DirectionCoda : DirectionSegno);
        }
    }

    // Until append puts it in the voice's list nothing else holds the record, so a method must
    // decide to skip an element before calling this, or the record leaks.
    Direction *newRecord(DirectionType type, int ref)
    {
        auto *record = new Direction;
        record->directionType = type;
        record->refNoteNo = ref;
        return record;
    }

    // The count shows readDirectionStaff that the last record in the voice's list came from this
    // direction, so records must reach the list through here.
    void append(Direction *record)
    {
        record->side = side;
        voice->directions.append(record);
        ++made;
    }

    // A "staff" of the direction applies to the last record this direction made; a direction
    // that made none (a pedal mark, say) has nothing to place.
    void readDirectionStaff(const QDomElement &staff)
    {
        // The voice's list may hold records of earlier directions; without this test last() would
        // change the staff of one of those, or be called on an empty list.
        if (made == 0)
            return;
        setStaff(voice->directions.last(), staff.text());
    }

    // Handles a staff inside the direction-type itself. It is applied before the record is
    // appended, so a later staff child of the whole direction overrides it on the last record.
    void readInnerStaff(Direction *record, const QDomElement &type)
    {
        const QDomElement staff = type.firstChildElement(QStringLiteral("staff"));
        if (!staff.isNull())
            setStaff(record, staff.text());
    }

    void setStaff(Direction *record, const QString &text)
    {
        // The file counts staves from 1 and the record from 0, so "2" is stored as 1. A number out
        // of range leaves the record's staff as it was.
        const int staff = XmlValue::integer(text);
        if (staff >= 1 && staff <= MaxStaves) {
            record->staff = staff - 1;
            return;
        }
        context.log(Score::tr("staff number \"%1\" is outside 1 to %2; the direction stays on staff %3.")
                        .arg(text)
                        .arg(MaxStaves)
                        .arg(record->staff + 1));
    }

    // The zero-based slot of a numbered spanner, the first where the number is left out; a
    // number outside 1 to 5 is folded into range so that the drawing never indexes past its
    // slots.
    int slot(const QDomElement &content)
    {
        const QString text = content.attribute(QStringLiteral("number"));
        if (text.isEmpty())
            return 0;
        const int number = XmlValue::integer(text);
        const int folded = qBound(1, number, spannerSlots);
        // For "7" the folded number is 5, which is logged, and the slot is 4. The second
        // comparison also reports text that is not a plain integer, whatever number it was read
        // as.
        if (folded != number || QString::number(number) != text.trimmed())
            context.log(Score::tr("%1 number \"%2\" is outside 1 to %3; %4 is used.")
                            .arg(content.tagName(), text)
                            .arg(spannerSlots)
                            .arg(folded));
        return folded - 1;
    }

    // Each recognised mark becomes a record of its own at the same note, with the adjustments
    // taken from the mark rather than from the enclosing dynamics element.
    void readDynamics(const QDomElement &type, const QDomElement &dynamics)
    {
        for (QDomElement mark = dynamics.firstChildElement(); !mark.isNull(); mark = mark.nextSiblingElement()) {
            if (!XmlCount::isDynamicsMark(mark))
                continue;
            Direction *record = newRecord(DirectionDynamics, refNoteNo);
            record->text = XmlCount::dynamicsText(mark);
            SymbolAdjust::readInto(*record, mark);
            readInnerStaff(record, type);
            append(record);
        }
    }

    void readWords(const QDomElement &type, const QDomElement &words)
    {
        Direction *record = newRecord(DirectionWords, refNoteNo);
        bool suffixFound = false;
        QPointF offset;
        QString text = score->trimOffsetInfo(XmlValue::ownText(words), &suffixFound, &offset);
        if (suffixFound)
            record->setOffsetRatio(offset.x(), offset.y());
        // Tested once the offset suffix is gone, so the marker is the last character of what
        // remains, and removed before the navigation lookup, which needs the bare text. "rit.~" is
        // stored as "rit." and sets the tilde flag.
        if (text.endsWith(QLatin1Char('~'))) {
            tilde = true;
            text.chop(1);
        } else if (text.endsWith(QLatin1Char('^'))) {
            caret = true;
            text.chop(1);
        }
        record->text = text;
        const auto navigation = navigationTexts.constFind(text);
        if (navigation != navigationTexts.constEnd()) {
            // A navigation text changes its anchor along with its kind: it stands at the measure's
            // end, whichever note it was read at.
            record->directionType = navigation.value();
            record->refNoteNo = RefMeasureEnd;
        }
        SymbolAdjust::readInto(*record, words);
        readInnerStaff(record, type);
        append(record);
    }

    // Builds a compact text from the children in their order: a quarter, a dot and a per-minute of
    // 120 give "Q. = 120".
    void readMetronome(const QDomElement &type, const QDomElement &metronome)
    {
        Direction *record = newRecord(DirectionMetronome, refNoteNo);
        QString text;
        for (QDomElement child = metronome.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            if (tag == QLatin1String("beat-unit"))
                text += beatUnitLetters.value(child.text());
            else if (tag == QLatin1String("beat-unit-dot"))
                text += QLatin1Char('.');
            else if (tag == QLatin1String("per-minute"))
                text += QStringLiteral(" = ") + child.text();
        }
        SymbolAdjust::readInto(*record, metronome);
        // Two beat units without a tempo: the equation sign goes before the second one.
        if (!text.contains(QLatin1Char('='))) {
            // Steps back over the last unit's letter, and over its dot if it has one: "QE" becomes
            // "Q = E", and "EQ." with at = 1 becomes "E = Q.". Empty text gives -1 and stays
            // empty.
            const int at = text.size() - (text.endsWith(QLatin1Char('.')) ? 2 : 1);
            if (at >= 0)
                text.insert(at, QStringLiteral(" = "));
        }
        record->text = text;
        readInnerStaff(record, type);
        append(record);
    }

    void readRehearsal(const QDomElement &type, const QDomElement &rehearsal)
    {
        // Tied to the start of the measure, not to the note reference the reader was given.
        Direction *record = newRecord(DirectionRehearsal, RefMeasureStart);
        record->text = XmlValue::ownText(rehearsal);
        SymbolAdjust::readInto(*record, rehearsal);
        readInnerStaff(record, type);
        append(record);
    }

    void readWedge(const QDomElement &wedge)
    {
        static const QHash<QString, DirectionType> kinds = {
            {QStringLiteral("crescendo"), DirectionWedgeCrescendo},
            {QStringLiteral("diminuendo"), DirectionWedgeDiminuendo},
            {QStringLiteral("stop"), DirectionWedgeStop},
        };
        const QString kind = wedge.attribute(QStringLiteral("type"));
        // Leaves before a record is allocated, so another type, such as "continue", makes nothing.
        // Bracket lines and octave shifts differ: they append a DirectionNone record for a type
        // they don't know.
        if (!kinds.contains(kind))
            return;
        Direction *record = newRecord(kinds.value(kind), refNoteNo);
        record->number = slot(wedge);
        record->text = kind;
        SymbolAdjust::readInto(*record, wedge);
        append(record);
    }

    void readBracketLine(const QDomElement &line, bool dashes)
    {
        static const QHash<QString, LineType> lineTypes = {
            {QStringLiteral("solid"), LineSolid},
            {QStringLiteral("dashed"), LineDashed},
            {QStringLiteral("dotted"), LineDotted},
        };
        const QString type = line.attribute(QStringLiteral("type"));
        const QString end = line.attribute(QStringLiteral("line-end"));
        auto *record = newRecord(type == QLatin1String("start")  ? DirectionBracketStart
                                     : type == QLatin1String("stop") ? DirectionBracketStop
                                                                     : DirectionNone,
                                 refNoteNo);
        // The flags come from words read earlier in this direction, so a line that precedes its
        // words stays plain. The tilde wins if both are set.
        record->text = tilde ? QStringLiteral("~") : caret ? QStringLiteral("^") : QString();
        // Keeps dashes and brackets with the same number apart: number 2 is slot 1 for a bracket
        // and slot 6 for dashes.
        record->number = slot(line) + (dashes ? spannerSlots : 0);
        record->lineEnd = end == QLatin1String("up")     ? LineEndUp
                        : end == QLatin1String("down") ? LineEndDown
                                                       : LineEndNone;
        // A listed line-type wins even for dashes; the fallback depends on the element only when
        // the attribute is missing or unlisted.
        record->lineType = lineTypes.value(line.attribute(QStringLiteral("line-type")),
                                           dashes ? LineDashed : LineNone);
        SymbolAdjust::readInto(*record, line);
        append(record);
    }

    void readOctaveShift(const QDomElement &shift)
    {
        static const QHash<QString, DirectionType> kinds = {
            {QStringLiteral("down"), DirectionOctaveShiftDown},
            {QStringLiteral("up"), DirectionOctaveShiftUp},
            {QStringLiteral("stop"), DirectionOctaveShiftStop},
        };
        // The note reference matters later: markOctaveShifts puts a start on the referenced note
        // but a stop on the one before it, so a stop at reference 4 marks note 3. It passes over
        // DirectionNone.
        Direction *record = newRecord(kinds.value(shift.attribute(QStringLiteral("type")), DirectionNone),
                                      refNoteNo);
        record->number = slot(shift);
        SymbolAdjust::readInto(*record, shift);
        append(record);
    }

    void readSign(const QDomElement &sign, DirectionType type)
    {
        Direction *record = newRecord(type, RefMeasureStart);
        SymbolAdjust::readInto(*record, sign);
        append(record);
    }

    Score *score;
    const ReadContext &context;
    Voice *voice;
    // An index into the voice's notes, or RefMeasureEnd for directions that follow the last note.
    // Rehearsal marks, signs and navigation texts replace it with their own anchor.
    int refNoteNo;
    DirectionSide side = SideOfKind;
    bool tilde = false;
    bool caret = false;
    int made = 0;
};

} // namespace

// For callers without a ReadContext: it makes one and moves it to the measure and part, counted
// from 1, before passing the work on. The measure reader calls the other overload with the context
// it already has.
bool Score::parseMeasureDirection(Measure *measure, int partNo, int voiceNo, int refNoteNo,
                                  const QDomElement &direction)
{
    ReadContext context(*this);
    context.moveTo(measureIndex(measures, measure) + 1, partNo + 1);
    return parseMeasureDirection(context, measure, partNo, voiceNo, refNoteNo, direction);
}

bool Score::parseMeasureDirection(ReadContext &context, Measure *measure, int partNo, int voiceNo,
                                  int refNoteNo, const QDomElement &direction)
{
    // The order of the tests matters: the part index must be proved in range before meParts is
    // indexed for its voices.
    if (!measure || partNo < 0 || partNo >= measure->meParts.size() || voiceNo < 0
        || voiceNo >= measure->meParts[partNo]->voices.size()) {
        context.log(tr("a direction of voice %1 has no place and is skipped.").arg(voiceNo + 1));
        return false;
    }
    // A voice slot within range can still be null, so the voice comes from makeVoice rather than
    // from the list.
    DirectionReader reader(this, context, measure->makeVoice(partNo, voiceNo), refNoteNo);
    reader.read(direction);
    // True means the direction had a place, not that it produced a record.
    return true;
}
