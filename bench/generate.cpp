/*
 * Builds MusicXML text for scores of a chosen size or shape, and stretches an existing score to a
 * wanted length and width. The generators work by joining strings: small helpers write a pitch, a
 * note or a rest, measures are put together from those, and a wrapper adds the part list and
 * closing tags. No XML check is made on the way, so element order and escaping rest on the string
 * literals and on what the caller passes in. Durations must fit the divisions given in the first
 * measure: 2 in generateBenchScore, 1 in the other generators. lengthenedScore instead parses its
 * input, clones elements in the document tree and writes the tree out again.
 */
#include "generate.h"

#include "model/part.h"
#include "model/scoretypes.h"

#include <QDomDocument>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace {

// A pitch in MusicXML's terms: a step letter, an alteration in semitones and an octave number.
// {"E", -1, 5} is thus the E flat of octave 5.
struct Pitch
{
    const char *step;
    int alter;
    int octave;
};

// Pitches each instrument reaches: the shakuhachi's range, koto and sangen strings.
const Pitch shakuhachi[] = {{"D", 0, 4}, {"F", 0, 4}, {"G", 0, 4}, {"A", 0, 4}, {"C", 0, 5},
                            {"D", 0, 5}, {"E", -1, 5}, {"G", 0, 5}};
// Eight entries, as in the other two tables: the generators take their index % 8, so a shorter
// table would be read past its end. The D of octave 4 stands at indices 0 and 4, so two different
// indices can give the same pitch.
const Pitch koto[] = {{"D", 0, 4}, {"G", 0, 3}, {"A", 0, 3}, {"B", -1, 3}, {"D", 0, 4},
                      {"E", -1, 4}, {"G", 0, 4}, {"A", 0, 4}};
const Pitch sangen[] = {{"C", 0, 4}, {"F", 0, 4}, {"C", 0, 5}, {"D", 0, 4}, {"G", 0, 4},
                        {"A", 0, 4}, {"B", -1, 4}, {"E", 0, 5}};

QString pitchXml(const Pitch &pitch)
{
    // An unaltered pitch gets no alter element at all, rather than one holding 0.
    QString alter = pitch.alter ? QStringLiteral("<alter>%1</alter>").arg(pitch.alter) : QString();
    return QStringLiteral("<pitch><step>%1</step>%2<octave>%3</octave></pitch>")
        .arg(QLatin1String(pitch.step), alter)
        .arg(pitch.octave);
}

// Writes one note. `extra` is raw XML placed after the type, where MusicXML expects dots, beams,
// notations and lyrics. With `chord` set, the note sounds together with the note written before it
// and adds no time to the measure.
QString note(const Pitch &pitch, int duration, const char *type, const QString &extra = {},
             bool chord = false)
{
    // Each arg() call fills the lowest markers still open, so the order of the calls matters: %1
    // and %2, then the duration, then %4 and %5. `extra` goes in with the last call, so a percent
    // sign in it is never taken for a marker.
    return QStringLiteral("<note>%1%2<duration>%3</duration><voice>1</voice><type>%4</type>%5</note>")
        .arg(chord ? QStringLiteral("<chord/>") : QString(), pitchXml(pitch))
        .arg(duration)
        .arg(QLatin1String(type), extra);
}

QString rest(int duration, const char *type)
{
    return QStringLiteral("<note><rest/><duration>%1</duration><voice>1</voice><type>%2</type></note>")
        .arg(duration)
        .arg(QLatin1String(type));
}

QString beam(const char *state)
{
    return QStringLiteral("<beam number=\"1\">%1</beam>").arg(QLatin1String(state));
}

QString lyric(const QString &text)
{
    return QStringLiteral("<lyric number=\"1\"><syllabic>single</syllabic><text>%1</text></lyric>").arg(text);
}

