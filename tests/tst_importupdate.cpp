/*
 * Checks that a newly read MusicXML text takes over settings and hand adjustments from an older
 * score. The usual path is the same throughout: build a text with build::scoreText(), read it as
 * the old score, change the model by hand, then call update(), which reads the new text and merges
 * the old score into it. Results are checked twice where it matters: in the model objects, and in
 * the DOM document of the merged score, where adjustments stand as extension elements. Old and new
 * are matched by index of part, measure, voice and note.
 */
#include "model/direction.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "modeldigest.h"
#include "scorebuilder.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>

// A changed MusicXML version of an open score takes over the old score's settings and hand
// adjustments by position.
class TestImportUpdate : public QObject
{
    Q_OBJECT
private slots:
    void selfUpdateKeepsSettingsAndMarks();
    void partCounts_data();
    void partCounts();
    void moreMeasuresInTheNewScore();
    void surplusVoiceNotesPassedOver();
    void liveDirectiveIntoNewNotations();
    void fingeringOffsetsAfterJoinedElement_data();
    void fingeringOffsetsAfterJoinedElement();
    void ornamentScalesAndSlurStops_data();
    void ornamentScalesAndSlurStops();
    void endingStartOffset();
    void directionBeforeBackupGoesToFirstSlot();
    void staleExtensionElementsDropped();
    void lyricOffsetsSkipDeletedLyrics();
};

namespace {

// The indices run measure, part, voice, note, whereas measureElement() and noteElement() below
// take the part before the measure. Nothing is checked for range, so the score must really have
// the position asked for.
Note *noteOf(Score *score, int measure, int part, int voice, int note)
{
    return score->measures[measure]->meParts[part]->voices[voice]->notes[note];
}

// Answers the n-th child with this tag, counted from 0 and among children of the same tag alone.
// With too few of them the result is a null element; further DOM calls on it give null elements
// too, so a wrong position shows up as a missing element and not as a crash.
QDomElement nth(const QDomElement &parent, const QString &tag, int n)
{
    QDomElement child = parent.firstChildElement(tag);
    for (int i = 0; i < n && !child.isNull(); ++i)
        child = child.nextSiblingElement(tag);
    return child;
}

// MusicXML text of this layout holds measures inside parts, so the part is looked up first. The
// "part-list" element does not disturb the count because its tag name differs.
QDomElement measureElement(Score *score, int part, int measure)
{
    const QDomElement root = score->domDocument.documentElement();
    return nth(nth(root, QStringLiteral("part"), part), QStringLiteral("measure"), measure);
}

// Counts the note elements of the measure across voices in document order. If one voice-1 note
// precedes the voice-2 notes, index 4 is the fourth note of voice 2, unlike the per-voice index of
// noteOf().
QDomElement noteElement(Score *score, int part, int measure, int note)
{
    return nth(measureElement(score, part, measure), QStringLiteral("note"), note);
}

// Lists child elements in document order and leaves out text nodes, so it serves to check both
// presence and order.
QStringList childNames(const QDomElement &element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names.append(child.tagName());
    return names;
}

// Merges `newText` as the update of `old` and answers the merged score.
std::unique_ptr<Score> update(Score *old, const QString &newText)
{
    // The merge is called on the new score and receives the old one as its source. The caller
    // keeps ownership of the old score and gets the new one.
    auto fresh = build::read(newText);
    fresh->updateImportedMusicXML(old);
    return fresh;
}

} // namespace

