/*
 * Checks how Score reads a whole document: its properties, credits, parts and encoding, and what
 * it refuses. The usual path is setXml with the text, or takeFileBytes with raw bytes, then
 * parseScoreXml, then a look at the model, readError and logText; a read moves the text into
 * domDocument, and the duplication and saving tests go on from there. Several tests read twice
 * into one Score, because a good read must replace the former model completely and a failed one
 * must leave it as it was. The limits on size and nesting are tried on both sides with generated
 * text, and read-document.xml supplies the fuller cases.
 */
#include "io/scorefile.h"
#include "io/xmltext.h"
#include "model/credit.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "model/voice.h"
#include "score.h"
#include "testsupport.h"

#include <QPointer>
#include <QStringEncoder>
#include <QTest>

namespace {

QString wrap(const QString &children)
{
    return QStringLiteral("<score-partwise version=\"3.1\">%1</score-partwise>").arg(children);
}

// The ids of the elements with `tag` in document order.
QStringList ids(const QDomDocument &document, const QString &tag)
{
    // An element without an id gives an empty string and is not skipped, so the positions in the
    // list match the positions in the document.
    QStringList result;
    const QDomNodeList nodes = document.elementsByTagName(tag);
    for (int i = 0; i < nodes.size(); ++i)
        result.append(nodes.at(i).toElement().attribute(QStringLiteral("id")));
    return result;
}

// Elements below an extension element are not counted: they go with it.
int countElements(const QDomElement &element, bool (*match)(const QString &))
{
    // The callback is a plain function pointer, so only lambdas without captures can be passed.
    int count = match(element.tagName()) ? 1 : 0;
    if (element.tagName().startsWith(QLatin1String("vorne-")))
        return count;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        count += countElements(child, match);
    return count;
}

// The smallest score with two parts; the tests use it as a good document and rely on its ids P1
// and P2 and its names A and B.
const char *twoParts = "<part-list><score-part id=\"P1\"><part-name>A</part-name></score-part>"
                       "<score-part id=\"P2\"><part-name>B</part-name></score-part></part-list>"
                       "<part id=\"P1\"><measure number=\"1\"/></part><part id=\"P2\"><measure number=\"1\"/></part>";

} // namespace

class TestReadDocument : public QObject
{
    Q_OBJECT
private slots:
    void readsDocumentLevel();
    void readsCredits();
    void property_data();
    void property();
    void software_data();
    void software();
    void keepsEveryRights();
    void trimOffsetInfo_data();
    void trimOffsetInfo();
    void trimFontInfo();
    void deletesExtensionElementsOnly();
    void duplicatesPartUnderNewId();
    void duplicateWithoutIdOrBeyondParts();
    void duplicateRenamesInstrumentIds();
    void refusesNonScore_data();
    void refusesNonScore();
    void readsDirectionsAtTheLimit();
    void rereadFreesPreviousModel();
    void readsNestingUpToTheBound();
    void decodesDeclaredEncoding_data();
    void decodesDeclaredEncoding();
    void refusesUndecodableBytes_data();
    void refusesUndecodableBytes();
};

void TestReadDocument::readsDocumentLevel()
{
    Score score(QStringLiteral("5.0.0"), 0, false);
    score.setXml(QStringLiteral("read-document.xml"), readTextFile(testDataPath(QStringLiteral("read-document.xml"))));
    // The return value of a read is the name of the software that wrote the file; the checks after
    // it look at what the read left in the score.
    QCOMPARE(score.parseScoreXml(false, false), QStringLiteral("Notation Writer 2.0"));
    QVERIFY(!score.readFailed());

    QCOMPARE(score.creationVersion, QStringLiteral("4.1.0"));
    QCOMPARE(score.lastUpdateDateTime, QStringLiteral("2021/03/04 - 12:34:56"));
    // The date is the part of the stored time before " - ".
    QCOMPARE(score.lastUpdateDate, QStringLiteral("2021/03/04"));
    QCOMPARE(score.wordFontFamily, QStringLiteral("Word Family"));
    QCOMPARE(score.lyricFontFamily, QStringLiteral("Lyric Family"));

    // The part group around the score-parts does not count.
    QCOMPARE(score.numParts, 2);
    // The count, the model objects and the DOM elements are kept side by side and indexed by part,
    // so all three must agree.
    QCOMPARE(score.parts.size(), 2);
    QCOMPARE(score.partElements.size(), 2);
    QCOMPARE(score.partListElement.tagName(), QStringLiteral("part-list"));
    QCOMPARE(score.parts[0]->partName, QStringLiteral("Fue"));
    QCOMPARE(score.parts[0]->partabbre, QStringLiteral("Fl."));
    QCOMPARE(int(score.parts[0]->notationstyle), int(Fue));
    QCOMPARE(score.parts[0]->noteFontSize, 6.5);
    QCOMPARE(score.parts[1]->partName, QStringLiteral("Koto"));
    QCOMPARE(score.measures.size(), 1);

    // Version 4.1.0 stored the tick ratio at twice the unit.
    QVERIFY(score.page->scoreHorizontalQ);
    QCOMPARE(score.page->measuresPerLine, 6);
    QCOMPARE(score.style->timeTickRatio, 1.0);
    QCOMPARE(score.style->gapVoice, 0.7);
}