// One measure of one part, divisions 2 (an eighth is 1); every measure totals 8.
QString measureBody(const Pitch *pitches, int part, int m)
{
    // Picks pitches that vary with measure, note and part. In measure index 2 of part 1, k = 0, 1,
    // 2 give 7, 12 % 8 = 4 and 17 % 8 = 1. As 5 and 8 share no factor, neighbouring values of k
    // land on different entries.
    const auto at = [&](int k) { return pitches[(m * 3 + k * 5 + part) % 8]; };
    // Adding the part shifts the pattern, so the parts differ within one measure: at m = 4 part 0
    // takes case 4, part 1 the default and part 2 case 0.
    switch ((m + part) % 6) {
    case 0:
        // 2 + 1 + 1 + 3 + 1 = 8. The dotted quarter lasts 3 eighths, and its dot element has to
        // accompany that duration.
        return note(at(0), 2, "quarter", lyric(QStringLiteral("a")))
            + note(at(1), 1, "eighth", beam("begin")) + note(at(2), 1, "eighth", beam("end"))
            + note(at(3), 3, "quarter", QStringLiteral("<dot/>")) + note(at(4), 1, "eighth");
    case 1:
        // Both tied notes use at(0), since a tie joins two notes of the same pitch. 4 + 2 + 2 = 8.
        return note(at(0), 4, "half", QStringLiteral("<tie type=\"start\"/>"))
            + note(at(0), 2, "quarter", QStringLiteral("<tie type=\"stop\"/>")) + rest(2, "quarter");
    case 2:
        return note(at(0), 1, "eighth", beam("begin")) + note(at(1), 1, "eighth", beam("continue"))
            + note(at(2), 1, "eighth", beam("continue")) + note(at(3), 1, "eighth", beam("end"))
            + note(at(4), 2, "quarter") + note(at(5), 2, "quarter", lyric(QStringLiteral("i")));
    case 3:
        // The second note is a chord note on the first, so its 2 is not counted: 2 + 2 + 4 = 8.
        return note(at(0), 2, "quarter") + note(at(3), 2, "quarter", {}, true)
            + note(at(1), 2, "quarter") + note(at(2), 4, "half");
    case 4:
        return rest(2, "quarter") + note(at(0), 2, "quarter") + note(at(1), 1, "eighth", beam("begin"))
            + note(at(2), 1, "eighth", beam("end")) + note(at(3), 2, "quarter");
    default:
        return note(at(0), 8, "whole", lyric(QStringLiteral("u")));
    }
}

// The marks written before the notes of measure index m, so they stand at the measure's start. The
// remainders differ in order to spread the kinds over the score.
QString directions(int part, int m)
{
    QString text;
    // Part 0 alone carries the rehearsal marks. The letter moves on every 16 measures: index 0
    // gives A, 16 gives B, and 416 comes round to A again, as 26 % 26 is 0.
    if (part == 0 && m % 16 == 0)
        text += QStringLiteral("<direction placement=\"above\"><direction-type><rehearsal>%1</rehearsal>"
                               "</direction-type></direction>")
                    .arg(QChar(u'A' + (m / 16) % 26));
    if (m % 8 == 3)
        text += QStringLiteral("<direction placement=\"below\"><direction-type><dynamics><mf/></dynamics>"
                               "</direction-type><voice>1</voice></direction>");
    // A crescendo opened here at index 5 meets its stop at index 7, ahead of that measure's notes,
    // and so covers two measures.
    if (m % 12 == 5)
        text += QStringLiteral("<direction placement=\"below\"><direction-type><wedge type=\"crescendo\"/>"
                               "</direction-type><voice>1</voice></direction>");
    if (m % 12 == 7)
        text += QStringLiteral("<direction placement=\"below\"><direction-type><wedge type=\"stop\"/>"
                               "</direction-type><voice>1</voice></direction>");
    return text;
}

} // namespace