// Exports a changed score and uses the exported text as its own update. Since nothing in the music
// differs, the merged model must equal the old one as a whole.
void TestImportUpdate::selfUpdateKeepsSettingsAndMarks()
{
    ScriptedPrompter prompter;
    auto old = build::read(build::scoreText(2, 5));
    old->measures[2]->userBreakType = BreakLine;
    old->measures[2]->userScale = 1.2;
    old->page->marginTop = 21.5;
    // Flipped instead of set to a fixed value, so it differs from the initial setting whichever
    // that is.
    old->page->scoreHorizontalQ = !old->page->scoreHorizontalQ;
    old->style->slurOffset = -0.5;
    old->parts[1]->staffNoteLyricStart = 3;
    old->parts[1]->instKey = -2;
    // From here the changes reach a credit and a single note, after the measure, page, style and
    // part settings above, so that adjustments at several levels are covered.
    old->credits[0]->setOffsetRatio(0.5, -0.25);
    noteOf(old.get(), 1, 0, 0, 0)->noteShiftMajor = 0.5;
    // The regeneration settles what follows from the settings (the part's note font).
    old->generateScore();

    QTemporaryDir folder;
    const QString exported = folder.filePath(QStringLiteral("self.musicxml"));
    // The exported text has to be read again while the temporary folder exists; QTemporaryDir
    // deletes it when the object leaves scope.
    QVERIFY(old->exportMusicXMLFile(exported, ExportClean));
    auto merged = update(old.get(), readTextFile(exported));

    QCOMPARE(merged->measures[2]->userBreakType, BreakLine);
    QCOMPARE(merged->measures[2]->userScale, 1.2);
    // The neighbouring measure was not touched and must stay without a break, which shows that the
    // setting did not land one measure too early.
    QCOMPARE(merged->measures[1]->userBreakType, BreakNone);
    // The digest catches a setting that the single comparisons do not name. It comes after them so
    // that a simple loss is reported by its own line first.
    QCOMPARE(modelDigest(*merged), modelDigest(*old));
    // The merged score counts as unsaved: modified, with no file path, and reached without a
    // single prompt.
    QVERIFY(merged->modified);
    QVERIFY(merged->filePath.isEmpty());
    QVERIFY2(prompter.asked.isEmpty(), qPrintable(prompter.askedTexts().join(QLatin1Char('|'))));
}

void TestImportUpdate::partCounts_data()
{
    QTest::addColumn<int>("oldParts");
    QTest::addColumn<int>("newParts");
    QTest::newRow("3 old, 2 new") << 3 << 2;
    QTest::newRow("2 old, 3 new") << 2 << 3;
}

// Covers both directions of a differing part count. With 3 old and 2 new parts the third old part
// has no receiver; with 2 old and 3 new the third new part has no source and keeps its defaults.
void TestImportUpdate::partCounts()
{
    QFETCH(int, oldParts);
    QFETCH(int, newParts);
    auto old = build::read(build::scoreText(oldParts, 2));
    for (int p = 0; p < oldParts; ++p) {
        // Each part gets its own value, 1, 2 and 3, so settings given to the wrong part would be
        // noticed and not just missing ones.
        old->parts[p]->instKey = p + 1;
        noteOf(old.get(), 0, p, 0, 0)->tieReverse = true;
    }
    auto merged = update(old.get(), build::scoreText(newParts, 2));

    const QDomElement partList = merged->domDocument.documentElement().firstChildElement(QStringLiteral("part-list"));
    int withSettings = 0;
    // Adds 1 for each score-part that holds a vorne-part element. Both rows give qMin(3, 2) = 2,
    // which means that a part without a partner gets no settings element.
    for (QDomElement scorePart = partList.firstChildElement(QStringLiteral("score-part")); !scorePart.isNull();
         scorePart = scorePart.nextSiblingElement(QStringLiteral("score-part")))
        withSettings += !scorePart.firstChildElement(QStringLiteral("vorne-part")).isNull();
    QCOMPARE(withSettings, qMin(oldParts, newParts));
    QCOMPARE(merged->numParts, newParts);
    for (int p = 0; p < newParts; ++p) {
        const bool paired = p < oldParts;
        QCOMPARE(merged->parts[p]->instKey, paired ? p + 1 : 0);
        QCOMPARE(noteOf(merged.get(), 0, p, 0, 0)->tieReverse, paired);
    }
}

void TestImportUpdate::moreMeasuresInTheNewScore()
{
    // Ten old measures meet twelve new ones: indices 0 to 9 are paired, 10 and 11 have no
    // counterpart and keep scale 1.0 and no break.
    auto old = build::read(build::scoreText(1, 10));
    for (Measure *measure : std::as_const(old->measures)) {
        measure->userScale = 0.8;
        measure->userBreakType = BreakPage;
    }
    auto merged = update(old.get(), build::scoreText(1, 12));
    QCOMPARE(merged->numMeasures, 12);
    for (int m = 0; m < 12; ++m) {
        const bool paired = m < 10;
        QCOMPARE(merged->measures[m]->userScale, paired ? 0.8 : 1.0);
        QCOMPARE(merged->measures[m]->userBreakType, paired ? BreakPage : BreakNone);
        // The file side has to agree with the model: an unpaired measure carries no scale element,
        // not one with a neutral value.
        QCOMPARE(measureElement(merged.get(), 0, m).firstChildElement(QStringLiteral("vorne-userscale")).isNull(), !paired);
    }
}