void TestReadDocument::readsCredits()
{
    Score score(QStringLiteral("5.0.0"), 0, false);
    QFont defaultFont(QStringLiteral("Sans"), 17);
    // Must be set before the read: a credit without a font of its own gets this one, as the title
    // shows.
    score.style->userDefaultFont = defaultFont;
    score.setXml(QStringLiteral("read-document.xml"), readTextFile(testDataPath(QStringLiteral("read-document.xml"))));
    score.parseScoreXml(false, false);

    QCOMPARE(score.credits.size(), 5);
    const Credit *title = score.credits[0];
    QCOMPARE(title->text, QStringLiteral("Title"));
    QVERIFY(title->edited);
    QCOMPARE(title->offsetRatioX, 0.5);
    QCOMPARE(title->offsetRatioY, -1.0);
    QVERIFY(!title->ownFont);
    QCOMPARE(title->font, defaultFont);
    QCOMPARE(title->element.tagName(), QStringLiteral("credit-words"));
    // Comparing QDom nodes tests whether they refer to the same node, so this proves that the
    // credit points into the score's own document and not into a copy.
    QCOMPARE(title->element.ownerDocument(), score.domDocument);

    const Credit *composer = score.credits[1];
    QCOMPARE(composer->text, QStringLiteral("Composer"));
    // A credit can have its own font without an offset; each adjustment is tracked by itself.
    QVERIFY(composer->ownFont);
    QCOMPARE(composer->font.pointSize(), 11);
    QVERIFY(!composer->edited);

    // A title that merely ends in braces keeps them.
    const Credit *sonata = score.credits[2];
    // The braces hold no pair of numbers, so they are part of the title although it also has a
    // comma.
    QCOMPARE(sonata->text, QStringLiteral("Sonata, Op. 2 {draft}"));
    QVERIFY(!sonata->edited);
    QCOMPARE(int(sonata->rotation), int(RotationVerticalWriting));

    // The extension elements win over the suffixes.
    const Credit *moved = score.credits[3];
    // The suffix in the file is {0.5,-1}, as the deletion test below shows, but the offset read is
    // the one from the elements.
    QCOMPARE(moved->text, QStringLiteral("Moved"));
    QCOMPARE(moved->offsetRatioX, 0.1);
    QCOMPARE(moved->offsetRatioY, 0.2);
    QVERIFY(moved->ownFont);
    QCOMPARE(moved->font.pointSize(), 9);

    const Credit *both = score.credits[4];
    // Both the font and the offset are read, and neither is left in the text.
    QCOMPARE(both->text, QStringLiteral("Both"));
    QCOMPARE(both->offsetRatioX, 0.25);
    QCOMPARE(both->offsetRatioY, 0.75);
    QCOMPARE(both->font.pointSize(), 13);
    QCOMPARE(int(both->rotation), int(RotationDefault));
}

void TestReadDocument::property_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("date");
    QTest::addColumn<double>("ratio");
    // The style in every row stores the ratio 2, and the version read decides its conversion:
    // 4.1.1 halves it to 1.
    QTest::newRow("date and time") << QStringLiteral("<creation-program name=\"K\" version=\"4.1.1\"/>"
                                                     "<last-update-date-time>2021/03/04 - 12:34</last-update-date-time>")
                                   << QStringLiteral("4.1.1") << QStringLiteral("2021/03/04") << 1.0;
    // This row names no version, so the preset 3.0 stays and the ratio is quartered to 0.5. A time
    // without the separator is taken whole as the date.
    QTest::newRow("no separator") << QStringLiteral("<last-update-date-time>yesterday</last-update-date-time>")
                                  << QStringLiteral("3.0") << QStringLiteral("yesterday") << 0.5;
    // A missing version is an empty one: no conversion applies afterwards.
    QTest::newRow("no version attribute") << QStringLiteral("<creation-program name=\"K\"/>") << QString()
                                          << QString() << 2.0;
    // The last creation-program decides; from version 5.1 the ratio is taken as stored.
    QTest::newRow("later element wins")
        << QStringLiteral("<creation-program version=\"4.0\"/><creation-program version=\"5.1\"/>")
        << QStringLiteral("5.1") << QString() << 2.0;
}