QString generateBenchScore(int measures, int partCount)
{
    struct PartInfo
    {
        const char *name;
        const char *style;
        int code;
        const Pitch *pitches;
    };
    // Keeps the count within the three rows of `parts` below; 0 or a negative number gives one
    // part, 10 gives three.
    const int count = std::clamp(partCount, 1, 3);
    const PartInfo parts[] = {{"Shakuhachi", "KinkoSimple", KinkoSimple, shakuhachi},
                              {"Koto", "KotoIkuta", KotoIkuta, koto},
                              {"Sangen", "SangenIkuta", SangenIkuta, sangen}};
    // One entry a line, joined at the end. The empty string appended last makes the text end in a
    // newline.
    QStringList out;
    out << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
        << QStringLiteral("<score-partwise version=\"3.1\">")
        << QStringLiteral(" <work><work-title>Benchmark</work-title></work>")
        << QStringLiteral(" <credit page=\"1\"><credit-words>Benchmark score</credit-words></credit>")
        << QStringLiteral(" <part-list>");
    // The ids P1, P2 and P3 written here must match those of the part elements below, which is how
    // MusicXML ties a part to its entry in the list. Where no font name is found, value(0) gives
    // an empty one instead of failing.
    for (int p = 0; p < count; ++p)
        out << QStringLiteral("  <score-part id=\"P%1\"><part-name>%2</part-name>"
                              "<vorne-part><notation-style>%3</notation-style>"
                              "<note-font-name>%4</note-font-name></vorne-part></score-part>")
                   .arg(p + 1)
                   .arg(QLatin1String(parts[p].name), QLatin1String(parts[p].style),
                        // Each part names a font of its own style, as a saved score does.
                        Part::noteFontNames(Part::noteFontFolder(parts[p].code)).value(0));
    out << QStringLiteral(" </part-list>");
    for (int p = 0; p < count; ++p) {
        out << QStringLiteral(" <part id=\"P%1\">").arg(p + 1);
        // Measure indices count from 0 and the written numbers from 1. The test for rests does not
        // look at the part, so indices 38, 39, 78 and 79 rest in all parts together; the 8 is a
        // full 4/4 measure at 2 divisions a quarter.
        for (int m = 0; m < measures; ++m) {
            QString body;
            if (m == 0)
                body += QStringLiteral("<attributes><divisions>2</divisions><key><fifths>0</fifths></key>"
                                       "<time><beats>4</beats><beat-type>4</beat-type></time></attributes>");
            // Every 40 measures two measures rest in every part.
            if (m % 40 == 38 || m % 40 == 39)
                body += QStringLiteral("<note><rest measure=\"yes\"/><duration>8</duration><voice>1</voice></note>");
            else
                body += directions(p, m) + measureBody(parts[p].pitches, p, m);
            out << QStringLiteral("  <measure number=\"%1\">%2</measure>").arg(m + 1).arg(body);
        }
        out << QStringLiteral(" </part>");
    }
    out << QStringLiteral("</score-partwise>") << QString();
    return out.join(QLatin1Char('\n'));
}

namespace {

// A score of one part named `name` of `measures` measures, the first led by its divisions and
// time, measure m holding `body(m)`.
QString onePartMeasures(const char *name, int measures, const std::function<QString(int)> &body)
{
    QStringList out;
    out << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
        << QStringLiteral("<score-partwise version=\"3.1\">")
        << QStringLiteral(" <part-list><score-part id=\"P1\"><part-name>%1</part-name></score-part></part-list>")
               .arg(QLatin1String(name))
        << QStringLiteral(" <part id=\"P1\">");
    for (int m = 0; m < measures; ++m) {
        const QString head = m == 0 ? QStringLiteral("<attributes><divisions>1</divisions><time><beats>4</beats>"
                                                     "<beat-type>4</beat-type></time></attributes>")
                                    : QString();
        out << QStringLiteral("  <measure number=\"%1\">%2%3</measure>").arg(m + 1).arg(head, body(m));
    }
    out << QStringLiteral(" </part>") << QStringLiteral("</score-partwise>") << QString();
    return out.join(QLatin1Char('\n'));
}

} // namespace

