/*
 * Reads one MusicXML note element into a Note: plain fields, flags, and the Notation, Directive,
 * Fingering and Lyrics records attached to it. parseMeasureNote first empties what notations leave
 * on the note, then walks the child elements in document order and hands each notations element to
 * parseNoteNotation, which passes most of its children on to small readers in the unnamed
 * namespace. MusicXML words become the program's codes through the TextCode tables and lookUp. A
 * ReadContext travels along to take log messages and to turn voice names and span numbers into
 * numbers. Ties, slurs, glissandi and slides merge their ends through startState and stopState, so
 * the order of a note's start and stop elements does not matter.
 */
#include "score.h"

#include "io/adjustments.h"
#include "io/readcontext.h"
#include "io/xmlvalues.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/lyrics.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/stopped.h"
#include "model/upbow.h"

namespace {

// One row of the word tables below. The text has to stay within Latin-1, because lookUp compares
// it through QLatin1String.
struct TextCode
{
    const char *text;
    int code;
};

// The code is the denominator of the note value, so "16th" gives 16. The breve has no such
// denominator and takes 0, which is also what a rest element writes before any type element is
// read.
const TextCode noteTypes[] = {
    {"whole", 1}, {"half", 2}, {"quarter", 4}, {"eighth", 8}, {"16th", 16},
    {"32nd", 32}, {"64th", 64}, {"128th", 128}, {"breve", 0},
};

// These are the words of the accidental element, the sign that is printed. The change in pitch
// comes separately, from the alter element through readAlter.
const TextCode accidentals[] = {
    {"natural", 1}, {"sharp", 2}, {"double-sharp", 3}, {"flat", 4},
    {"flat-flat", 5}, {"natural-flat", 6}, {"natural-sharp", 7},
    {"triple-sharp", AccidentalTripleSharp}, {"triple-flat", AccidentalTripleFlat},
    {"quarter-sharp", AccidentalQuarterSharp}, {"quarter-flat", AccidentalQuarterFlat},
    {"three-quarters-sharp", AccidentalThreeQuartersSharp},
    {"three-quarters-flat", AccidentalThreeQuartersFlat},
    {"sharp-up", AccidentalSharpUp}, {"sharp-down", AccidentalSharpDown},
    {"natural-up", AccidentalNaturalUp}, {"natural-down", AccidentalNaturalDown},
    {"flat-up", AccidentalFlatUp}, {"flat-down", AccidentalFlatDown},
};

const TextCode beamStates[] = {
    {"begin", BeamBegin},
    {"continue", BeamContinue},
    {"end", BeamEnd},
    {"forward hook", BeamForwardHook},
    {"backward hook", BeamBackwardHook},
};

// "single" is not listed: elidedLyricText sets the value to 0 before each lookup, so a word of one
// syllable ends as 0.
const TextCode syllabics[] = {{"begin", 1}, {"middle", 2}, {"end", 3}};

// Matched against the tag names inside the articulations element, not against element text as the
// note type and accidental tables are.
const TextCode articulations[] = {
    {"staccato", Staccato},         {"accent", Accent},       {"staccatissimo", Staccatissimo},
    {"tenuto", Tenuto},             {"detached-legato", DetachedLegato},
    {"strong-accent", StrongAccent}, {"stress", Stress},      {"unstress", Unstress},
    {"soft-accent", SoftAccent},
};

// Ornaments that need nothing beyond a Notation record. Wavy lines and tremolos also carry a state
// on the note, so readOrnaments sends them to readers of their own.
const TextCode ornamentMarks[] = {
    {"trill-mark", Trill}, {"mordent", Mordent}, {"inverted-mordent", InvertedMordent}};

// Sets *code from the table when the text is listed; other texts leave it.
template<size_t N>
bool lookUp(const TextCode (&table)[N], const QString &text, int *code)
{
    for (const TextCode &entry : table) {
        if (text == QLatin1String(entry.text)) {
            *code = entry.code;
            return true;
        }
    }
    return false;
}

// The text of the element itself, without that of the extension elements written inside it.
QString ownText(const QDomElement &element)
{
    QString text;
    // Only direct children are looked at. QDomElement::text() would also gather the text of nested
    // elements and run it together with this one's.
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isText())
            text += node.toText().data();
    }
    return text;
}