void TestReadDocument::property()
{
    QFETCH(QString, property);
    QFETCH(QString, version);
    QFETCH(QString, date);
    QFETCH(double, ratio);
    Score score(QStringLiteral("5.0.0"), 0, false);
    // Preset so that the rows can tell a version that was left alone from one that was read as
    // empty.
    score.creationVersion = QStringLiteral("3.0");
    // The property element stands before the style, so the version is known when the ratio is
    // converted.
    score.setXml(QString(), wrap(QStringLiteral("<vorne-property>%1</vorne-property>"
                                                "<vorne-style><time-tick-ratio>2</time-tick-ratio></vorne-style>")
                                     .arg(property)));
    score.parseScoreXml(false, false);
    QCOMPARE(score.creationVersion, version);
    QCOMPARE(score.lastUpdateDate, date);
    QCOMPARE(score.style->timeTickRatio, ratio);
}

void TestReadDocument::software_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("software");
    // The spelling is the value the reader returns when there is no identification, and callers
    // may compare with it, so the test fixes it as it stands.
    QTest::newRow("no identification") << QString() << QStringLiteral("Unknow");
    // An encoding that names no software gives an empty name, not the default of the row above.
    QTest::newRow("encoding without software")
        << QStringLiteral("<identification><encoding><encoding-date>2020</encoding-date></encoding></identification>")
        << QString();
    // The second identification has no encoding and does not reset the name; the third has one and
    // replaces "One".
    QTest::newRow("later identification with encoding decides")
        << QStringLiteral("<identification><encoding><software>One</software></encoding></identification>"
                          "<identification><creator>x</creator></identification>"
                          "<identification><encoding><software>Two</software></encoding></identification>")
        << QStringLiteral("Two");
}

void TestReadDocument::software()
{
    QFETCH(QString, children);
    QFETCH(QString, software);
    Score score(QStringLiteral("5.0.0"), 0, false);
    score.setXml(QString(), wrap(children));
    QCOMPARE(score.parseScoreXml(false, false), software);
    QVERIFY(!score.readFailed());
}

void TestReadDocument::keepsEveryRights()
{
    Score score(QStringLiteral("5.0.0"), 0, false);
    score.setXml(QStringLiteral("read-document.xml"), readTextFile(testDataPath(QStringLiteral("read-document.xml"))));
    score.parseScoreXml(false, false);
    // Copyright lines are the user's: a read keeps them all, and so does the save after it.
    for (const QString &text : {score.domDocument.toString(), score.updateSaveXml(ExportOwn)}) {
        // Each text is parsed again and compared by content, so the check does not depend on
        // indentation or attribute order.
        QDomDocument document;
        QVERIFY(document.setContent(text));
        const QDomNodeList rights = document.elementsByTagName(QStringLiteral("rights"));
        QCOMPARE(rights.size(), 2);
        QCOMPARE(rights.at(0).toElement().text(), QStringLiteral("First rights"));
        QCOMPARE(rights.at(1).toElement().text(), QStringLiteral("Second rights"));
    }
}

void TestReadDocument::trimOffsetInfo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QPointF>("offset");
    // A suffix is cut only if it stands at the very end and holds exactly two finite numbers. In
    // every other row the text must come back unchanged.
    QTest::newRow("offset") << "Title{0.5,-1}" << "Title" << true << QPointF(0.5, -1);
    QTest::newRow("blanks around numbers") << "rit.{ 1.5 , -2 }" << "rit." << true << QPointF(1.5, -2);
    // Nothing is left before the suffix; the empty result is valid and the offset still counts.
    QTest::newRow("only an offset") << "{3,4}" << "" << true << QPointF(3, 4);
    QTest::newRow("title with comma and braces") << "Sonata, Op. 2 {draft}" << "Sonata, Op. 2 {draft}" << false
                                                 << QPointF();
    QTest::newRow("words, not numbers") << "Title{a,b}" << "Title{a,b}" << false << QPointF();
    QTest::newRow("one piece") << "Title{abc}" << "Title{abc}" << false << QPointF();
    QTest::newRow("three numbers") << "Title{1,2,3}" << "Title{1,2,3}" << false << QPointF();
    QTest::newRow("no opening brace") << "Title}" << "Title}" << false << QPointF();
    QTest::newRow("brace not at the end") << "{1,2} Title" << "{1,2} Title" << false << QPointF();
    // A font suffix is not an offset and has to survive this call whole, so that trimFontInfo can
    // still find it.
    QTest::newRow("font suffix") << "Title{f:Serif,12,-1,5,50,0,0,0,0,0}" << "Title{f:Serif,12,-1,5,50,0,0,0,0,0}"
                                 << false << QPointF();
    QTest::newRow("not finite") << "Title{inf,1}" << "Title{inf,1}" << false << QPointF();
}

void TestReadDocument::trimOffsetInfo()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QFETCH(bool, found);
    QFETCH(QPointF, offset);
    Score score(QStringLiteral("5.0.0"), 0, false);
    // Starts with the opposite of the expected value, so a call that forgets to set the flag fails
    // in every row.
    bool wasFound = !found;
    QPointF read;
    QCOMPARE(score.trimOffsetInfo(text, &wasFound, &read), trimmed);
    QCOMPARE(wasFound, found);
    // In the rows without a suffix the point must still be (0, 0), as it was before the call.
    QCOMPARE(read, offset);
}