void TestImportUpdate::surplusVoiceNotesPassedOver()
{
    // Old: three voice-2 notes; new: five. The fourth and fifth receive nothing.
    const auto body = [](int voice2Notes) {
        // The outer lambda fixes the number of notes and returns the function that scoreText()
        // calls per part and measure, whose two indices are ignored here.
        return [voice2Notes](int, int) {
            // The backup of 4 takes the position back over the whole note just written, so the
            // voice-2 notes start at the beginning of the measure.
            QString text = build::note("C", 1, QString(), "whole") + QStringLiteral("<backup><duration>4</duration></backup>");
            for (int i = 0; i < voice2Notes; ++i)
                text += build::note("E", 2);
            return text;
        };
    };
    auto old = build::read(build::scoreText(1, 1, body(3)));
    for (int i = 0; i < 3; ++i)
        noteOf(old.get(), 0, 0, 1, i)->noteShiftMajor = i + 1;
    auto merged = update(old.get(), build::scoreText(1, 1, body(5)));
    const QList<Note *> &notes = merged->measures[0]->meParts[0]->voices[1]->notes;
    QCOMPARE(notes.size(), 5);
    QCOMPARE(notes[0]->noteShiftMajor, 1.0);
    QCOMPARE(notes[2]->noteShiftMajor, 3.0);
    QCOMPARE(notes[3]->noteShiftMajor, 0.0);
    QCOMPARE(notes[4]->noteShiftMajor, 0.0);
    // Element 0 is the voice-1 note and elements 1 to 5 are the voice-2 notes, so index 4 is the
    // fourth voice-2 note, the first without a partner.
    QVERIFY(noteElement(merged.get(), 0, 0, 4).firstChildElement(QStringLiteral("vorne-note-shift")).isNull());
}

// A directive added in the open score has no element in the new text. The merge has to create
// notations, technical and fingering for it, and must leave out a directive that was deleted.
void TestImportUpdate::liveDirectiveIntoNewNotations()
{
    const auto body = [](int, int) {
        return build::note("C", 1, QStringLiteral("<lyric number=\"1\"><text>la</text></lyric>"), "whole");
    };
    // The live directive was read from a fingering element of its own settings.
    QDomDocument read;
    // This element belongs to a separate document, so its placement and color can turn up in the
    // merged file only if the merge carries them over.
    QDomElement source = read.createElement(QStringLiteral("fingering"));
    source.setAttribute(QStringLiteral("placement"), QStringLiteral("below"));
    source.setAttribute(QStringLiteral("color"), QStringLiteral("#112233"));
    auto old = build::read(build::scoreText(1, 1, body));
    Note *oldNote = noteOf(old.get(), 0, 0, 0, 0);
    for (const QString &text : {QStringLiteral(".noPrev"), QStringLiteral("'free")}) {
        auto *directive = new Directive;
        directive->text = text;
        // Type and trimmed text are derived from the text by the score's own functions, so the
        // directives agree with what those functions give for the same text.
        directive->type = Score::directiveType(text);
        directive->trimmedText = Score::directiveTrimmedText(text);
        oldNote->directives.append(directive);
    }
    // One directive is deleted and the other moved, so a single survivor is expected: "'free",
    // with its offset.
    oldNote->directives[0]->deleted = true;
    oldNote->directives[1]->setOffsetRatio(1, -1);
    oldNote->directives[1]->element = source;

    auto merged = update(old.get(), build::scoreText(1, 1, body));
    const QDomElement element = noteElement(merged.get(), 0, 0, 0);
    // The new notations stands at its MusicXML place, before the lyric.
    QCOMPARE(childNames(element).mid(childNames(element).indexOf(QStringLiteral("notations"))),
             QStringList({"notations", "lyric"}));
    const QDomElement technical = element.firstChildElement(QStringLiteral("notations")).firstChildElement(QStringLiteral("technical"));
    QCOMPARE(childNames(technical), QStringList({"fingering"}));
    QCOMPARE(technical.firstChildElement().firstChild().nodeValue(), QStringLiteral("'free"));
    QCOMPARE(technical.firstChildElement().attribute(QStringLiteral("placement")), QStringLiteral("below"));
    QCOMPARE(technical.firstChildElement().attribute(QStringLiteral("color")), QStringLiteral("#112233"));
    const Note *note = noteOf(merged.get(), 0, 0, 0, 0);
    // The merged note holds the directive as a model object as well, marked as edited and with the
    // vertical offset -1, not merely as an element in the document.
    QCOMPARE(note->directives.size(), 1);
    QCOMPARE(note->directives[0]->text, QStringLiteral("'free"));
    QVERIFY(note->directives[0]->edited);
    QCOMPARE(note->directives[0]->offsetRatioY, -1.0);
}