// The printed text of a lyric: every syllable it holds, an elided pair joined by the elision's
// own text, or by an undertie where the elision is empty. A syllable without text prints
// nothing, and so needs no join. `*syllabic` is the last syllable's, which tells whether the word
// goes on to the next lyric; the first one's only closes the word before, as any lyric does.
QString elidedLyricText(const QDomElement &lyric, int *syllabic)
{
    QString text;
    QString join;
    // Example: "begin", "a", an empty elision, "end", "b" in document order gives "a‿b" with
    // *syllabic at 3.
    for (QDomElement child = lyric.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        // The reset matters when a lyric holds several syllables: without it, a last syllable
        // marked "single" would keep the code of the syllable before it.
        if (tag == QLatin1String("syllabic")) {
            *syllabic = 0;
            lookUp(syllabics, child.text().trimmed(), syllabic);
        } else if (tag == QLatin1String("elision")) {
            join = child.text().isEmpty() ? QStringLiteral(u"\u203F") : child.text();
        } else if (tag == QLatin1String("text") && !child.text().isEmpty()) {
            // The join is written only between two printed texts, so an elision ahead of the first
            // text leaves no mark. Clearing it afterwards keeps one elision from joining a later
            // pair as well; texts with no elision between them are simply run together.
            text += (text.isEmpty() ? QString() : join) + child.text();
            join.clear();
        }
    }
    return text;
}

// Note times are summed over a measure; a value from a file must not overflow that sum.
constexpr int maxDuration = 1 << 24;
// Far beyond any pitch, and small enough to round into an int.
constexpr double maxAlteration = 1 << 20;

// A quarter-tone alteration ("0.5", "-1.5") is kept as written; the notations name semitones
// only, so `alter` is its nearest semitone, half-way values away from the natural. A value
// too large for any pitch is read as 0, as a whole number that does not convert is.
void readAlter(Note *note, const QString &text)
{
    // std::round takes halves away from zero: "0.5" keeps writtenAlter 0.5 and gives alter 1,
    // "-1.5" gives alter -2. The limit is tested before the conversion to int, because converting
    // a double that int cannot hold is undefined. The test is also false for a NaN, which
    // therefore ends as 0.
    const double written = XmlValue::number(text);
    const bool usable = std::abs(written) <= maxAlteration;
    note->writtenAlter = usable ? written : 0.0;
    note->alter = usable ? int(std::round(written)) : 0;
}

// Makes a record of the given code, fills its adjustments from the source element and appends it
// to the note. The note's list owns the record and clearNotations deletes it; the returned pointer
// is only for setting further fields or for pointing at it from the note.
Notation *addNotation(Note *note, int code, const QDomElement &source)
{
    auto *notation = new Notation;
    notation->notationType = code;
    SymbolAdjust::readInto(*notation, source);
    note->notations.append(notation);
    return notation;
}

// Start and stop states shared by ties, slurs, glissandi and slides: a start after a stop
// on the same note makes 3.
void startState(int *state)
{
    *state = *state == SpanStop ? SpanStopAndStart : SpanStart;
}

// The stop state of ties, slurs, glissandi and slides, none of which starts and stops on one
// note: a note that holds both ends the one before it and starts the next, whichever of its
// elements comes first.
void stopState(int *state)
{
    *state = *state == SpanStart || *state == SpanStopAndStart ? SpanStopAndStart : SpanStop;
}

// The records and flags that notations elements add to a note; emptied once per note.
void clearNotations(Note *note)
{
    // The list has to be cleared right after its records are deleted, or it would hold dangling
    // pointers that a later call deletes again.
    qDeleteAll(note->notations);
    note->notations.clear();
    qDeleteAll(note->directives);
    note->directives.clear();
    // The slur and wavy line pointers refer to records in note->notations and own nothing. They
    // have to be nulled together with that list, since their targets have just been deleted.
    note->slurStartNotation.fill(nullptr);
    note->slurStopNotation.fill(nullptr);
    note->waveLineNotation = nullptr;
    note->noPrev = false;
    note->longRepeat = 0;
    note->pizz = false;
}

} // namespace