void TestReadDocument::trimFontInfo()
{
    Score score(QStringLiteral("5.0.0"), 0, false);
    bool found = false;
    QFont font(QStringLiteral("Sans"), 8);
    // The font suffix stands after the offset suffix, so it has to be cut first; what remains ends
    // in {1,2} and is ready for trimOffsetInfo.
    QCOMPARE(score.trimFontInfo(QStringLiteral("Title{1,2}{f:Serif,12,-1,5,50,0,0,0,0,0}"), &found, &font),
             QStringLiteral("Title{1,2}"));
    QVERIFY(found);
    QCOMPARE(font.family(), QStringLiteral("Serif"));
    QCOMPARE(font.pointSize(), 12);

    // A braced ending that is no font suffix, and a rejected description.
    font = QFont(QStringLiteral("Sans"), 8);
    QCOMPARE(score.trimFontInfo(QStringLiteral("Title{1,2}"), &found, &font), QStringLiteral("Title{1,2}"));
    QVERIFY(!found);
    // The suffix is recognised by its form and cut even when its description is rejected. The font
    // then keeps what the caller put in, 8 points here.
    QCOMPARE(score.trimFontInfo(QStringLiteral("Title{f:,1,2,3,4}"), &found, &font), QStringLiteral("Title"));
    QVERIFY(found);
    QCOMPARE(font.pointSize(), 8);
}

void TestReadDocument::deletesExtensionElementsOnly()
{
    QDomDocument document;
    QVERIFY(document.setContent(readTextFile(testDataPath(QStringLiteral("read-document.xml")))));
    QDomElement root = document.documentElement();
    // The hyphen and the lower case both belong to the prefix. The elements vorneX and Vorne-case
    // count as others and must survive.
    const auto isExtension = [](const QString &tag) { return tag.startsWith(QLatin1String("vorne-")); };
    const auto isOther = [](const QString &tag) { return !tag.startsWith(QLatin1String("vorne-")); };
    // Counted before the deletion, since the call changes the tree in place.
    const int others = countElements(root, isOther);
    // Nine topmost extension elements; any nested in them are not counted. Adding one to the test
    // file changes this number.
    QCOMPARE(countElements(root, isExtension), 9);

    Score score(QStringLiteral("5.0.0"), 0, false);
    QVERIFY(score.deleteVorneElements(root));
    QCOMPARE(countElements(root, isExtension), 0);
    // An unchanged count shows that no ordinary element went along with a neighbour.
    QCOMPARE(countElements(root, isOther), others);
    QCOMPARE(document.elementsByTagName(QStringLiteral("vorneX")).size(), 1);
    QCOMPARE(document.elementsByTagName(QStringLiteral("Vorne-case")).size(), 1);
    // The text before a removed extension element stays.
    QCOMPARE(document.elementsByTagName(QStringLiteral("credit-words")).at(3).toElement().text(),
             QStringLiteral("Moved{0.5,-1}"));
}

void TestReadDocument::duplicatesPartUnderNewId()
{
    Score score(QStringLiteral("5.0.0"), 0, false);
    score.setXml(QString(), wrap(QLatin1String(twoParts)));
    score.parseScoreXml(false, false);
    // The read's text lives on in the document only.
    QVERIFY(score.fileText.isEmpty());
    // The part is named by its index, not by its id. The return value is the text of the changed
    // document, which is read again below.
    const QString once = score.duplicateScoreXmlPart(0);
    QVERIFY(!score.readFailed());
    // The copy stands directly after its original, and the list of parts and the part bodies
    // change in the same order; otherwise a body would be paired with the wrong entry.
    const QStringList expected = {QStringLiteral("P1"), QStringLiteral("P1-Dup"), QStringLiteral("P2")};
    QCOMPARE(ids(score.domDocument, QStringLiteral("score-part")), expected);
    QCOMPARE(ids(score.domDocument, QStringLiteral("part")), expected);
    // Index 1 is the copy, which takes the original's name along.
    QCOMPARE(score.domDocument.elementsByTagName(QStringLiteral("part-name")).at(1).toElement().text(),
             QStringLiteral("A"));

    // A second copy of the same part does not reuse the first copy's id.
    score.setXml(QString(), once);
    score.parseScoreXml(false, false);
    score.duplicateScoreXmlPart(0);
    // P1-Dup is taken, so the number 2 is appended. The newer copy goes directly after the
    // original and so stands before the older one.
    const QStringList twice = {QStringLiteral("P1"), QStringLiteral("P1-Dup2"), QStringLiteral("P1-Dup"),
                               QStringLiteral("P2")};
    QCOMPARE(ids(score.domDocument, QStringLiteral("score-part")), twice);
    QCOMPARE(ids(score.domDocument, QStringLiteral("part")), twice);

    // The copy is read as a part of its own with the same settings.
    score.setXml(QString(), score.domDocument.toString(1));
    score.parseScoreXml(false, false);
    QCOMPARE(score.numParts, 4);
    QCOMPARE(score.parts[1]->partName, QStringLiteral("A"));
}