// A score of one part and `notes` whole notes (one a measure), each holding `lines` lyric lines.
QString generateLyricLinesScore(int notes, int lines)
{
    QString verses;
    for (int n = 1; n <= lines; ++n)
        verses += QStringLiteral("<lyric number=\"%1\"><syllabic>single</syllabic><text>v%1</text></lyric>").arg(n);
    return onePartMeasures("Voice", notes, [&](int m) { return note(shakuhachi[m % 8], 4, "whole", verses); });
}

QString generateDirectionsScore(int measures, int directions)
{
    return onePartMeasures("Shakuhachi", measures, [&](int m) {
        QString body;
        // The measure takes the words from `first` up to but not including `end`, and `end` is the
        // next measure's `first`, so each word is written once. Ten words over 4 measures have
        // their bounds at 0, 2, 5, 7 and 10, which gives 2, 3, 2 and 3. The product is taken in 64
        // bits, as two large ints could overflow. With no measures this body is never run, so
        // nothing is divided by zero.
        const int first = int(qint64(directions) * m / measures);
        const int end = int(qint64(directions) * (m + 1) / measures);
        for (int k = first; k < end; ++k)
            body += QStringLiteral("<direction placement=\"above\"><direction-type><words>w%1</words>"
                                   "</direction-type></direction>")
                        .arg(k);
        return body + note(shakuhachi[m % 8], 4, "whole");
    });
}

namespace {

// A whole measure with one whole note; %1 takes whatever is to stand ahead of that note. It must
// be filled with arg() even when nothing is wanted there, or the marker stays in the text.
const QString oneMeasure = QStringLiteral(
    "<measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type>"
    "</time></attributes>%1<note><pitch><step>D</step><octave>4</octave></pitch><duration>4</duration>"
    "<type>whole</type></note></measure>");

// A score of one part and one measure, `head` before its part list and `marks` in its measure.
QString onePartScore(const QString &head, const QString &marks)
{
    // Both values go in with one arg() call, so text in `head` that looks like a marker is left as
    // it is.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n%1"
                          "<part-list><score-part id=\"P1\"><part-name>Shakuhachi</part-name></score-part>"
                          "</part-list>\n<part id=\"P1\">%2</part>\n</score-partwise>\n")
        .arg(head, oneMeasure.arg(marks));
}

} // namespace

QString generateCreditsScore(int credits)
{
    // Credits belong ahead of the part list in MusicXML, which is why they are passed as the head
    // and not as marks. Their texts count from 0.
    QString head;
    for (int c = 0; c < credits; ++c)
        head += QStringLiteral("<credit page=\"1\"><credit-words>Credit %1</credit-words></credit>\n").arg(c);
    return onePartScore(head, QString());
}

QString generateLongTextScore(int characters, int words)
{
    // One unbroken run of letters with no space to wrap at. The same word is repeated in `words`
    // separate directions, so the text holds characters * words letters.
    const QString word(characters, QLatin1Char('w'));
    QString marks;
    for (int k = 0; k < words; ++k)
        marks += QStringLiteral("<direction placement=\"above\"><direction-type><words>%1</words>"
                                "</direction-type></direction>")
                     .arg(word);
    return onePartScore(QString(), marks);
}

QString generatePartsScore(int parts)
{
    QStringList out;
    out << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") << QStringLiteral("<score-partwise version=\"3.1\">")
        << QStringLiteral("<part-list>");
    for (int p = 1; p <= parts; ++p)
        out << QStringLiteral("<score-part id=\"P%1\"><part-name>Part %1</part-name></score-part>").arg(p);
    out << QStringLiteral("</part-list>");
    // A second pass with the same numbering, as the list of all parts has to be complete before
    // the first part element.
    for (int p = 1; p <= parts; ++p)
        out << QStringLiteral("<part id=\"P%1\">%2</part>").arg(p).arg(oneMeasure.arg(QString()));
    out << QStringLiteral("</score-partwise>") << QString();
    return out.join(QLatin1Char('\n'));
}