// A missing child and an empty one both give an empty string, as a null QDomElement has no text.
// Callers take that as "not stated" and leave the field as it was.
QString Score::childElementText(const QDomElement &element, const QString &name)
{
    return element.firstChildElement(name).text();
}

// Reads a single note with a context that ends with the call. Use the other overload where several
// notes are to share one context.
void Score::parseMeasureNote(Note *note, const QDomElement &noteElement)
{
    ReadContext context(*this);
    parseMeasureNote(context, note, noteElement);
}

// Apart from what clearNotations empties, nothing is reset here: dots are counted up, tie ends are
// merged and lyrics are appended to what the note already holds. Pass a note that still has its
// default values.
void Score::parseMeasureNote(ReadContext &context, Note *note, const QDomElement &noteElement)
{
    // This belongs here and not in parseNoteNotation, because a note may hold several notations
    // elements and the second would otherwise wipe out the records of the first.
    clearNotations(note);
    for (QDomElement child = noteElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        const QString text = child.text().trimmed();
        if (tag == QLatin1String("chord")) {
            note->chord = true;
        } else if (tag == QLatin1String("rest")) {
            note->rest = true;
            note->measureRest = child.attribute(QStringLiteral("measure")) == QLatin1String("yes");
            // MusicXML writes the type element after the rest, so a quarter rest goes to 0 here
            // and then to 4. A rest without a type, as is common for a whole measure, stays at 0.
            note->type = 0;
        } else if (tag == QLatin1String("grace")) {
            note->grace = true;
            note->graceSlash = child.attribute(QStringLiteral("slash")) == QLatin1String("yes");
        } else if (tag == QLatin1String("pitch")) {
            note->step = childElementText(child, QStringLiteral("step")).trimmed();
            const QString alter = childElementText(child, QStringLiteral("alter"));
            if (!alter.isEmpty())
                readAlter(note, alter);
            const QString octave = childElementText(child, QStringLiteral("octave"));
            if (!octave.isEmpty())
                note->octave = XmlValue::integer(octave);
        } else if (tag == QLatin1String("unpitched")) {
            // A note without pitch (a drum) stands where its display step and octave say.
            note->step = childElementText(child, QStringLiteral("display-step")).trimmed();
            const QString octave = childElementText(child, QStringLiteral("display-octave"));
            if (!octave.isEmpty())
                note->octave = XmlValue::integer(octave);
        } else if (tag == QLatin1String("notehead")) {
            note->notehead = text;
            const QString filled = child.attribute(QStringLiteral("filled"));
            if (filled == QLatin1String("yes") || filled == QLatin1String("no"))
                note->noteheadFilled = filled == QLatin1String("yes");
        } else if (tag == QLatin1String("duration")) {
            note->duration = XmlValue::integer(text);
            // The limit itself is accepted: 16777216 is kept, while 16777217 is logged and becomes
            // 0 rather than being cut down to the limit.
            if (note->duration < 0 || note->duration > maxDuration) {
                context.log(tr("duration %1 is out of range and read as 0.").arg(text));
                note->duration = 0;
            }
        } else if (tag == QLatin1String("voice")) {
            bool ok = false;
            // toInt leaves 0 when it fails. Text that is no int, such as "alto", gets a number
            // from the context, while empty text, "0" and "-2" fall through to the second branch
            // and end as voice 1.
            note->voice = text.toInt(&ok);
            // A voice above the last slot is kept as read: the measure reader skips that note.
            if (!ok && !text.isEmpty()) {
                note->voice = context.namedVoiceNumber(text);
            } else if (note->voice < 1) {
                context.log(tr("voice \"%1\" is no voice number; voice 1 is used.").arg(text));
                note->voice = 1;
            }
        } else if (tag == QLatin1String("staff")) {
            bool ok = false;
            const int staff = text.toInt(&ok);
            // The file counts staves from 1 and the note from 0, so "2" is stored as 1. Text that
            // is no number converts to 0, is bounded to 1 and so lands on the first staff, with a
            // log message.
            note->staff = qBound(1, staff, MaxStaves) - 1;
            if (!ok || staff != note->staff + 1)
                context.log(tr("staff \"%1\" is outside 1 to %2; staff %3 is used.")
                                .arg(text)
                                .arg(MaxStaves)
                                .arg(note->staff + 1));
        } else if (tag == QLatin1String("tie")) {
            // A note in the middle of a tied chain has both a stop and a start; the two helpers
            // merge them into SpanStopAndStart.
            const QString type = child.attribute(QStringLiteral("type"));
            if (type == QLatin1String("start"))
                startState(&note->tie);
            else if (type == QLatin1String("stop"))
                stopState(&note->tie);
        } else if (tag == QLatin1String("type")) {
            lookUp(noteTypes, text, &note->type);
        } else if (tag == QLatin1String("accidental")) {
            lookUp(accidentals, text, &note->accidental);
        } else if (tag == QLatin1String("stem")) {
            // A stem of "none" counts as stated but leaves stemType alone, so stemStated by itself
            // does not promise a direction. Other words, such as "double", leave stemStated false.
            note->stemStated = text == QLatin1String("up") || text == QLatin1String("down")
                || text == QLatin1String("none");
            if (text == QLatin1String("up"))
                note->stemType = StemUp;
            else if (text == QLatin1String("down"))
                note->stemType = StemDown;
        } else if (tag == QLatin1String("dot")) {
            ++note->dots;
        } else if (tag == QLatin1String("beam")) {
            // A beam without a number is the first level.
            const QString number = child.attribute(QStringLiteral("number"), QStringLiteral("1"));
            // Levels count from 1 and the array from 0, so level 1 goes to beams[0]. The range
            // check has to come before the lookup, which takes the address of the array entry.
            const int level = XmlValue::integer(number);
            if (level < 1 || level > MaxBeamLevels) {
                context.log(tr("beam level %1 is beyond the %2 levels held; it is ignored.")
                                .arg(number)
                                .arg(MaxBeamLevels));
                continue;
            }
            lookUp(beamStates, text, &note->beams[level - 1]);
        } else if (tag == QLatin1String("time-modification")) {
            note->timeModification = true;
            // A triplet has 3 actual notes in the time of 2 normal ones. Each number is stored
            // only if its element has text; otherwise the note keeps the value it had.
            const QString actual = childElementText(child, QStringLiteral("actual-notes"));
            if (!actual.isEmpty())
                note->actualNote = XmlValue::integer(actual);
            const QString normal = childElementText(child, QStringLiteral("normal-notes"));
            if (!normal.isEmpty())
                note->normalNote = XmlValue::integer(normal);
        } else if (tag == QLatin1String("notations")) {
            // parseNoteNotation takes a non-const reference, which needs a named variable. Copying
            // a QDomElement copies only the handle, so both refer to the same node.
            QDomElement notations = child;
            parseNoteNotation(context, note, notations);
        } else if (tag == QLatin1String("lyric")) {
            bool found = false;
            QPointF offset;
            int syllabic = 0;
            // elidedLyricText fills syllabic while it builds the text, so this line has to run
            // before syllabic is stored in the record.
            const QString lyricText = trimOffsetInfo(elidedLyricText(child, &syllabic), &found, &offset);
            auto *lyric = new Lyrics(lyricText);
            lyric->syllabic = syllabic;
            lyric->element = child;
            // The number is kept twice: as an integer, read from "0" when the attribute is absent,
            // and as written in numberText, since MusicXML also allows names there.
            lyric->number = XmlValue::integer(child.attribute(QStringLiteral("number"), QStringLiteral("0")));
            lyric->numberText = child.attribute(QStringLiteral("number"));
            lyric->name = child.attribute(QStringLiteral("name"));
            if (found)
                lyric->setOffsetRatio(offset.x(), offset.y());
            // Applied after the offset found in the lyric text, so the element wins where a lyric
            // carries both.
            const QDomElement own = child.firstChildElement(QStringLiteral("vorne-offset"));
            if (!own.isNull())
                lyric->setOffsetRatio(XmlValue::attributeNumber(own, "x"),
                                      XmlValue::attributeNumber(own, "y"));
            note->lyrics.append(lyric);
        } else if (tag == QLatin1String("vorne-octave-instruction-offset")) {
            note->setOffsetRatio(XmlValue::attributeNumber(child, "x"),
                                 XmlValue::attributeNumber(child, "y"));
        } else if (tag == QLatin1String("vorne-note-shift")) {
            note->noteShiftMajor = XmlValue::attributeNumber(child, "major");
            note->noteShiftSub = XmlValue::attributeNumber(child, "sub");
        } else if (tag == QLatin1String("vorne-tie-reverse")) {
            note->tieReverse = true;
        }
    }
}