void TestImportUpdate::fingeringOffsetsAfterJoinedElement_data()
{
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<int>("fingerings");
    QTest::addColumn<QList<int>>("moved");
    QTest::addColumn<QStringList>("offsets");
    QTest::addColumn<QList<int>>("edited");
    // Fingering i of the old note is moved by (i + 1, -(i + 1)) when listed in "moved"; "offsets"
    // are those of the merged file's fingering elements, "edited" the merged note's moved fingerings.
    QTest::newRow("joined first") << QStringList {"1/2", "3", "4"} << 4 << QList<int> {0, 1, 3}
                                  << QStringList {"1,-1", QString(), "4,-4"} << QList<int> {0, 1, 3};
    // Element 0 yields fingering 0, element 1 yields 1 and 2, element 2 yields 3. Moving 1 and 3
    // puts "2,-2" on element 1 and "4,-4" on element 2. Fingering 2 was not moved itself but
    // shares the element of 1, so it comes back edited as well.
    QTest::newRow("joined in the middle") << QStringList {"1", "2/3", "4"} << 4 << QList<int> {1, 3}
                                          << QStringList {QString(), "2,-2", "4,-4"} << QList<int> {1, 2, 3};
    // Directive pieces are no fingerings: they count for none.
    QTest::newRow("joined with a directive") << QStringList {"1/.noPrev", "2", "3"} << 3 << QList<int> {1, 2}
                                             << QStringList {QString(), "2,-2", "3,-3"} << QList<int> {1, 2};
    // Element 0 holds just a directive and yields no fingering, so fingerings 0 and 1 come from
    // element 1 and fingering 2 from element 2. The offset of fingering 0 must therefore skip the
    // first element.
    QTest::newRow("directive element first") << QStringList {".noPrev", "1/2", "3"} << 3 << QList<int> {0, 2}
                                             << QStringList {QString(), "1,-1", "3,-3"} << QList<int> {0, 1, 2};
}

// A "/"-joined fingering element stands for as many fingerings as it has ordinary pieces: the
// offsets of the fingerings after it go to the elements they came from.
void TestImportUpdate::fingeringOffsetsAfterJoinedElement()
{
    QFETCH(QStringList, elements);
    QFETCH(int, fingerings);
    QFETCH(QList<int>, moved);
    QFETCH(QStringList, offsets);
    QFETCH(QList<int>, edited);
    QString technicalText;
    for (const QString &text : elements)
        technicalText += QStringLiteral("<fingering>%1</fingering>").arg(text);
    // Captures by reference, which works because technicalText is complete by now and outlives
    // both calls of scoreText().
    const auto body = [&](int, int) {
        return build::note("C", 1, QStringLiteral("<notations><technical>%1</technical></notations>").arg(technicalText),
                           "whole");
    };
    auto old = build::read(build::scoreText(1, 1, body));
    Note *oldNote = noteOf(old.get(), 0, 0, 0, 0);
    // Confirms how many fingerings the joined texts were split into before the indices in "moved"
    // are used on the list.
    QCOMPARE(oldNote->fingerings.size(), fingerings);
    for (const int i : moved)
        oldNote->fingerings[i]->setOffsetRatio(i + 1, -(i + 1));

    auto merged = update(old.get(), build::scoreText(1, 1, body));
    const QDomElement technical = noteElement(merged.get(), 0, 0, 0)
                                      .firstChildElement(QStringLiteral("notations"))
                                      .firstChildElement(QStringLiteral("technical"));
    // Collects one entry per element of the source text, an empty string where there is no offset.
    // For joined elements it is the offset of the first moved piece: "1/2" with both moved gives
    // "1,-1".
    QStringList found;
    for (QDomElement fingering = technical.firstChildElement(); found.size() < elements.size() && !fingering.isNull();
         fingering = fingering.nextSiblingElement()) {
        const QDomElement offset = fingering.firstChildElement(QStringLiteral("vorne-offset"));
        found.append(offset.isNull() ? QString() : offset.attribute(QStringLiteral("x")) + QLatin1Char(',')
                                                       + offset.attribute(QStringLiteral("y")));
    }
    QCOMPARE(found, offsets);
    const Note *note = noteOf(merged.get(), 0, 0, 0, 0);
    QCOMPARE(note->fingerings.size(), fingerings);
    QList<int> editedNow;
    for (int i = 0; i < fingerings; ++i) {
        if (note->fingerings[i]->edited)
            editedNow.append(i);
    }
    QCOMPARE(editedNow, edited);
    // The last fingering, alone in its element, has its own offset back.
    const Fingering *last = note->fingerings.last();
    // The last fingering is listed in "moved" in all four rows. Its index is the count minus one,
    // so its offset equals the count, for example (4, -4) with four fingerings.
    QCOMPARE(last->offsetRatioX, double(fingerings));
    QCOMPARE(last->offsetRatioY, -double(fingerings));
}