namespace {

// What the program writes for a fully adjusted notation mark (and a slur), note, lyric and
// measure.
const QString markAdjusted = QStringLiteral(
    "<vorne-offset x=\"0.5\" y=\"-0.25\"/><vorne-scale scale=\"1.2\">1.2</vorne-scale>"
    "<vorne-visibility visibility=\"invisible\"/>");
// Must stay below markAdjusted: constants of one source file are initialised in the order they are
// written, and this one reads the other at start-up.
const QString slurAdjusted = markAdjusted + QStringLiteral("<vorne-slur-control y1=\"0.5\" y2=\"-0.5\"/>");
const QString noteAdjusted = QStringLiteral(
    "<vorne-octave-instruction-offset x=\"0.5\" y=\"-0.25\"/><vorne-note-shift major=\"1\" sub=\"0.5\"/>"
    "<vorne-tie-reverse/>");
const QString offsetAdjusted = QStringLiteral("<vorne-offset x=\"0.5\" y=\"-0.25\"/>");
const QString measureAdjusted = QStringLiteral("<vorne-userscale>1.1</vorne-userscale><vorne-linebreak/>");

// One quarter note with all its marks, where `k` is its place in the measure. Even places start
// the slur and odd ones stop it, so slur number 1 is closed before it is used again.
QString markedNote(const Pitch &pitch, int k, bool adjusted)
{
    const QString mark = adjusted ? markAdjusted : QString();
    const QString offset = adjusted ? offsetAdjusted : QString();
    // The first arg() call fills %1 to %4, the next puts k + 1 in %5 as the fingering, and the
    // last fills %6 and %7. %3 and %4 occur several times and are filled everywhere at once.
    // Unadjusted, the adjustment markers become empty strings and leave plain MusicXML.
    return QStringLiteral("<note>%1<duration>1</duration><voice>1</voice><type>quarter</type><notations>"
                          "<slur number=\"1\" type=\"%2\">%7</slur><articulations><staccato>%3</staccato>"
                          "</articulations><ornaments><mordent>%3</mordent></ornaments><fermata>%3</fermata>"
                          "<technical><fingering>%5%4</fingering><up-bow>%4</up-bow></technical></notations>"
                          "<lyric number=\"1\"><syllabic>single</syllabic><text>la</text>%4</lyric>%6</note>")
        .arg(pitchXml(pitch), QLatin1String(k % 2 == 0 ? "start" : "stop"), mark, offset)
        .arg(k + 1)
        .arg(adjusted ? noteAdjusted : QString(), adjusted ? slurAdjusted : QString());
}

} // namespace

QString generateMarkedScore(int measures, bool adjusted)
{
    const Pitch *pitches[] = {shakuhachi, koto, sangen};
    QStringList out;
    out << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") << QStringLiteral("<score-partwise version=\"3.1\">")
        << QStringLiteral("<part-list>");
    for (int p = 1; p <= 3; ++p)
        out << QStringLiteral("<score-part id=\"P%1\"><part-name>Part %1</part-name></score-part>").arg(p);
    out << QStringLiteral("</part-list>");
    for (int p = 0; p < 3; ++p) {
        out << QStringLiteral("<part id=\"P%1\">").arg(p + 1);
        for (int m = 0; m < measures; ++m) {
            QString body;
            if (m == 0)
                body += QStringLiteral("<attributes><divisions>1</divisions><time><beats>4</beats>"
                                       "<beat-type>4</beat-type></time></attributes>");
            // Four quarters of 1 division fill the 4/4 measure. An even count also matters to
            // markedNote, which pairs slur starts with stops by place.
            for (int k = 0; k < 4; ++k)
                body += markedNote(pitches[p][(m + k) % 8], k, adjusted);
            // The width and the line break are written in the first part's measures only.
            if (adjusted && p == 0)
                body += measureAdjusted;
            out << QStringLiteral("<measure number=\"%1\">%2</measure>").arg(m + 1).arg(body);
        }
        out << QStringLiteral("</part>");
    }
    out << QStringLiteral("</score-partwise>") << QString();
    return out.join(QLatin1Char('\n'));
}