namespace {

// Records one end of a slur in the slot for its number: the state, the Notation record of that end
// and the side it bows to. A slur whose number gives no usable slot is left out altogether.
void readSlur(const ReadContext &context, Note *note, const QDomElement &slur)
{
    // MusicXML numbers a slur 1 where the file leaves the number out.
    const QString number = slur.attribute(QStringLiteral("number"), QStringLiteral("1"));
    const int index = context.numberIndex(number, MaxSlurs, Score::tr("slur"));
    if (index < 0)
        return;
    const QString type = slur.attribute(QStringLiteral("type"));
    const QString side = slur.attribute(QStringLiteral("placement"));
    // 1 is above, 2 is below and 0 means that the file does not say.
    const int placement = side == QLatin1String("above") ? 1 : (side == QLatin1String("below") ? 2 : 0);
    if (type == QLatin1String("start")) {
        startState(&note->slur[index]);
        note->slurStartNotation[index] = addNotation(note, Slur, slur);
        // The slur started here bows to its own side: a stop's placement on this note was
        // the side of the slur it ends.
        note->slurPlacement[index] = placement;
        return;
    }
    if (type == QLatin1String("stop")) {
        stopState(&note->slur[index]);
        note->slurStopNotation[index] = addNotation(note, Slur, slur);
    }
    // A side given on a stop is kept only while no slur of the same number starts on this note.
    // With a stop "above" and a start "below", the slot ends at 2 in either order: the start
    // overwrites the 1, or the stop finds the start and leaves the 2.
    const bool starts = note->slur[index] == SpanStart || note->slur[index] == SpanStopAndStart;
    if (placement && !starts)
        note->slurPlacement[index] = placement;
}

void readArticulations(Note *note, const QDomElement &articulationsElement)
{
    for (QDomElement child = articulationsElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // The value -1 is never stored; lookUp's return value decides whether a record is made. A
        // breath mark gets no record, only a flag, and only on a note that is not a grace note.
        // This relies on the grace element having been read already, and MusicXML puts it ahead of
        // notations.
        int code = -1;
        if (lookUp(::articulations, child.tagName(), &code))
            addNotation(note, code, child);
        else if (child.tagName() == QLatin1String("breath-mark") && !note->grace)
            note->breath = true;
    }
}

void readWavyLine(Note *note, const QDomElement &wavy)
{
    auto *notation = new Notation;
    const QString type = wavy.attribute(QStringLiteral("type"));
    if (type == QLatin1String("start")) {
        notation->notationType = WavyLineStart;
        note->waveLine = SpanStart;
        note->waveLineNotation = notation;
    } else if (type == QLatin1String("stop")) {
        notation->notationType = WavyLineStop;
        // A wavy line may begin and end over a single note, so a stop that follows a start keeps
        // the start and makes the state SpanStopAndStart.
        note->waveLine = note->waveLine == SpanStart ? SpanStopAndStart : SpanStop;
        note->waveLineNotation = notation;
    }
    SymbolAdjust::readInto(*notation, wavy);
    note->notations.append(notation);
}

void readTremolo(Note *note, const QDomElement &tremolo)
{
    // A tremolo between two notes gets its record on the starting note only; the stop just sets
    // tremoloType, so the pair does not yield two marks.
    const QString type = tremolo.attribute(QStringLiteral("type"));
    if (type == QLatin1String("single") || type == QLatin1String("start"))
        addNotation(note, Tremolo, tremolo);
    if (type == QLatin1String("start"))
        note->tremoloType = TremoloStart;
    else if (type == QLatin1String("stop"))
        note->tremoloType = TremoloStop;
    else if (type == QLatin1String("single"))
        note->tremoloType = TremoloSingle;
    // A saved tremolo holds its "vorne-scale" with a text of its own after the stroke count.
    note->tremoloUnit = XmlValue::integer(ownText(tremolo));
}

void readOrnaments(Note *note, const QDomElement &ornaments)
{
    for (QDomElement child = ornaments.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        int code = -1;
        if (lookUp(ornamentMarks, child.tagName(), &code))
            addNotation(note, code, child);
        else if (child.tagName() == QLatin1String("wavy-line"))
            readWavyLine(note, child);
        else if (child.tagName() == QLatin1String("tremolo"))
            readTremolo(note, child);
    }
}

// Each tuplet number has its own slot, so nested tuplets that start on the same note stay apart.
// Within a slot a start or stop replaces the state instead of merging with it, unlike ties and
// slurs.
void readTuplet(const ReadContext &context, Note *note, const QDomElement &tuplet)
{
    const QString number = tuplet.attribute(QStringLiteral("number"), QStringLiteral("1"));
    const int i = context.numberIndex(number, MaxTuplets, Score::tr("tuplet"));
    if (i < 0)
        return;
    const QString type = tuplet.attribute(QStringLiteral("type"));
    if (type == QLatin1String("start"))
        note->tuplet[i] = SpanStart;
    else if (type == QLatin1String("stop"))
        note->tuplet[i] = SpanStop;
    if (tuplet.attribute(QStringLiteral("bracket")) == QLatin1String("yes"))
        note->tupletBracket[i] = true;
    // The chain needs no check in between, since firstChildElement on a null element gives another
    // null element. A tuplet-number of 5 inside tuplet-actual stores 5; without one, tupletActual
    // keeps its value.
    const QDomElement number2 = tuplet.firstChildElement(QStringLiteral("tuplet-actual"))
                                    .firstChildElement(QStringLiteral("tuplet-number"));
    if (!number2.isNull())
        note->tupletActual[i] = XmlValue::integer(number2.text());
}

// Index 0 is used for glissando elements and 1 for slides, so one of each on the same note keeps
// separate states.
void readGlissando(Note *note, int index, const QDomElement &element)
{
    const QString type = element.attribute(QStringLiteral("type"));
    // A note may end one glissando and start the next, its two elements in either order: no
    // glissando starts and stops on one note.
    if (type == QLatin1String("start"))
        startState(&note->gliss[index]);
    else if (type == QLatin1String("stop"))
        stopState(&note->gliss[index]);
}

// The note properties that a directive sets as it is read.
void applyDirective(Note *note, const Directive *directive)
{
    switch (directive->type) {
    case DirectiveFreeText:
        note->noteNameUser = directive->trimmedText;
        return;
    case DirectiveNoPrev:
        note->noPrev = true;
        return;
    case DirectivePizz:
        note->pizz = true;
        return;
    case DirectiveOtsuDoubleQuote:
        note->otsuDoubleQuote = true;
        return;
    case DirectiveInvisible:
        note->visible = false;
        return;
    default:
        break;
    }
    // Reached only by types that the switch does not handle, as its other cases return. A kind of
    // 0 means that the directive is no long repeat; otherwise its number is taken from the trimmed
    // text.
    if (const int kind = longRepeatKind(directive->type)) {
        note->longRepeat = Score::directiveIntValue(directive->trimmedText);
        note->longRepeatType = kind;
    }
}

// One fingering element may hold several pieces divided by "/". A piece that starts with "." or
// "'" is a directive, which is recorded and at once applied to the note; any other piece becomes a
// Fingering. "2/3" thus gives two marks, "2" and "3".
void readFingering(Score *score, Note *note, const QDomElement &fingering)
{
    // Decided once for the element and used for each directive in it: the element's offset is read
    // after the one written in the piece.
    const bool ownOffset = !fingering.firstChildElement(QStringLiteral("vorne-offset")).isNull();
    const QStringList pieces = fingering.text().split(QLatin1Char('/'));
    for (const QString &written : pieces) {
        bool found = false;
        QPointF offset;
        const QString piece = score->trimOffsetInfo(written, &found, &offset);
        if (piece.startsWith(QLatin1Char('.')) || piece.startsWith(QLatin1Char('\''))) {
            auto *directive = new Directive;
            // Type and trimmedText have to be set before applyDirective, which chooses by the
            // first and takes names and numbers from the second.
            directive->type = Score::directiveType(piece);
            directive->text = piece;
            directive->trimmedText = Score::directiveTrimmedText(piece);
            directive->element = fingering;
            // From here on the note owns the directive, and clearNotations deletes it.
            note->directives.append(directive);
            if (found)
                directive->setOffsetRatio(offset.x(), offset.y());
            applyDirective(note, directive);
            if (ownOffset)
                SymbolAdjust::readOffset(*directive, fingering);
        } else {
            auto *mark = new Fingering;
            mark->text = piece;
            mark->element = fingering;
            SymbolAdjust::readOffset(*mark, fingering);
            note->fingerings.append(mark);
        }
    }
}

// A later mark of the same kind on the same note replaces the earlier one.
template<typename Mark>
void replaceMark(Mark **slot, const QDomElement &source)
{
    // The slot must hold null or a mark made with new. Deleting null does nothing, so the first
    // mark on a note needs no special case.
    delete *slot;
    *slot = new Mark;
    SymbolAdjust::readOffset(**slot, source);
}

void readTechnical(Score *score, Note *note, const QDomElement &technical)
{
    for (QDomElement child = technical.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("fingering")) {
            readFingering(score, note, child);
        } else if (tag == QLatin1String("up-bow")) {
            note->upBow = true;
            replaceMark(&note->upBowObj, child);
        } else if (tag == QLatin1String("stopped")) {
            // pizz is set here as well as by a directive, so it alone does not tell the two apart;
            // the stopped flag does.
            note->stopped = true;
            note->pizz = true;
            replaceMark(&note->stoppedObj, child);
        } else if (tag == QLatin1String("harmonic")) {
            // No flag goes with a harmonic here; a harmonicObj that is not null is the sign that
            // the note has one.
            replaceMark(&note->harmonicObj, child);
        }
    }
}

} // namespace