void TestImportUpdate::ornamentScalesAndSlurStops_data()
{
    // Two values, one on either side of 1, so that shrinking and enlarging are both covered.
    QTest::addColumn<double>("scale");
    QTest::newRow("smaller") << 0.9;
    QTest::newRow("larger") << 1.1;
}

// Two adjustments on notations travel together here: the size of an ornament and the offset of a
// note that holds nothing but the end of a slur.
void TestImportUpdate::ornamentScalesAndSlurStops()
{
    QFETCH(double, scale);
    const auto body = [](int, int) {
        return build::note("C", 1, QStringLiteral("<notations><slur number=\"1\" type=\"start\"/>"
                                                  "<ornaments><wavy-line type=\"start\"/></ornaments></notations>"))
             + build::note("D", 1, QStringLiteral("<notations><slur number=\"1\" type=\"stop\"/></notations>"));
    };
    auto old = build::read(build::scoreText(1, 1, body));
    Note *first = noteOf(old.get(), 0, 0, 0, 0);
    // The slur start is entry 0 and the wavy line entry 1, in document order. The count is checked
    // first because the index 1 is used right after it.
    QCOMPARE(first->notations.size(), 2);
    first->notations[1]->scale = scale;
    Note *second = noteOf(old.get(), 0, 0, 0, 1);
    QCOMPARE(second->notations.size(), 1);
    second->notations[0]->setOffsetRatio(0.5, 0.75);

    auto merged = update(old.get(), build::scoreText(1, 1, body));
    QCOMPARE(noteOf(merged.get(), 0, 0, 0, 0)->notations[1]->scale, scale);
    const Notation *stop = noteOf(merged.get(), 0, 0, 0, 1)->notations[0];
    // The stop has its own offset and must be marked as edited even though the slur begins on
    // another note.
    QVERIFY(stop->edited);
    QCOMPARE(stop->offsetRatioY, 0.75);
}

// The second index given to the body is the measure, counted from 0, so the ending starts in the
// second measure. The first stays without one.
void TestImportUpdate::endingStartOffset()
{
    const auto body = [](int, int m) {
        const QString ending = m == 1 ? QStringLiteral("<barline location=\"left\"><ending number=\"1\" type=\"start\"/></barline>")
                                      : QString();
        return ending + build::wholeNote(0, m);
    };
    auto old = build::read(build::scoreText(1, 2, body));
    old->measures[1]->endingOffset = QPointF(0.5, -0.25);
    auto merged = update(old.get(), build::scoreText(1, 2, body));
    QCOMPARE(merged->measures[1]->endingOffset, QPointF(0.5, -0.25));
    // Besides the model value, the offset must be written into the ending element within the
    // barline, where a later reading of the file can find it.
    const QDomElement offset = measureElement(merged.get(), 0, 1)
                                   .firstChildElement(QStringLiteral("barline"))
                                   .firstChildElement(QStringLiteral("ending"))
                                   .firstChildElement(QStringLiteral("vorne-offset"));
    QCOMPARE(offset.attribute(QStringLiteral("x")), QStringLiteral("0.5"));
}