void TestReadDocument::duplicateRenamesInstrumentIds()
{
    // Ids inside a copied part stay unique, and the notes of the copy refer to the copy's own
    // instrument, as an exported file must for other notation programs to read it.
    Score score(QStringLiteral("5.0.0"), 0, false);
    // The instrument id begins with the part's id and occurs in three places: the declaration, the
    // MIDI settings and the note. All three must be renamed alike, or the copy would refer to
    // something that does not exist.
    score.setXml(QString(), wrap(QStringLiteral(
        "<part-list><score-part id=\"P1\"><part-name>A</part-name>"
        "<score-instrument id=\"P1-I1\"><instrument-name>Flute</instrument-name></score-instrument>"
        "<midi-instrument id=\"P1-I1\"><midi-channel>1</midi-channel></midi-instrument></score-part>"
        "</part-list><part id=\"P1\"><measure number=\"1\"><note><instrument id=\"P1-I1\"/>"
        "<rest/><duration>4</duration></note></measure></part>")));
    score.parseScoreXml(false, false);
    score.duplicateScoreXmlPart(0);
    const QDomNodeList instruments = score.domDocument.elementsByTagName(QStringLiteral("score-instrument"));
    QCOMPARE(instruments.size(), 2);
    // The original keeps its id; in the copy the leading P1 is replaced by P1-Dup and the rest,
    // -I1, is kept.
    QCOMPARE(instruments.at(0).toElement().attribute(QStringLiteral("id")), QStringLiteral("P1-I1"));
    QCOMPARE(instruments.at(1).toElement().attribute(QStringLiteral("id")), QStringLiteral("P1-Dup-I1"));
    const QDomNodeList midi = score.domDocument.elementsByTagName(QStringLiteral("midi-instrument"));
    QCOMPARE(midi.at(1).toElement().attribute(QStringLiteral("id")), QStringLiteral("P1-Dup-I1"));
    // The tag is compared as a whole, so score-instrument and midi-instrument are not found here,
    // only the references in the notes.
    const QDomNodeList used = score.domDocument.elementsByTagName(QStringLiteral("instrument"));
    QCOMPARE(used.size(), 2);
    QCOMPARE(used.at(0).toElement().attribute(QStringLiteral("id")), QStringLiteral("P1-I1"));
    QCOMPARE(used.at(1).toElement().attribute(QStringLiteral("id")), QStringLiteral("P1-Dup-I1"));
}

void TestReadDocument::duplicateWithoutIdOrBeyondParts()
{
    // The first part has no id, so the copy's name is built on P1. The second part already holds
    // P1-Dup, which forces the next free name, P1-Dup2. The original stays without an id.
    Score score(QStringLiteral("5.0.0"), 0, false);
    const QString text = wrap(QStringLiteral("<part-list><score-part><part-name>A</part-name></score-part>"
                                             "<score-part id=\"P1-Dup\"/></part-list>"
                                             "<part><measure number=\"1\"/></part><part id=\"P1-Dup\"/>"));
    score.setXml(QString(), text);
    score.parseScoreXml(false, false);
    score.duplicateScoreXmlPart(0);
    const QStringList expected = {QString(), QStringLiteral("P1-Dup2"), QStringLiteral("P1-Dup")};
    QCOMPARE(ids(score.domDocument, QStringLiteral("score-part")), expected);
    QCOMPARE(ids(score.domDocument, QStringLiteral("part")), expected);

    score.setXml(QString(), wrap(QLatin1String(twoParts)));
    score.parseScoreXml(false, false);
    // There are two parts, so index 2 is the first one past the end. It and -1 must leave the
    // document as it is.
    score.duplicateScoreXmlPart(2);
    QCOMPARE(ids(score.domDocument, QStringLiteral("part")), (QStringList {"P1", "P2"}));
    score.duplicateScoreXmlPart(-1);
    QCOMPARE(ids(score.domDocument, QStringLiteral("part")), (QStringList {"P1", "P2"}));
}