// Reads a single notations element with a context of its own. It adds to what the note holds and
// empties nothing, so a caller that reads the same element into the same note twice gets its
// records twice.
int Score::parseNoteNotation(Note *note, QDomElement &notations)
{
    ReadContext context(*this);
    return parseNoteNotation(context, note, notations);
}

int Score::parseNoteNotation(ReadContext &context, Note *note, QDomElement &notations)
{
    for (QDomElement child = notations.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("fermata")) {
            // Only the word "inverted" turns the fermata over; an absent type or "upright" leaves
            // it false.
            Notation *fermata = addNotation(note, Fermata, child);
            fermata->inverted = child.attribute(QStringLiteral("type")) == QLatin1String("inverted");
        } else if (tag == QLatin1String("slur")) {
            readSlur(context, note, child);
        } else if (tag == QLatin1String("articulations")) {
            readArticulations(note, child);
        } else if (tag == QLatin1String("arpeggiate")) {
            note->arpeggio = true;
        } else if (tag == QLatin1String("ornaments")) {
            readOrnaments(note, child);
        } else if (tag == QLatin1String("tuplet")) {
            readTuplet(context, note, child);
        } else if (tag == QLatin1String("glissando")) {
            readGlissando(note, 0, child);
        } else if (tag == QLatin1String("slide")) {
            readGlissando(note, 1, child);
        } else if (tag == QLatin1String("technical")) {
            readTechnical(this, note, child);
        }
    }
    // This is the total on the note, not the number added by this call: a fermata in a first
    // notations element and a slur in a second return 1 and then 2. Marks that only set flags or
    // go to other lists, such as arpeggios and fingerings, are not counted.
    return note->notations.size();
}