QString generateUnknownScore(int elements, int attributes)
{
    QString attributeText;
    // The names are numbered because XML forbids the same attribute twice in one element. Two
    // attributes give: unknown a0="v0" a1="v1".
    for (int a = 0; a < attributes; ++a)
        attributeText += QStringLiteral(" a%1=\"v%1\"").arg(a);
    const QString element = QStringLiteral("<unknown%1/>\n").arg(attributeText);
    return onePartScore(QString(), element.repeated(elements));
}

QString generateHairpinScore(int measures, int parts)
{
    // A template filled anew for each mark; arg() returns a new string and leaves this one as it
    // was.
    const QString below = QStringLiteral("<direction placement=\"below\"><direction-type>%1</direction-type></direction>");
    QStringList out;
    out << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") << QStringLiteral("<score-partwise version=\"3.1\">")
        << QStringLiteral("<part-list>");
    for (int p = 1; p <= parts; ++p)
        out << QStringLiteral("<score-part id=\"P%1\"><part-name>Part %1</part-name></score-part>").arg(p);
    out << QStringLiteral("</part-list>");
    for (int p = 0; p < parts; ++p) {
        out << QStringLiteral("<part id=\"P%1\">").arg(p + 1);
        for (int m = 0; m < measures; ++m) {
            QString body;
            // Order counts: the divisions come ahead of anything timed, and the piano ahead of the
            // crescendo that grows from it.
            if (m == 0)
                body += QStringLiteral("<attributes><divisions>1</divisions><time><beats>4</beats>"
                                       "<beat-type>4</beat-type></time></attributes>")
                    + below.arg(QStringLiteral("<dynamics><p/></dynamics>"))
                    + below.arg(QStringLiteral("<wedge type=\"crescendo\"/>"));
            // Stands before the second measure's notes, so the wedge stops at that measure's
            // start.
            if (m == 1)
                body += below.arg(QStringLiteral("<wedge type=\"stop\"/>"));
            if (m % 8 == 3)
                body += below.arg(QStringLiteral("<dynamics><mf/></dynamics>"));
            // Adding the part starts each one on another entry of the table, so neighbouring parts
            // do not play in unison.
            for (int k = 0; k < 4; ++k)
                body += note(shakuhachi[(m + k + p) % 8], 1, "quarter");
            out << QStringLiteral("<measure number=\"%1\">%2</measure>").arg(m + 1).arg(body);
        }
        out << QStringLiteral("</part>");
    }
    out << QStringLiteral("</score-partwise>") << QString();
    return out.join(QLatin1Char('\n'));
}

QString generatePiledMarksScore(int measures, int marks, const QString &mark)
{
    // Four quarters a measure. The divisions by `notes` below are reached only when there is a
    // measure, so a count of 0 does no harm.
    const int notes = 4 * measures;
    return onePartMeasures("Shakuhachi", measures, [&](int m) {
        QString body;
        for (int k = 0; k < 4; ++k) {
            // The note's place in the whole score, which decides its share of the marks. With 10
            // marks on the 4 notes of one measure, 10 / 4 is 2 and 10 % 4 is 2, so the notes get
            // 3, 3, 2 and 2.
            const int index = 4 * m + k;
            // The marks of note `index`: its share of them, the first notes taking the rest.
            const int count = marks / notes + (index < marks % notes ? 1 : 0);
            // A note whose share is 0 gets no notations element. All of a note's marks share a
            // single one, so `mark` must be XML that may be repeated inside it.
            const QString piled = count > 0 ? QStringLiteral("<notations>%1</notations>").arg(mark.repeated(count)) : QString();
            body += note(shakuhachi[index % 8], 1, "quarter", piled);
        }
        return body;
    });
}