void TestReadDocument::refusesNonScore_data()
{
    // Each row expects a piece of the message rather than a mere failure, so a text refused for
    // the wrong reason fails the test.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("empty") << QString() << QStringLiteral("empty");
    QTest::newRow("not xml") << QStringLiteral("Title, composer\n1,2,3\n") << QStringLiteral("not well-formed");
    QTest::newRow("broken xml") << QStringLiteral("<score-partwise><part-list>") << QStringLiteral("not well-formed");
    QTest::newRow("timewise") << QStringLiteral("<score-timewise><part-list/><measure number=\"1\"/></score-timewise>")
                              << QStringLiteral("only partwise");
    // The name only begins like the extension prefix; it is refused as any other root would be.
    QTest::newRow("other root") << QStringLiteral("<vorneltide-env/>") << QStringLiteral("score-partwise");
    // The row holds text, so the bytes go through the decoder first, as they would when a file is
    // opened.
    QTest::newRow("compressed") << decodeXmlBytes(QByteArray::fromHex("504b0304140008004d4554412d494e462f")).text
                                << QStringLiteral("compressed MusicXML");
    // Generated, not stored: a hundred thousand levels took the document parser minutes.
    const int levels = 100000;
    QTest::newRow("deep nesting") << QStringLiteral("<score-partwise>") + QStringLiteral("<a>").repeated(levels)
            + QStringLiteral("</a>").repeated(levels) + QStringLiteral("</score-partwise>")
                                  << QStringLiteral("nested more than 256 levels deep");
    // The end tags are missing as well, yet the message must name the depth. The depth therefore
    // has to be found before the text is judged as XML, where the missing tags would stop it.
    QTest::newRow("deep nesting, not closed")
        << QStringLiteral("<score-partwise>") + QStringLiteral("<a>").repeated(300) << QStringLiteral("nested more than 256 levels deep");
    // Just past the size limits, refused before any model is built: 2 × 24 001 measures,
    // 120 001 notes, 201 marks of directions in one measure, and 950 001 elements with an
    // attribute each.
    const QString part = QStringLiteral("<part id=\"P\">") + QStringLiteral("<measure/>").repeated(24001)
        + QStringLiteral("</part>");
    // Neither part reaches the limit alone; only the sum over the parts, 48002, does.
    QTest::newRow("measures past the limit")
        << QStringLiteral("<score-partwise>") + part + part + QStringLiteral("</score-partwise>")
        << QStringLiteral("has more than 48000 measures across all its parts, more than a score may have to be opened");
    const auto oneMeasure = [](const QString &content) {
        return QStringLiteral("<score-partwise><part id=\"P\"><measure>") + content
            + QStringLiteral("</measure></part></score-partwise>");
    };
    // One note past the limit, and all of them in one measure, so the limit on measures cannot be
    // what stops it.
    QTest::newRow("notes past the limit") << oneMeasure(QStringLiteral("<note/>").repeated(120001))
                                          << QStringLiteral("has more than 120000 notes, more than a score may have to be opened");
    const QString directionsPast = QStringLiteral("more than 200 directions (words, dynamics marks, wedges and the like, "
                                                  "each mark counted once), more than a measure may have");
    // One direction-type with one mark each, so directions and marks both number 201.
    QTest::newRow("words past the limit in one measure")
        << oneMeasure(QStringLiteral("<direction><direction-type><words>w</words></direction-type></direction>")
                          .repeated(201))
        << directionsPast;
    // Each dynamics mark is one, the element holding them none.
    QTest::newRow("dynamics past the limit in one measure")
        << oneMeasure(QStringLiteral("<direction><direction-type><dynamics>") + QStringLiteral("<p/>").repeated(201)
                      + QStringLiteral("</dynamics></direction-type></direction>"))
        << directionsPast;
    // The elements are neither measures, notes nor directions, so the other limits let them pass
    // and only the estimate of memory can refuse them.
    QTest::newRow("elements past what opening may take")
        << oneMeasure(QStringLiteral("<x a=\"1\"/>").repeated(950001)) << QStringLiteral("more than about 2 GB of memory");
}

void TestReadDocument::refusesNonScore()
{
    QFETCH(QString, text);
    QFETCH(QString, messagePart);
    ScriptedPrompter prompter;
    // A second score that is read once and then left alone; the end of the test checks that the
    // failed read did not reach it.
    Score other(QStringLiteral("5.0.0"), 1, false);
    other.setXml(QString(), wrap(QLatin1String(twoParts)));
    other.parseScoreXml(false, false);

    Score score(QStringLiteral("5.0.0"), 0, false);
    // A good read comes first, so that there is a model the failed read could damage.
    score.setXml(QString(), wrap(QLatin1String(twoParts)));
    score.parseScoreXml(false, false);
    // The lists hold pointers, so the comparisons below ask for the very same objects, not for
    // equal ones built anew.
    const QList<Part *> parts = score.parts;
    const QList<Measure *> measures = score.measures;
    // Copying a QDomDocument copies a reference, so this still names the same tree after the read.
    const QDomDocument document = score.domDocument;

    score.setXml(QString(), text);
    // A failed read returns an empty name, and so can a good one whose encoding names no software;
    // readFailed() tells the two apart.
    QCOMPARE(score.parseScoreXml(false, false), QString());
    QVERIFY(score.readFailed());
    QVERIFY2(score.readError.contains(messagePart, Qt::CaseInsensitive), qPrintable(score.readError));
    QCOMPARE(score.parts, parts);
    QCOMPARE(score.measures, measures);
    QCOMPARE(score.numParts, 2);
    QCOMPARE(score.domDocument, document);
    // The elements kept for the parts must still belong to the kept document, or a later change
    // would go into a tree that is not saved.
    QCOMPARE(score.partElements.first().ownerDocument(), document);

    // A copy is made in the document, which no read has given a score.
    Score never(QStringLiteral("5.0.0"), 0, false);
    // Only setXml has run, so the score has text but no document. Duplicating has to fail and
    // return nothing, without reading the text by itself.
    never.setXml(QString(), text);
    QCOMPARE(never.duplicateScoreXmlPart(0), QString());
    QVERIFY(never.readFailed());

    // A later good read clears the failure; the other score was never touched.
    score.setXml(QString(), wrap(QLatin1String(twoParts)));
    score.parseScoreXml(false, false);
    QVERIFY(!score.readFailed());
    QCOMPARE(other.numParts, 2);
    QVERIFY(!other.readFailed());
    // The reader itself shows nothing; its callers do.
    QVERIFY(prompter.asked.isEmpty());
}