// The direction comes before any note, and the only note belongs to voice 2. The direction is
// nevertheless kept in the first voice, and its adjustment has to be found again there, in old and
// new alike.
void TestImportUpdate::directionBeforeBackupGoesToFirstSlot()
{
    const auto body = [](int, int) {
        // A backup of length 0 does not move the position; it merely puts the element between the
        // direction and the note.
        return QStringLiteral("<direction><direction-type><words>dolce</words></direction-type></direction>"
                              "<backup><duration>0</duration></backup>")
             + build::note("C", 2, QString(), "whole");
    };
    auto old = build::read(build::scoreText(1, 1, body));
    QList<Direction *> &directions = old->measures[0]->meParts[0]->voices[0]->directions;
    QCOMPARE(directions.size(), 1);
    directions[0]->setOffsetRatio(0.25, 0.5);
    auto merged = update(old.get(), build::scoreText(1, 1, body));
    const QList<Direction *> &mergedDirections = merged->measures[0]->meParts[0]->voices[0]->directions;
    QCOMPARE(mergedDirections.size(), 1);
    QVERIFY(mergedDirections[0]->edited);
    QCOMPARE(mergedDirections[0]->offsetFontRatioY, 0.5);
}

void TestImportUpdate::staleExtensionElementsDropped()
{
    // The old score is changed in its top margin alone. Its scale and note shift keep their
    // defaults, which must win over the values in the new text too.
    auto old = build::read(build::scoreText(1, 2));
    old->page->marginTop = 30;
    // The new file carries adjustments of its own, written by another save.
    QString text = build::scoreText(1, 2);
    // These replacements look for exact strings in the built text, and replace() changes nothing
    // when a string is absent, so they have to follow any change in what build::scoreText()
    // writes.
    text.replace(QStringLiteral("<identification>"),
                 QStringLiteral("<vorne-property><creation-program name=\"Kolvarine\" version=\"1.0\"/>"
                                "</vorne-property><vorne-page><margin top=\"5\"/></vorne-page><identification>"));
    text.replace(QStringLiteral("<type>whole</type></note>"),
                 QStringLiteral("<type>whole</type><vorne-note-shift major=\"2\" sub=\"0\"/></note>"));
    text.replace(QStringLiteral("<measure number=\"2\">"), QStringLiteral("<measure number=\"2\"><vorne-userscale>2</vorne-userscale>"));
    auto merged = update(old.get(), text);
    // Old and new text disagree on purpose: margin 30 against 5, scale 1.0 against 2, shift 0
    // against 2. The old score's value is expected in each case.
    QCOMPARE(merged->page->marginTop, 30.0);
    QCOMPARE(merged->measures[1]->userScale, 1.0);
    QCOMPARE(noteOf(merged.get(), 0, 0, 0, 0)->noteShiftMajor, 0.0);
    QCOMPARE(merged->creationVersion, old->creationVersion);
    // One property element must remain. The one from the new text may not stand beside the one
    // that the merge writes.
    QCOMPARE(merged->domDocument.documentElement().elementsByTagName(QStringLiteral("vorne-property")).count(), 1);
}

void TestImportUpdate::lyricOffsetsSkipDeletedLyrics()
{
    const auto oldBody = [](int, int) {
        return build::note("C", 1,
                           QStringLiteral("<lyric number=\"1\"><text>a</text></lyric><lyric number=\"2\"><text>b</text></lyric>"),
                           "whole");
    };
    // The clean export left out the deleted first lyric.
    const auto newBody = [](int, int) {
        return build::note("C", 1, QStringLiteral("<lyric number=\"2\"><text>b</text></lyric>"), "whole");
    };
    // The old note has lyrics 1 and 2, the new text just number 2. The new lyric at index 0 thus
    // belongs to the old one at index 1.
    auto old = build::read(build::scoreText(1, 1, oldBody));
    Note *oldNote = noteOf(old.get(), 0, 0, 0, 0);
    oldNote->lyrics[0]->deleted = true;
    // A conspicuous offset on the deleted lyric: pairing by plain index would give the new lyric 9
    // instead of 0.5.
    oldNote->lyrics[0]->setOffsetRatio(9, 9);
    oldNote->lyrics[1]->setOffsetRatio(0.5, 0.25);
    auto merged = update(old.get(), build::scoreText(1, 1, newBody));
    const Note *note = noteOf(merged.get(), 0, 0, 0, 0);
    QCOMPARE(note->lyrics.size(), 1);
    QCOMPARE(note->lyrics[0]->number, 2);
    QCOMPARE(note->lyrics[0]->offsetFontRatioX, 0.5);
}

// Has a main function of its own, so this test class is built as a separate program from the
// import flow tests. The moc code is included because the class is declared in this source file.
QTEST_MAIN(TestImportUpdate)
#include "tst_importupdate.moc"