QString generateSlurPileScore(int pairs, int slurs)
{
    // Slur numbers run from 1 to 16 and then begin again: 18 slurs are numbered 1 to 16, 1, 2.
    // Starts and stops come from the same loop, so each start has a stop of its number on the
    // pair's second note.
    const auto slurred = [slurs](const char *type) {
        QString marks;
        for (int s = 0; s < slurs; ++s)
            marks += QStringLiteral("<slur type=\"%1\" number=\"%2\"/>").arg(QLatin1String(type)).arg(s % 16 + 1);
        return QStringLiteral("<notations>%1</notations>").arg(marks);
    };
    const QString start = slurred("start");
    const QString stop = slurred("stop");
    // One pair fills one measure, 2 + 2 divisions, so no slur crosses a bar line.
    return onePartMeasures("Shakuhachi", pairs, [&](int m) {
        return note(shakuhachi[m % 8], 2, "half", start) + note(shakuhachi[(m + 1) % 8], 2, "half", stop);
    });
}

namespace {

// Gathers the direct children of that tag into a list first, so callers can add siblings without
// the walk running on into what they add. The elements are handles onto the document's own nodes:
// changing one changes the document.
QList<QDomElement> childElements(const QDomElement &parent, const QString &tag)
{
    QList<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(tag); !child.isNull(); child = child.nextSiblingElement(tag))
        children.append(child);
    return children;
}

// Copies each part (and its part of the list) in turn after the last until there are `parts`.
void widen(QDomElement &root, int parts)
{
    QDomElement list = root.firstChildElement(QStringLiteral("part-list"));
    const QList<QDomElement> scoreParts = childElements(list, QStringLiteral("score-part"));
    const QList<QDomElement> partElements = childElements(root, QStringLiteral("part"));
    // The smaller of the two counts, so that p % count is a valid index into both lists. When it
    // is 0, the loop's second condition keeps that remainder from being taken.
    const int count = int(std::min(scoreParts.size(), partElements.size()));
    for (int p = count; p < parts && count > 0; ++p) {
        // The list entry and the part must get the same new id, or the copy would have no entry of
        // its own.
        const QString id = QStringLiteral("Pw%1").arg(p + 1);
        QDomElement scorePart = scoreParts[p % count].cloneNode(true).toElement();
        scorePart.setAttribute(QStringLiteral("id"), id);
        list.appendChild(scorePart);
        QDomElement part = partElements[p % count].cloneNode(true).toElement();
        part.setAttribute(QStringLiteral("id"), id);
        // Looks up the last part anew each time, which is the copy just added, so the copies
        // follow in the order of the list.
        root.insertAfter(part, root.lastChildElement(QStringLiteral("part")));
    }
}

} // namespace

QString lengthenedScore(const QString &text, int measures, int parts)
{
    QDomDocument document;
    // Text that is not well-formed XML gives an empty string, which the caller has to tell from a
    // score.
    if (!document.setContent(text))
        return {};
    QDomElement root = document.documentElement();
    for (QDomElement &part : childElements(root, QStringLiteral("part"))) {
        const QList<QDomElement> model = childElements(part, QStringLiteral("measure"));
        // Goes on from the part's own length: 3 measures lengthened to 8 add copies of indices 0,
        // 1, 2, 0, 1, numbered 4 to 8. Longer parts are not cut, and a part without measures is
        // passed over, which also keeps the remainder from dividing by zero.
        for (qsizetype m = model.size(); m < measures && !model.isEmpty(); ++m) {
            QDomElement copy = model[m % model.size()].cloneNode(true).toElement();
            // Only the number changes. All else in the measure is copied, so attributes held by
            // the first measure come round again with it.
            copy.setAttribute(QStringLiteral("number"), QString::number(m + 1));
            part.appendChild(copy);
        }
    }
    // Runs after the measures are added, so that the copied parts already have their full length.
    widen(root, parts);
    return document.toString(1);
}