// As many marks of directions as one measure may hold are read, in every measure: the limit
// is a measure's, not the score's.
void TestReadDocument::readsDirectionsAtTheLimit()
{
    // Exactly 200 marks, the highest number allowed; the rows of refusesNonScore with 201 are the
    // other side of this limit.
    const QString words = QStringLiteral("<direction><direction-type><words>w</words></direction-type></direction>")
                              .repeated(200);
    const QString note = QStringLiteral("<note><rest/><duration>4</duration><voice>1</voice></note>");
    QString text = QStringLiteral("<score-partwise><part-list><score-part id=\"P1\"><part-name>A</part-name>"
                                  "</score-part></part-list><part id=\"P1\">");
    // Three measures give 600 marks in all, which a count that runs on from measure to measure
    // would refuse at the second one.
    for (int m = 1; m <= 3; ++m)
        text += QStringLiteral("<measure number=\"%1\">").arg(m) + words + note + QStringLiteral("</measure>");
    text += QStringLiteral("</part></score-partwise>");
    Score score(QStringLiteral("5.0.0"), 0, false);
    score.setXml(QString(), text);
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));
    QCOMPARE(score.numMeasures, 3);
    // The whole number must arrive in the model: a read that passed but cut the list short would
    // fail here.
    for (int m = 0; m < 3; ++m)
        QCOMPARE(score.measures[m]->voice(0, 0)->directions.size(), 200);
}

void TestReadDocument::rereadFreesPreviousModel()
{
    Score score(QStringLiteral("5.0.0"), 0, false);
    score.setXml(QStringLiteral("read-document.xml"), readTextFile(testDataPath(QStringLiteral("read-document.xml"))));
    score.parseScoreXml(false, false);
    // A QPointer becomes null when its object is destroyed, so it can show after the next read
    // whether the old model was freed.
    const QPointer<Part> oldPart = score.parts.first();
    const QPointer<Credit> oldCredit = score.credits.first();

    // No part list at all: nothing of the previous part count may survive.
    score.setXml(QString(), wrap(QLatin1String("<part id=\"P1\"><measure number=\"1\"/></part>")));
    score.parseScoreXml(false, false);
    QVERIFY(!score.readFailed());
    QVERIFY(oldPart.isNull());
    QVERIFY(oldCredit.isNull());
    // The number of parts comes from the part list, which is missing here, and not from the part
    // bodies. One body is still found, and the log reports the difference.
    QCOMPARE(score.numParts, 0);
    QVERIFY(score.parts.isEmpty());
    QVERIFY(score.credits.isEmpty());
    QVERIFY(score.partListElement.isNull());
    QCOMPARE(score.partElements.size(), 1);
    QVERIFY(score.logText.contains(QStringLiteral("declares 0 parts, the document holds 1")));

    // An empty part list also gives no parts, but its element exists; that is the difference from
    // the case above, where it is null.
    score.setXml(QString(), wrap(QLatin1String("<part-list/>")));
    score.parseScoreXml(false, false);
    QCOMPARE(score.numParts, 0);
    QVERIFY(!score.partListElement.isNull());
    QVERIFY(score.measures.isEmpty());
}

void TestReadDocument::readsNestingUpToTheBound()
{
    // The root and 255 levels below it: as deep as a document may go.
    const int levels = 255;
    // The root is level 1, so 255 nested elements reach level 256, the last one allowed.
    Score score(QStringLiteral("5.0.0"), 0, false);
    score.setXml(QString(), wrap(QLatin1String(twoParts) + QStringLiteral("<a>").repeated(levels)
                                 + QStringLiteral("</a>").repeated(levels)));
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));
    QCOMPARE(score.numParts, 2);
}

void TestReadDocument::decodesDeclaredEncoding_data()
{
    // The rows hold raw bytes rather than text, since the decoding is what is tested; logPart is
    // empty where the read must log nothing.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("logPart");
    // The accented letters are one byte each in Latin-1 and two in UTF-8, so decoding with the
    // wrong one of the two changes the title or fails.
    const QString title = QStringLiteral("Chidori no Kyoku \u00e9t\u00e9");
    const QString body = QStringLiteral("<score-partwise><work><work-title>%1</work-title></work>"
                                        "<part-list/></score-partwise>");
    const QString text = body.arg(title);
    QTest::newRow("utf-8 declared") << (QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + text.toUtf8())
                                    << title << QString();
    QTest::newRow("no declaration") << text.toUtf8() << title << QString();
    QTest::newRow("latin-1 declared")
        << (QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + text.toLatin1()) << title << QString();
    // The encoder writes the mark because of this flag; the big-endian one below has no flag, so
    // there the reader must find the byte order from the text itself.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QTest::newRow("utf-16 with byte-order mark")
        << QByteArray(utf16.encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + text)) << title
        << QString();
    QStringEncoder utf16be(QStringConverter::Utf16BE);
    QTest::newRow("utf-16 without byte-order mark")
        << QByteArray(utf16be.encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + text))
        << title << QString();
    // Some exporters write this: the declaration says UTF-16, the bytes are UTF-8.
    QTest::newRow("utf-16 declared, 8-bit bytes")
        << (QByteArray("<?xml version='1.0' encoding='UTF-16'?>") + text.toUtf8()) << title
        << QStringLiteral("declares the encoding UTF-16, but its bytes are 8-bit text; it is read as UTF-8");
    const QString japanese = QStringLiteral("\u5343\u9ce5\u306e\u66f2");
    // QStringConverter has no enum value for this encoding, so it is asked for by name.
    QStringEncoder shiftJis("Shift_JIS");
    QTest::newRow("shift_jis declared")
        << QByteArray(shiftJis.encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>")
                                      + body.arg(japanese)))
        << japanese << QString();
}

void TestReadDocument::decodesDeclaredEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);
    QFETCH(QString, logPart);
    Score score(QStringLiteral("5.0.0"), 0, false);
    // Decoding is a step of its own that puts the text into the score; only the read after it
    // builds the document.
    QVERIFY2(takeFileBytes(score, bytes), qPrintable(score.readError));
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));
    // The first child is the work element, and text() collects the text of the title below it.
    QCOMPARE(score.domDocument.documentElement().firstChildElement().text(), title);
    // An exact comparison with the empty string, so a needless warning about a correct declaration
    // fails too.
    if (logPart.isEmpty())
        QCOMPARE(score.logText, QString());
    else
        QVERIFY2(score.logText.contains(logPart), qPrintable(score.logText));
}

void TestReadDocument::refusesUndecodableBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("messagePart");
    // In UTF-8 the byte e9 opens a sequence of three bytes, and the letter t cannot continue it,
    // so these bytes are not valid UTF-8 although they are fine as Latin-1.
    const QByteArray body = "<score-partwise><work><work-title>Rokudan \xe9t\xe9</work-title></work>"
                            "<part-list/></score-partwise>";
    QTest::newRow("latin-1 bytes declared utf-8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body) << QStringLiteral("not valid UTF-8 text");
    // Without a declaration the message has to say that UTF-8 was assumed, since the file itself
    // names no encoding.
    QTest::newRow("latin-1 bytes, no declaration") << body << QStringLiteral("UTF-8 is assumed");
    // The bytes are not UTF-16, and the fallback to UTF-8 that helps in the accepting test fails
    // here as well; the message names both.
    QTest::newRow("latin-1 bytes declared utf-16")
        << QByteArray("<?xml version='1.0' encoding='UTF-16'?>" + body)
        << QStringLiteral("declares the encoding UTF-16, but its bytes are 8-bit text that is not valid UTF-8");
    // An unknown name is refused and not replaced by a guess.
    QTest::newRow("unknown encoding declared")
        << QByteArray("<?xml version='1.0' encoding='x-kolvarine-9'?>" + body)
        << QStringLiteral("declares the encoding x-kolvarine-9, which this program cannot decode");
    // The length is given because the text contains zero bytes. Eleven bytes are the byte-order
    // mark, four whole characters and one half, so the last character cannot be completed.
    QTest::newRow("utf-16 cut in a character")
        << QByteArray("\xff\xfe<\0a\0/\0>\0\n", 11) << QStringLiteral("not valid UTF-16");
}

void TestReadDocument::refusesUndecodableBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, messagePart);
    Score score(QStringLiteral("5.0.0"), 0, false);
    // Gives the score a model first, so the end of the test can show that refused bytes leave it
    // in place.
    score.setXml(QStringLiteral("kept.musicxml"), wrap(QLatin1String(twoParts)));
    score.parseScoreXml(false, false);

    QVERIFY(!takeFileBytes(score, bytes));
    QVERIFY2(score.readError.contains(messagePart), qPrintable(score.readError));
    // No partly decoded text may be left behind, where a later read would take it for a document.
    QVERIFY(score.fileText.isEmpty());
    QCOMPARE(score.numParts, 2);
}

QTEST_MAIN(TestReadDocument)
#include "tst_readdocument.moc"
