/*
 * Checks how Score writes its model back into the XML document it was read from. The usual path is
 * to read a fixture, change model objects, call updateSaveXml with an export mode, parse the
 * returned text afresh and compare elements by position; several tests then read the result into a
 * second Score and compare models. A save changes score->domDocument as well as returning text, so
 * a later save or reread in the same test starts from what the earlier one left. Model records and
 * XML elements pair by counting, so an index is valid only as long as the fixture keeps its order.
 */
#include "io/scorefile.h"
#include "io/xmlwrite.h"
#include "model/credit.h"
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
#include "model/upbow.h"
#include "model/voice.h"
#include "modeldigest.h"
#include "score.h"
#include "testsupport.h"

#include <QTest>

#include <memory>

namespace {

// Given to the Scores built here and expected back as the program version in a saved file.
// documentFrame spells the same number out in its attribute list, so the two have to change
// together.
const QString version = QStringLiteral("5.0.8");

// fileText has to be set before parseScoreXml, which gets no text as an argument. A failed read is
// not reported here: the Score comes back either way, and a caller who cares has to ask
// readFailed, as documentFrame does.
std::unique_ptr<Score> readScore(const QString &text)
{
    auto score = std::make_unique<Score>(version, 0, false);
    score->fileText = text;
    score->parseScoreXml(false, false);
    return score;
}

std::unique_ptr<Score> readFixture()
{
    return readScore(readTextFile(testDataPath(QStringLiteral("write-score.xml"))));
}

// Works on the written text rather than on the live document, so a check sees what a reader of the
// file would see. Text that does not parse gives a null element, on which further lookups also
// give null. The element holds its own reference, so its subtree stays usable after the local
// document is destroyed.
QDomElement parseRoot(const QString &text)
{
    QDomDocument document;
    document.setContent(text);
    return document.documentElement();
}

// Lists direct child elements in document order; text nodes and deeper levels are left out.
// Comparing the whole list therefore checks order, missing names and surplus names in one step.
QStringList childNames(const QDomElement &element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names.append(child.tagName());
    return names;
}

// Counts from zero among siblings of the same tag, whatever stands between them. An n past the end
// gives a null element, because the loop stops as soon as the siblings run out.
QDomElement nth(const QDomElement &parent, const QString &tag, int n = 0)
{
    QDomElement child = parent.firstChildElement(tag);
    for (int i = 0; i < n && !child.isNull(); ++i)
        child = child.nextSiblingElement(tag);
    return child;
}

// Takes the part first and the measure second, the reverse of voiceOf and noteOf. Both are
// positions in the document, not the number or id attributes.
QDomElement measureAt(const QDomElement &root, int part, int measure)
{
    return nth(nth(root, QStringLiteral("part"), part), QStringLiteral("measure"), measure);
}

// The note index counts note elements through the whole measure, across voices, while noteOf
// counts inside one voice. The two agree for the first voice as long as its notes come first in
// the measure.
QDomElement noteAt(const QDomElement &root, int part, int measure, int note)
{
    return nth(measureAt(root, part, measure), QStringLiteral("note"), note);
}

// Takes the measure before the part. Nothing is checked, so all three indexes must exist, and the
// voice slot must be filled: slots can be null, as the loop in countsAsTheReaderDoes allows for.
Voice *voiceOf(Score *score, int measure, int part, int voice)
{
    return score->measures[measure]->meParts[part]->voices[voice];
}

// Gives the model's own object, so a change made through it is what the next save writes. It must
// not be used after its Score is gone.
Note *noteOf(Score *score, int measure, int part, int voice, int note)
{
    return voiceOf(score, measure, part, voice)->notes[note];
}

// Attributes of an element as name=value, sorted: attribute order is the serialiser's.
QStringList attributesOf(const QDomElement &element)
{
    // A null element has no attributes and gives an empty list, so a missing element fails a
    // comparison instead of crashing. Sorting puts bottom=15 before left=15 for a margin, in
    // whatever order the text had them.
    QStringList list;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        list.append(attributes.item(i).nodeName() + QLatin1Char('=') + attributes.item(i).nodeValue());
    list.sort();
    return list;
}

// The index counts score-part elements only, so part-group elements between them do not shift it.
// The result is null both when the score-part does not exist and when it has no settings, and
// partListElement relies on the second case.
QDomElement partSettings(const QDomElement &root, int scorePart)
{
    return nth(root.firstChildElement(QStringLiteral("part-list")), QStringLiteral("score-part"), scorePart)
        .firstChildElement(QStringLiteral("vorne-part"));
}

} // namespace

// Qt Test runs the private slots by name and feeds a test once for each row of the slot with the
// same name plus _data. No Score is kept as a member, so the tests share no state and can run
// alone or in another order.
class TestScoreWrite : public QObject
{
    Q_OBJECT
private slots:
    void numberForms_data();
    void numberForms();
    void documentFrame();
    void lyricFontOfNoteNameExportsNeverCreated();
    void creditElementsByMode_data();
    void creditElementsByMode();
    void creditTextsTakeCreditsInOrder();
    void deleteElementsRemovesAtAnyDepth();
    void pageElement();
    void styleElement();
    void settingsIntoAnotherDocument();
    void partListElement();
    void partSettingsReadBack();
    void pitches();
    void fingeringsByMode_data();
    void fingeringsByMode();
    void fingeringsMovedAndRemoved();
    void newNotationsBeforeLyrics();
    void measureMarksInFirstPartOnly();
    void endingOffsets();
    void notationRecordsPairWithCountedElements();
    void slurEndShiftsKept_data();
    void slurEndShiftsKept();
    void deletedLyricKeepsOthersPaired();
    void directionsCountedChildren();
    void directionExtensionOrder();
    void noteExtensions();
    void mode4SetsStaffLyricFont();
    void strayPartAndCreditAreLogged();
    void documentWithoutScoreIsUnchanged();
    void countsAsTheReaderDoes();
    void olderFileSavedAgain();
    void blankTextsKept();
    void directionSidesKept();
};

// Precision counts significant digits, not decimals. The rows fix where the plain form changes to
// the exponent form, which the expected texts of the page, style and part settings depend on.
void TestScoreWrite::numberForms_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("text");
    // The exponent 3 is not below the precision 3, so the exponent form is used: 1234 becomes
    // 1.23e+03.
    QTest::newRow("large") << 1234.0 << 3 << "1.23e+03";
    QTest::newRow("rounds up") << 1234.5 << 3 << "1.23e+03";
    // The exponent is -4, the smallest that still gets the plain form. The next row has -5 and
    // changes to 1.23e-05.
    QTest::newRow("small") << 0.0001234 << 3 << "0.000123";
    QTest::newRow("tiny") << 0.00001234 << 3 << "1.23e-05";
    QTest::newRow("two decimals dropped") << 16.14 << 3 << "16.1";
    // With six digits the 7 after 0.123456 rounds the last one up, giving 0.123457. The settings
    // written with more precision use this form.
    QTest::newRow("six digits") << 0.123456789 << 6 << "0.123457";
    // Trailing zeros and the decimal point are dropped, so a whole number is written as 1 and not
    // as 1.00.
    QTest::newRow("whole") << 1.0 << 3 << "1";
    QTest::newRow("negative") << -0.35 << 3 << "-0.35";
    QTest::newRow("1.2345") << 1.2345 << 3 << "1.23";
    // Rounding comes before the choice of form: 999.5 at three digits becomes 1000, whose exponent
    // is 3, so the text is 1e+03 and not 1000.
    QTest::newRow("999.5") << 999.5 << 3 << "1e+03";
}

void TestScoreWrite::numberForms()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(QString, text);
    QCOMPARE(XmlWrite::decimal(value, precision), text);
}

void TestScoreWrite::documentFrame()
{
    auto score = readFixture();
    // Guards the shared fixture: if it could not be read, the checks below and in the other tests
    // would fail for reasons unrelated to writing.
    QVERIFY(!score->readFailed());
    score->updateSaveXml(ExportOwn);
    // A save dates the score, and its text carries that date.
    stampLastUpdate(*score);
    // This save runs on a document that already holds the elements of the first one. The counts of
    // 1 below thus also show that a save replaces its own elements instead of adding another set.
    const QString text = score->updateSaveXml(ExportOwn);
    const QDomElement root = parseRoot(text);
    const QStringList names = childNames(root);
    // The property element leads and the page and style elements close the root, in that order;
    // the children read from the file lie between them.
    QCOMPARE(names.first(), QStringLiteral("vorne-property"));
    QCOMPARE(names.mid(names.size() - 2), QStringList({"vorne-page", "vorne-style"}));
    QCOMPARE(names.count(QStringLiteral("vorne-property")), 1);
    QCOMPARE(names.count(QStringLiteral("vorne-page")), 1);
    QCOMPARE(names.count(QStringLiteral("vorne-style")), 1);
    // The stale page element of the file is gone and the other children keep their order.
    QCOMPARE(names.mid(1, names.size() - 3),
             QStringList({"work", "identification", "defaults", "credit", "credit", "part-list", "part", "part"}));

    const QDomElement property = root.firstChildElement(QStringLiteral("vorne-property"));
    QCOMPARE(childNames(property), QStringList({"creation-program", "last-update-date-time"}));
    QCOMPARE(attributesOf(property.firstChildElement()), QStringList({"name=Kolvarine", "version=5.0.8"}));
    const QString stamp = property.firstChildElement(QStringLiteral("last-update-date-time")).text();
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d - \\d\\d:\\d\\d:\\d\\d$")).match(stamp).hasMatch());
    // The stamp in the text and the one in the model must be the same string. The date alone is
    // its first ten characters, the length of yyyy/mm/dd.
    QCOMPARE(score->lastUpdateDateTime, stamp);
    QCOMPARE(score->lastUpdateDate, stamp.left(10));
    QVERIFY(text.startsWith(QStringLiteral("<?xml")));
    QVERIFY(text.contains(QStringLiteral("<!DOCTYPE score-partwise")));
}

// The two note name exports overwrite the family and size of lyric-font and leave its style alone,
// the size coming from the style's staffNoteFontSize. The clean and own modes leave the whole
// element as read.
void TestScoreWrite::lyricFontOfNoteNameExportsNeverCreated()
{
    auto score = readFixture();
    // Differs from the 10 in the file, so a font that was wrongly rewritten would show.
    score->style->staffNoteFontSize = 11;
    // The file's own font stays in the saves and exports that write no note names as lyrics.
    for (const ExportMusicXMLMode mode : {ExportClean, ExportOwn}) {
        const QDomElement font = parseRoot(score->updateSaveXml(mode))
                                     .firstChildElement(QStringLiteral("defaults"))
                                     .firstChildElement(QStringLiteral("lyric-font"));
        QCOMPARE(attributesOf(font), QStringList({"font-family=Serif", "font-size=10", "font-style=italic"}));
    }
    for (const ExportMusicXMLMode mode : {ExportNoteNameLyrics, ExportNoteNameToOwnLyrics}) {
        // Each mode gets a newly read score, so a font rewritten under one mode cannot pass for
        // the result of the other.
        auto fresh = readFixture();
        fresh->style->staffNoteFontSize = 11;
        const QDomElement font = parseRoot(fresh->updateSaveXml(mode))
                                     .firstChildElement(QStringLiteral("defaults"))
                                     .firstChildElement(QStringLiteral("lyric-font"));
        QCOMPARE(attributesOf(font),
                 QStringList({"font-family=KolvarineStaff", "font-size=11", "font-style=italic"}));
    }
    // The defaults element here has a word-font but no lyric-font, and an own save must not add
    // one.
    auto bare = readScore(QStringLiteral("<score-partwise><defaults><word-font font-family=\"A\"/></defaults>"
                                         "<part-list/></score-partwise>"));
    const QDomElement defaults = parseRoot(bare->updateSaveXml(ExportOwn)).firstChildElement(QStringLiteral("defaults"));
    QCOMPARE(childNames(defaults), QStringList({"word-font"}));
}

// The expected list holds the added elements in writing order. An own save writes position,
// rotation and font; the export to own lyrics keeps just the font, and the other two modes write
// nothing.
void TestScoreWrite::creditElementsByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("clean export") << int(ExportClean) << QStringList();
    QTest::newRow("own") << int(ExportOwn) << QStringList({"vorne-offset", "vorne-rotation", "vorne-font"});
    QTest::newRow("lyrics export") << int(ExportNoteNameLyrics) << QStringList();
    QTest::newRow("own lyrics") << int(ExportNoteNameToOwnLyrics) << QStringList({"vorne-font"});
}

void TestScoreWrite::creditElementsByMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, added);
    auto score = readFixture();
    // Credits are numbered by their text, so credit 1 is the second credit-words inside the first
    // credit element, the one looked up below. All three properties are set, which gives every
    // mode something to write or leave out.
    Credit *credit = score->credits[1];
    credit->setOffsetRatio(0.5, -1.25);
    credit->rotation = RotationVertical;
    credit->ownFont = true;
    credit->font = QFont(QStringLiteral("DejaVu Serif"), 15);
    const QDomElement root = parseRoot(score->updateSaveXml(ExportMusicXMLMode(mode)));
    const QDomElement words = nth(root.firstChildElement(QStringLiteral("credit")), QStringLiteral("credit-words"), 1);
    QCOMPARE(childNames(words), added);
    // Reads the first child node, not text(), because text() also gathers the text of child
    // elements and would add the font string to Subtitle. It also shows that the extensions follow
    // the text.
    QCOMPARE(words.firstChild().nodeValue(), QStringLiteral("Subtitle"));
    if (mode == ExportOwn) {
        QCOMPARE(attributesOf(words.firstChildElement(QStringLiteral("vorne-offset"))), QStringList({"x=0.5", "y=-1.25"}));
        QCOMPARE(attributesOf(words.firstChildElement(QStringLiteral("vorne-rotation"))), QStringList({"rotation=vertical"}));
        QCOMPARE(words.firstChildElement(QStringLiteral("vorne-font")).text(), credit->font.toString());
    }
}

void TestScoreWrite::creditTextsTakeCreditsInOrder()
{
    auto score = readFixture();
    // The fixture has two credit elements but four texts, so the numbering has to run on from one
    // element into the next.
    QCOMPARE(score->credits.size(), 4);
    // The offset serves as a label: credit i gets x = i, and a record written to the wrong text
    // would show the wrong number beside it.
    for (int i = 0; i < 4; ++i)
        score->credits[i]->setOffsetRatio(i, 0);
    const QDomElement root = parseRoot(score->updateSaveXml(ExportOwn));
    QStringList seen;
    for (QDomElement credit = root.firstChildElement(QStringLiteral("credit")); !credit.isNull();
         credit = credit.nextSiblingElement(QStringLiteral("credit"))) {
        // Joins each text with the x found under it, so Composer:2 means that the third record
        // landed on the third text.
        for (QDomElement words = credit.firstChildElement(); !words.isNull(); words = words.nextSiblingElement())
            seen.append(words.firstChild().nodeValue() + QLatin1Char(':')
                        + words.firstChildElement(QStringLiteral("vorne-offset")).attribute(QStringLiteral("x")));
    }
    QCOMPARE(seen, QStringList({"Title:0", "Subtitle:1", "Composer:2", "Lyricist:3"}));

    // Reads from domDocument rather than from the returned text, which also checks that the save
    // left its elements in the score's own document.
    auto reread = readScore(score->domDocument.toString(1));
    QCOMPARE(reread->credits[3]->offsetRatioX, 3.0);
}

// Removal has to reach below the direct children and must match the tag name exactly.
void TestScoreWrite::deleteElementsRemovesAtAnyDepth()
{
    auto score = readFixture();
    QDomElement root = score->domDocument.documentElement();
    QDomElement measure = measureAt(root, 1, 1);
    QDomElement inner = score->domDocument.createElement(QStringLiteral("print"));
    // Hides a second print inside the note, next to the one the measure already has as a direct
    // child. A removal that looked at one level would leave it.
    measure.firstChildElement(QStringLiteral("note")).appendChild(inner);
    QDomNode node = measure;
    score->deleteElements(node, QStringLiteral("print"));
    // QDom handles share their node, so the removal done through node is visible through measure.
    QCOMPARE(childNames(measure), QStringList({"note"}));
    QCOMPARE(childNames(measure.firstChildElement()), QStringList({"rest", "duration", "voice"}));
    QDomNode rootNode = root;
    // Upper case on purpose: names are matched with their case, so asking for Note from the root
    // leaves the note elements in place.
    score->deleteElements(rootNode, QStringLiteral("Note"));
    QVERIFY(!measure.firstChildElement(QStringLiteral("note")).isNull());
}

void TestScoreWrite::pageElement()
{
    auto score = readFixture();
    Page *page = score->page;
    // An empty text is the edge case here: the element must still be written, and the total of 35
    // includes it.
    page->pageText.clear();
    page->paperCustom = QSizeF(200, 200);
    page->marginTop = 15;
    page->marginLeft = 15;
    page->marginBottom = 15;
    page->marginRight = 10;
    page->measureScale = 1.0;
    page->gridOutlineWidth = 25;
    page->lineWidthScale = 2.25;
    // Has four digits, one more than is written, so the text is 16.1. The 2.25 above has three and
    // is kept whole.
    page->headerAreaWidth = 16.14;
    page->measureDisplayBarline = false;
    const QDomElement element = parseRoot(score->updateSaveXml(ExportOwn)).firstChildElement(QStringLiteral("vorne-page"));
    const QStringList names = childNames(element);
    // A page setting added to or taken from the writer changes this number and the one in
    // settingsIntoAnotherDocument. The positions of the first, last and margin elements fix the
    // order without listing all the names.
    QCOMPARE(names.size(), 35);
    QCOMPARE(names.first(), QStringLiteral("paper-size"));
    QCOMPARE(names.last(), QStringLiteral("header-area-size"));
    QCOMPARE(names.indexOf(QStringLiteral("margin")), 14);
    // Although this value is a member of Page, it is written in the style element, where
    // styleElement looks for it.
    QVERIFY(!names.contains(QStringLiteral("measure-display-barline")));
    QCOMPARE(attributesOf(element.firstChildElement(QStringLiteral("paper-custom"))), QStringList({"x=200", "y=200"}));
    QCOMPARE(attributesOf(element.firstChildElement(QStringLiteral("margin"))),
             QStringList({"bottom=15", "left=15", "right=10", "top=15"}));
    QCOMPARE(element.firstChildElement(QStringLiteral("page-text")).text(), QString());
    QCOMPARE(element.firstChildElement(QStringLiteral("measure-scale")).text(), QStringLiteral("1"));
    QCOMPARE(element.firstChildElement(QStringLiteral("grid-outline-width")).text(), QStringLiteral("25"));
    QCOMPARE(element.firstChildElement(QStringLiteral("line-width-scale")).text(), QStringLiteral("2.25"));
    QCOMPARE(element.firstChildElement(QStringLiteral("header-area-width")).text(), QStringLiteral("16.1"));
    QCOMPARE(element.firstChildElement(QStringLiteral("roll")).text(), QStringLiteral("false"));
    // QDom writes an element without children in the self-closed form, so separate start and end
    // tags mean that an empty text node was put in.
    QVERIFY(score->domDocument.toString(1).contains(QStringLiteral("<page-text></page-text>")));
    // Two of the exceptions keep their values in attributes and the third was emptied above. Any
    // other element without text would mean a setting written without its value.
    for (const QString &name : names)
        QVERIFY2(name == QLatin1String("paper-custom") || name == QLatin1String("margin")
                     || name == QLatin1String("page-text") || !element.firstChildElement(name).text().isEmpty(),
                 qPrintable(name));
}

void TestScoreWrite::styleElement()
{
    auto score = readFixture();
    Style *style = score->style;
    // Style numbers are written with different precisions. This one gets six digits and keeps
    // 1.23456, while the slur offset gets three and becomes -0.123.
    style->rehearsalMarkSize = 1.23456;
    style->slurOffset = -0.123456;
    style->staffNoteFontSize = 9;
    style->dynamicsScale = 1.5;
    style->setTextFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    score->page->measureDisplayBarline = false;
    const QDomElement element = parseRoot(score->updateSaveXml(ExportOwn)).firstChildElement(QStringLiteral("vorne-style"));
    const QStringList names = childNames(element);
    QCOMPARE(names.size(), 68);
    // The same tag is written twice, at positions 3 and 5, and both belong to the 68. Merging them
    // would change the count and shift every later element.
    QCOMPARE(names.count(QStringLiteral("dynamics-scale")), 2);
    QCOMPARE(names.indexOf(QStringLiteral("dynamics-scale")), 3);
    QCOMPARE(names.lastIndexOf(QStringLiteral("dynamics-scale")), 5);
    QCOMPARE(nth(element, QStringLiteral("dynamics-scale"), 1).text(), QStringLiteral("1.5"));
    // Adding 1 turns the zero-based index into a position counted from one: the element is the
    // 44th child.
    QCOMPARE(names.indexOf(QStringLiteral("barline_staff_notation_mode")) + 1, 44);
    QCOMPARE(names.last(), QStringLiteral("default-font"));
    QCOMPARE(element.firstChildElement(QStringLiteral("rehearsal-mark-size")).text(), QStringLiteral("1.23456"));
    QCOMPARE(element.firstChildElement(QStringLiteral("slur-offset")).text(), QStringLiteral("-0.123"));
    QCOMPARE(element.firstChildElement(QStringLiteral("staff-note-font-size")).text(), QStringLiteral("9"));
    // The value was set on the page but is saved here. The reread below must bring it back to the
    // page object.
    QCOMPARE(element.firstChildElement(QStringLiteral("measure-display-barline")).text(), QStringLiteral("false"));
    QCOMPARE(element.firstChildElement(QStringLiteral("text-font")).text(), style->textFont.toString());
    for (const QString &name : names)
        QVERIFY2(!element.firstChildElement(name).text().isEmpty(), qPrintable(name));

    // Six written digits are enough for 1.23456, so the value survives the round trip. A value
    // with more digits would come back shortened.
    auto reread = readScore(score->domDocument.toString(1));
    QCOMPARE(reread->style->textFont, style->textFont);
    QCOMPARE(reread->style->rehearsalMarkSize, 1.23456);
    QVERIFY(!reread->page->measureDisplayBarline);
}

// updatePage and updateStyle put their elements under the root they are given, even when it
// belongs to another document than the score's.
void TestScoreWrite::settingsIntoAnotherDocument()
{
    auto score = readFixture();
    QDomDocument env;
    QDomElement root = env.createElement(QStringLiteral("vorneltide-env"));
    env.appendChild(root);
    score->updatePage(score.get(), root);
    score->updateStyle(score.get(), root);
    const QDomElement saved = parseRoot(env.toString(1));
    QCOMPARE(childNames(saved), QStringList({"vorne-page", "vorne-style"}));
    QCOMPARE(childNames(saved.firstChildElement()).size(), 35);
    QCOMPARE(childNames(saved.lastChildElement()).size(), 68);
    // The score's own document must stay untouched. The style element is the one to ask for, since
    // the fixture brings a page element of its own.
    QVERIFY(score->domDocument.documentElement().firstChildElement(QStringLiteral("vorne-style")).isNull());
}

void TestScoreWrite::partListElement()
{
    auto score = readFixture();
    score->parts[0]->notationstyle = StaffNotation;
    // Outside the range of known styles. The writer answers with the text Undefined(Error) instead
    // of failing.
    score->parts[1]->notationstyle = NotationStyle(99);
    score->parts[0]->partName = QStringLiteral("Renamed");
    score->parts[0]->partabbre.clear();
    // The note font size is written with three digits and the note width with six, giving 12.3 and
    // 0.123457.
    score->parts[0]->noteFontSize = 12.345;
    score->parts[0]->noteWidth4 = 0.123456789;
    score->parts[0]->instKey = -2;
    const QDomElement root = parseRoot(score->updateSaveXml(ExportOwn));
    const QDomElement partList = root.firstChildElement(QStringLiteral("part-list"));
    // The part-group elements stay where they were and are passed over when parts are counted.
    QCOMPARE(childNames(partList), QStringList({"part-group", "score-part", "score-part", "part-group"}));
    const QDomElement first = partSettings(root, 0);
    // The first model part pairs with the first score-part in the list, whose id is P2. Position
    // decides, not the number in the id.
    QCOMPARE(first.parentNode().toElement().attribute(QStringLiteral("id")), QStringLiteral("P2"));
    QCOMPARE(childNames(first.parentNode().toElement()).last(), QStringLiteral("vorne-part"));
    const QStringList names = childNames(first);
    QCOMPARE(names.size(), 37);
    QCOMPARE(names.first(), QStringLiteral("part-name"));
    QCOMPARE(names.last(), QStringLiteral("note-width-32"));
    QCOMPARE(first.firstChildElement(QStringLiteral("notation-style")).text(), QStringLiteral("StaffNotation"));
    QCOMPARE(first.firstChildElement(QStringLiteral("part-name")).text(), QStringLiteral("Renamed"));
    // A changed name goes into the settings element alone; the standard part-name beside it keeps
    // what the file said.
    QCOMPARE(first.parentNode().firstChildElement(QStringLiteral("part-name")).text(), QStringLiteral("Shakuhachi"));
    QCOMPARE(first.firstChildElement(QStringLiteral("part-abbreviation")).text(), QString());
    QCOMPARE(first.firstChildElement(QStringLiteral("note-font-size")).text(), QStringLiteral("12.3"));
    QCOMPARE(first.firstChildElement(QStringLiteral("note-width-4")).text(), QStringLiteral("0.123457"));
    QCOMPARE(first.firstChildElement(QStringLiteral("instrument-key")).text(), QStringLiteral("-2"));
    QCOMPARE(partSettings(root, 1).firstChildElement(QStringLiteral("notation-style")).text(),
             QStringLiteral("Undefined(Error)"));

    // Called on its own, the writer adds a second element after one already there.
    QDomElement kept = score->domDocument.documentElement().firstChildElement(QStringLiteral("part-list"));
    // kept is a handle on the live document, so the call writes straight into it: one element from
    // the save above plus this one makes 2. Whoever calls the writer directly has to remove the
    // old element first to end up with one.
    score->updatePartList(score.get(), kept);
    QCOMPARE(childNames(kept.firstChildElement(QStringLiteral("score-part"))).count(QStringLiteral("vorne-part")), 2);

    // A score-part beyond the model's parts gets no settings.
    QDomElement list = score->domDocument.documentElement().firstChildElement(QStringLiteral("part-list"));
    // The model has two parts, so this third score-part has no partner. It must be passed over
    // without disturbing the settings of the second.
    QDomElement extra = score->domDocument.createElement(QStringLiteral("score-part"));
    list.appendChild(extra);
    const QDomElement again = parseRoot(score->updateSaveXml(ExportOwn));
    QVERIFY(!partSettings(again, 1).isNull());
    QVERIFY(partSettings(again, 2).isNull());
}

void TestScoreWrite::partSettingsReadBack()
{
    auto score = readFixture();
    Part *part = score->parts[1];
    // Another value outside the range. On reading back, the style falls to KinkoSimple, so an
    // unknown style does not survive a round trip.
    part->notationstyle = NotationStyle(-3);
    part->noteInterval = 1.23456;
    part->lyricsFont = QFont(QStringLiteral("DejaVu Sans Mono"), 13);
    part->staffNoteReverseOrder = true;
    auto reread = readScore(score->updateSaveXml(ExportOwn));
    QCOMPARE(reread->parts[1]->notationstyle, KinkoSimple);
    QCOMPARE(reread->parts[1]->noteInterval, 1.23456);
    QCOMPARE(reread->parts[1]->lyricsFont, part->lyricsFont);
    QVERIFY(reread->parts[1]->staffNoteReverseOrder);
    // The untouched first part must come back as it was, which shows that settings are not mixed
    // between parts.
    QCOMPARE(reread->parts[0]->partName, QStringLiteral("Shakuhachi"));
}

// A pitch is rewritten when the model differs from what was read and is otherwise left as the file
// had it, apart from an alter of 0.
void TestScoreWrite::pitches()
{
    auto score = readFixture();
    noteOf(score.get(), 0, 0, 0, 1)->alter = 0;
    Note *moved = noteOf(score.get(), 0, 0, 0, 0);
    moved->step = QStringLiteral("F");
    moved->alter = 1;
    moved->octave = 5;
    const QDomElement root = parseRoot(score->updateSaveXml(ExportOwn));
    const QDomElement first = noteAt(root, 0, 0, 0).firstChildElement(QStringLiteral("pitch"));
    QCOMPARE(childNames(first), QStringList({"step", "alter", "octave"}));
    // text() joins the children in order: step F, alter 1 and octave 5 give F15.
    QCOMPARE(first.text(), QStringLiteral("F15"));
    // The rewritten pitch takes the place of the old one at the front of the note; MusicXML fixes
    // the order of a note's children.
    QCOMPARE(childNames(noteAt(root, 0, 0, 0)).first(), QStringLiteral("pitch"));
    // An alter of 0 is left out, whatever the file held.
    QCOMPARE(childNames(noteAt(root, 0, 0, 1).firstChildElement(QStringLiteral("pitch"))),
             QStringList({"step", "octave"}));
    // A quarter tone stays while the pitch is unchanged.
    QCOMPARE(noteAt(root, 0, 0, 2).firstChildElement(QStringLiteral("pitch")).firstChildElement(QStringLiteral("alter")).text(),
             QStringLiteral("0.5"));
    // The fourth note is a rest, and a save must not give it a pitch.
    QVERIFY(noteAt(root, 0, 0, 3).firstChildElement(QStringLiteral("pitch")).isNull());

    // Changes the octave alone, yet the whole pitch is written again. The alter of 0.5 then comes
    // from the model and turns into 1.
    noteOf(score.get(), 0, 0, 0, 2)->octave = 5;
    // The alter element was left out by the save above, so going from 0 to -1 has to create it
    // again.
    noteOf(score.get(), 0, 0, 0, 1)->alter = -1;
    const QDomElement again = parseRoot(score->updateSaveXml(ExportOwn));
    // A changed pitch is written anew, the quarter tone by its nearest semitone.
    const QDomElement changed = noteAt(again, 0, 0, 2).firstChildElement(QStringLiteral("pitch"));
    QCOMPARE(childNames(changed), QStringList({"step", "alter", "octave"}));
    QCOMPARE(changed.firstChildElement(QStringLiteral("alter")).text(), QStringLiteral("1"));
    QCOMPARE(noteAt(again, 0, 0, 1).firstChildElement(QStringLiteral("pitch")).firstChildElement(QStringLiteral("alter")).text(),
             QStringLiteral("-1"));
}

// The third text, .noPrev, comes from the note's directive, which is written as a fingering too,
// but only in the two modes that keep the program's own data.
void TestScoreWrite::fingeringsByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("fingerings");
    // Fingerings read from separate elements stay separate.
    QTest::newRow("clean") << int(ExportClean) << QStringList({"1", "2"});
    QTest::newRow("own") << int(ExportOwn) << QStringList({"1", "2", ".noPrev"});
    QTest::newRow("lyrics export") << int(ExportNoteNameLyrics) << QStringList({"1", "2"});
    QTest::newRow("own lyrics") << int(ExportNoteNameToOwnLyrics) << QStringList({"1", "2", ".noPrev"});
}

void TestScoreWrite::fingeringsByMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, fingerings);
    auto score = readFixture();
    Note *note = noteOf(score.get(), 0, 0, 0, 0);
    // The note starts with two fingerings and one directive. The expected lists rest on these
    // counts.
    QCOMPARE(note->fingerings.size(), 2);
    QCOMPARE(note->directives.size(), 1);
    note->directives[0]->setOffsetRatio(1, 2);
    note->upBowObj->setOffsetRatio(3, 4);
    const QDomElement root = parseRoot(score->updateSaveXml(ExportMusicXMLMode(mode)));
    const QDomElement technical = noteAt(root, 0, 0, 0)
                                      .firstChildElement(QStringLiteral("notations"))
                                      .firstChildElement(QStringLiteral("technical"));
    // The technical element is rewritten behind whatever else the notations hold, so it is the
    // last child.
    QCOMPARE(technical.parentNode().lastChild().toElement().tagName(), QStringLiteral("technical"));
    QStringList texts;
    for (QDomElement f = technical.firstChildElement(QStringLiteral("fingering")); !f.isNull();
         f = f.nextSiblingElement(QStringLiteral("fingering")))
        texts.append(f.firstChild().nodeValue());
    QCOMPARE(texts, fingerings);
    const bool own = mode == ExportOwn || mode == ExportNoteNameToOwnLyrics;
    // In the own modes the last child is the directive, which has the offset. In the others it is
    // fingering 2, which has none, so one check covers both.
    QCOMPARE(technical.lastChildElement().firstChildElement(QStringLiteral("vorne-offset")).isNull(), !own);
    QCOMPARE(technical.firstChildElement(QStringLiteral("up-bow")).firstChildElement(QStringLiteral("vorne-offset")).isNull(), !own);
}

void TestScoreWrite::fingeringsMovedAndRemoved()
{
    auto score = readFixture();
    Note *note = noteOf(score.get(), 0, 0, 0, 0);
    note->directives[0]->deleted = true;
    // The list holds plain pointers, so the objects are deleted first and the list is emptied
    // right after; a save in between would walk over dangling pointers.
    qDeleteAll(note->fingerings);
    note->fingerings.clear();
    // A fingering on a note that had no notations gets a technical of its own.
    auto *added = new Fingering;
    added->text = QStringLiteral("3");
    noteOf(score.get(), 0, 0, 0, 1)->fingerings.append(added);
    // The fingering of a later notations element does not stay beside the rewritten one.
    QCOMPARE(noteOf(score.get(), 1, 0, 0, 0)->fingerings.size(), 1);

    const QDomElement root = parseRoot(score->updateSaveXml(ExportOwn));
    const QDomElement technical = noteAt(root, 0, 0, 0)
                                      .firstChildElement(QStringLiteral("notations"))
                                      .firstChildElement(QStringLiteral("technical"));
    // The up-bow is left, so the technical element stays even though its fingerings and directive
    // are gone.
    QCOMPARE(childNames(technical), QStringList({"up-bow"}));
    // The slur keeps its place and the new technical element is added behind it in the same
    // notations element.
    QCOMPARE(childNames(noteAt(root, 0, 0, 1).firstChildElement(QStringLiteral("notations"))),
             QStringList({"slur", "technical"}));
    QCOMPARE(noteAt(root, 0, 0, 1).elementsByTagName(QStringLiteral("fingering")).count(), 1);
    QCOMPARE(noteAt(root, 0, 1, 0).elementsByTagName(QStringLiteral("fingering")).count(), 1);
    // Together with the line above, this shows that the single fingering moved to the first
    // notations element and is not in the later one.
    QCOMPARE(nth(noteAt(root, 0, 1, 0), QStringLiteral("notations"), 0).elementsByTagName(QStringLiteral("fingering")).count(), 1);

    // Removing the fingering again leaves the note as it was.
    auto reread = readScore(score->domDocument.toString(1));
    Note *back = noteOf(reread.get(), 0, 0, 0, 1);
    QCOMPARE(back->fingerings.size(), 1);
    qDeleteAll(back->fingerings);
    back->fingerings.clear();
    const QDomElement cleared = parseRoot(reread->updateSaveXml(ExportOwn));
    // Nothing is left for the technical element here, so it disappears as a whole instead of
    // staying empty.
    QCOMPARE(childNames(noteAt(cleared, 0, 0, 1).firstChildElement(QStringLiteral("notations"))),
             QStringList({"slur"}));
    QCOMPARE(noteOf(reread.get(), 1, 0, 0, 0)->fingerings.size(), 1);
}

// The third note has a lyric but no notations. The new element has to go before the lyric, since
// MusicXML places notations ahead of lyrics in a note.
void TestScoreWrite::newNotationsBeforeLyrics()
{
    auto score = readFixture();
    auto *added = new Fingering;
    added->text = QStringLiteral("5");
    noteOf(score.get(), 0, 0, 0, 2)->fingerings.append(added);
    const QDomElement root = parseRoot(score->updateSaveXml(ExportClean));
    QCOMPARE(childNames(noteAt(root, 0, 0, 2)),
             QStringList({"pitch", "duration", "voice", "type", "notations", "lyric"}));
    // Nothing to write: a note without notations stays without.
    QCOMPARE(childNames(noteAt(root, 0, 0, 3)), QStringList({"rest", "duration", "voice", "type"}));
}

// Scale and page break belong to the measure that all parts share, so they are written once, at
// the end of that measure in the first part.
void TestScoreWrite::measureMarksInFirstPartOnly()
{
    auto score = readFixture();
    score->measures[1]->userScale = 0.5;
    score->measures[1]->userBreakType = BreakPageNonFit;
    const QDomElement root = parseRoot(score->updateSaveXml(ExportOwn));
    const QStringList first = childNames(measureAt(root, 0, 1));
    QCOMPARE(first.mid(first.size() - 2), QStringList({"vorne-userscale", "vorne-pagebreak-nonfit"}));
    QCOMPARE(measureAt(root, 0, 1).firstChildElement(QStringLiteral("vorne-userscale")).text(), QStringLiteral("0.5"));
    // The same measure in the second part has just the children it came with.
    QCOMPARE(childNames(measureAt(root, 1, 1)), QStringList({"print", "note"}));
    // A measure without a user scale or break gets no marker at all, rather than one holding a
    // default.
    QVERIFY(measureAt(root, 0, 0).firstChildElement(QStringLiteral("vorne-userscale")).isNull());
    QCOMPARE(childNames(measureAt(root, 0, 0)).filter(QStringLiteral("vorne-")), QStringList());

    auto reread = readScore(score->domDocument.toString(1));
    QCOMPARE(reread->measures[1]->userScale, 0.5);
    QCOMPARE(reread->measures[1]->userBreakType, BreakPageNonFit);
}

void TestScoreWrite::endingOffsets()
{
    auto score = readFixture();
    // An offset of 0,0 counts as set and is written. The ending in the next measure has no offset
    // set, and its element must stay empty.
    score->measures[0]->endingOffset = QPointF(0, 0);
    const QDomElement root = parseRoot(score->updateSaveXml(ExportOwn));
    // Unlike the measure marks, the ending offset is repeated in every part, because each part has
    // its own barline element.
    for (int part = 0; part < 2; ++part) {
        const QDomElement ending = measureAt(root, part, 0).firstChildElement(QStringLiteral("barline")).firstChildElement();
        QCOMPARE(attributesOf(ending.firstChildElement(QStringLiteral("vorne-offset"))), QStringList({"x=0", "y=0"}));
    }
    const QDomElement stop = measureAt(root, 0, 1).firstChildElement(QStringLiteral("barline")).firstChildElement();
    QVERIFY(!stop.hasChildNodes());
}

// Not every element under notations has a record in the model. The writer has to skip the same
// ones as the reader, or each later record would land one element too far.
void TestScoreWrite::notationRecordsPairWithCountedElements()
{
    auto score = readFixture();
    Note *note = noteOf(score.get(), 0, 0, 0, 0);
    // The note has four slurs, an accent and a fermata but three records: record 0 goes with the
    // fourth slur, 1 with the strong accent and 2 with the fermata.
    QCOMPARE(note->notations.size(), 3);
    note->notations[0]->setOffsetRatio(1, 1);
    note->notations[0]->slurShiftY1 = 0.5;
    note->notations[0]->visibility = VisibilityInvisible;
    note->notations[1]->setOffsetRatio(2, 2);
    note->notations[2]->setOffsetRatio(3, 3);
    // Visible is a setting of its own and is written, so it differs from the state of record 1,
    // which gets no visibility element.
    note->notations[2]->visibility = VisibilityVisible;
    Note *tremolo = noteOf(score.get(), 1, 0, 0, 0);
    QCOMPARE(tremolo->notations.size(), 2);
    tremolo->notations[0]->scale = 1.5;
    tremolo->notations[1]->setOffsetRatio(4, 4);

    const QDomElement root = parseRoot(score->updateSaveXml(ExportOwn));
    const QDomElement notations = noteAt(root, 0, 0, 0).firstChildElement(QStringLiteral("notations"));
    QStringList extended;
    for (QDomElement child = notations.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // The accent sits one level down inside articulations, so the extensions are looked for on
        // that inner element.
        const QDomElement holder = child.tagName() == QLatin1String("articulations") ? child.lastChildElement() : child;
        extended.append(holder.tagName() + QLatin1Char(':') + childNames(holder).join(QLatin1Char(',')));
    }
    QCOMPARE(extended, QStringList({"slur:", "slur:", "slur:", "slur:vorne-offset,vorne-slur-control,vorne-visibility",
                                    "strong-accent:vorne-offset", "fermata:vorne-offset,vorne-visibility",
                                    "technical:up-bow,fingering,fingering,fingering"}));
    // Both ends are written as soon as one is moved, the other as 0.
    QCOMPARE(attributesOf(nth(notations, QStringLiteral("slur"), 3).firstChildElement(QStringLiteral("vorne-slur-control"))),
             QStringList({"y1=0.5", "y2=0"}));
    const QDomElement tremoloElement = noteAt(root, 0, 1, 0).firstChildElement(QStringLiteral("notations"))
                                           .firstChildElement().firstChildElement();
    QCOMPARE(tremoloElement.firstChildElement(QStringLiteral("vorne-scale")).text(), QStringLiteral("1.5"));
    // The second notations element of the note carries the next record.
    const QDomElement accent = nth(noteAt(root, 0, 1, 0), QStringLiteral("notations"), 1).firstChildElement().firstChildElement();
    QCOMPARE(attributesOf(accent.firstChildElement(QStringLiteral("vorne-offset"))), QStringList({"x=4", "y=4"}));

    auto reread = readScore(score->domDocument.toString(1));
    const Note *back = noteOf(reread.get(), 0, 0, 0, 0);
    QCOMPARE(back->notations[0]->slurShiftY1, 0.5);
    QCOMPARE(back->notations[0]->visibility, VisibilityInvisible);
    QCOMPARE(back->notations[2]->offsetRatioX, 3.0);
    QCOMPARE(noteOf(reread.get(), 1, 0, 0, 0)->notations[0]->scale, 1.5);
    // The tremolo's number must still be read correctly now that its element also has a scale
    // child.
    QCOMPARE(noteOf(reread.get(), 1, 0, 0, 0)->tremoloUnit, 3);
}

// Four cases, each run on a fresh document and again on one that was already saved, make eight
// rows. An empty list means that no control element is expected.
void TestScoreWrite::slurEndShiftsKept_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<bool>("savedBefore");
    for (const bool savedBefore : {false, true}) {
        // A second save replaces the ends the first one wrote.
        const char *again = savedBefore ? ", saved again" : "";
        QTest::addRow("start moved%s", again) << 0.5 << 0.0 << QStringList {"y1=0.5", "y2=0"} << savedBefore;
        QTest::addRow("end moved%s", again) << 0.0 << -0.75 << QStringList {"y1=0", "y2=-0.75"} << savedBefore;
        QTest::addRow("both moved%s", again) << 1.25 << 2.5 << QStringList {"y1=1.25", "y2=2.5"} << savedBefore;
        QTest::addRow("none moved%s", again) << 0.0 << 0.0 << QStringList() << savedBefore;
    }
}

// A slur's hand-moved ends, either alone or both, are written and come back on reopening.
void TestScoreWrite::slurEndShiftsKept()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QStringList, written);
    QFETCH(bool, savedBefore);
    auto score = readFixture();
    Notation *slur = noteOf(score.get(), 0, 0, 0, 0)->notations[0];
    // Writes -2 and 3 first. In the row where nothing is moved, the later save therefore has to
    // take the old element away, not just leave out a new one.
    if (savedBefore) {
        slur->slurShiftY1 = -2.0;
        slur->slurShiftY2 = 3.0;
        score->updateSaveXml(ExportOwn);
    }
    slur->slurShiftY1 = start;
    slur->slurShiftY2 = end;
    const QDomElement root = parseRoot(score->updateSaveXml(ExportOwn));
    const QDomElement notations = noteAt(root, 0, 0, 0).firstChildElement(QStringLiteral("notations"));
    const QDomElement control = nth(notations, QStringLiteral("slur"), 3).firstChildElement(QStringLiteral("vorne-slur-control"));
    QCOMPARE(control.isNull() ? QStringList() : attributesOf(control), written);
    // Counts through the whole document, so an old control element left elsewhere would be found
    // as well.
    QCOMPARE(root.elementsByTagName(QStringLiteral("vorne-slur-control")).count(), written.isEmpty() ? 0 : 1);

    auto reread = readScore(score->domDocument.toString(1));
    const Notation *back = noteOf(reread.get(), 0, 0, 0, 0)->notations[0];
    QCOMPARE(back->slurShiftY1, start);
    QCOMPARE(back->slurShiftY2, end);
}

void TestScoreWrite::deletedLyricKeepsOthersPaired()
{
    auto score = readFixture();
    Note *note = noteOf(score.get(), 0, 0, 0, 0);
    QCOMPARE(note->lyrics.size(), 2);
    // The record stays in the list, merely marked as deleted, so lyric 1 keeps its index although
    // its element becomes the first one in the note.
    note->lyrics[0]->deleted = true;
    note->lyrics[1]->setOffsetRatio(0.25, 0.5);
    // The first save removes the lyric element. The second finds one element and two records, and
    // must still skip the deleted record and pair the remaining one.
    for (int save = 0; save < 2; ++save) {
        const QDomElement root = parseRoot(score->updateSaveXml(ExportOwn));
        const QDomElement lyric = noteAt(root, 0, 0, 0).firstChildElement(QStringLiteral("lyric"));
        // No second lyric follows. The number attribute stays 2, as the remaining element is not
        // renumbered.
        QCOMPARE(lyric.nextSiblingElement(QStringLiteral("lyric")), QDomElement());
        QCOMPARE(lyric.attribute(QStringLiteral("number")), QStringLiteral("2"));
        QCOMPARE(attributesOf(lyric.firstChildElement(QStringLiteral("vorne-offset"))), QStringList({"x=0.25", "y=0.5"}));
    }
    // The lyrics export leaves the lyric elements alone.
    auto fresh = readFixture();
    noteOf(fresh.get(), 0, 0, 0, 0)->lyrics[0]->deleted = true;
    QCOMPARE(noteAt(parseRoot(fresh->updateSaveXml(ExportNoteNameLyrics)), 0, 0, 0)
                 .elementsByTagName(QStringLiteral("lyric")).count(), 2);
    // The export that follows a save keeps the offset too, and the lyrics export writes none.
    const QDomElement exported = parseRoot(score->updateSaveXml(ExportClean));
    QCOMPARE(noteAt(exported, 0, 0, 0).elementsByTagName(QStringLiteral("lyric")).count(), 1);
    const QDomElement lyrics = parseRoot(score->updateSaveXml(ExportNoteNameLyrics));
    // The own saves above put an offset on this lyric, so the lyrics export has to remove it, not
    // merely refrain from writing one.
    QVERIFY(noteAt(lyrics, 0, 0, 0).firstChildElement(QStringLiteral("lyric")).firstChildElement(QStringLiteral("vorne-offset")).isNull());
}

// A direction element can stand for two records, one or none. Each record has to be written to the
// element it was read from.
void TestScoreWrite::directionsCountedChildren()
{
    auto score = readFixture();
    // A reference to the voice's own list; the changes below act on the records the save will use.
    QList<Direction *> &records = voiceOf(score.get(), 0, 0, 0)->directions;
    QCOMPARE(records.size(), 4);
    for (Direction *record : records)
        record->scale = 2;
    records[0]->setOffsetRatio(1, 0);
    records[2]->visibility = VisibilityInvisible;
    records[3]->scale = 1.234;
    voiceOf(score.get(), 1, 0, 1)->directions[0]->rotation = RotationHorizontal;

    QDomElement root = score->domDocument.documentElement();
    QDomElement first = measureAt(root, 0, 0).firstChildElement(QStringLiteral("direction"));
    // The last argument is the index of the first record for this direction, and the result is how
    // many it takes. The first direction takes 2, so the pedal starts at 0 + 2 = 2 and takes none.
    QCOMPARE(score->updateDirection(score.get(), first, 0, 0, 0, 0), 2);
    QDomElement pedal = first.nextSiblingElement(QStringLiteral("direction"));
    QCOMPARE(score->updateDirection(score.get(), pedal, 0, 0, 0, 2), 0);
    QDomElement wedges = pedal.nextSiblingElement(QStringLiteral("direction"));
    // The number of records is still 1 with 5 as the first index, where the calls above pass 0.
    QCOMPARE(score->updateDirection(score.get(), wedges, 5, 0, 0, 0), 1);

    // The direct calls have already written into this document, so the exact name lists below also
    // show that the save does not double their elements.
    const QDomElement saved = parseRoot(score->updateSaveXml(ExportOwn));
    const QDomElement one = measureAt(saved, 0, 0).firstChildElement(QStringLiteral("direction"));
    // Three levels down: direction-type, then the group element, then the mark itself. The
    // extensions belong to the mark.
    const QDomElement mark = one.firstChildElement().firstChildElement().firstChildElement();
    QCOMPARE(mark.tagName(), QStringLiteral("p"));
    QCOMPARE(childNames(mark), QStringList({"vorne-offset", "vorne-scale"}));
    const QDomElement words = nth(one, QStringLiteral("direction-type"), 1).firstChildElement();
    QCOMPARE(childNames(words), QStringList({"vorne-scale"}));
    QCOMPARE(words.firstChildElement().attribute(QStringLiteral("scale")), QStringLiteral("2"));
    const QDomElement pedalSaved = one.nextSiblingElement(QStringLiteral("direction"));
    QCOMPARE(pedalSaved.elementsByTagName(QStringLiteral("vorne-scale")).count(), 0);
    const QDomElement wedgeTypes = pedalSaved.nextSiblingElement(QStringLiteral("direction"));
    // Of the two direction types in this element the first has no record and must stay empty.
    // Record 2 belongs to the second.
    QVERIFY(!wedgeTypes.firstChildElement().firstChildElement().hasChildNodes());
    QCOMPARE(childNames(nth(wedgeTypes, QStringLiteral("direction-type"), 1).firstChildElement()),
             QStringList({"vorne-scale", "vorne-visibility"}));
    const QDomElement end = wedgeTypes.nextSiblingElement(QStringLiteral("direction"));
    // 1.234 is written with three significant digits.
    QCOMPARE(end.firstChildElement().firstChildElement().firstChildElement().attribute(QStringLiteral("scale")),
             QStringLiteral("1.23"));
    // A direction after a backup goes with the voice of the note that follows it.
    const QDomElement second = measureAt(saved, 0, 1).firstChildElement(QStringLiteral("direction"));
    QCOMPARE(attributesOf(second.firstChildElement().firstChildElement().firstChildElement(QStringLiteral("vorne-rotation"))),
             QStringList({"rotation=horizontal"}));
}

void TestScoreWrite::directionExtensionOrder()
{
    auto score = readFixture();
    // Record 3 and direction element 3 belong together here only because the first direction takes
    // two records and the pedal none. In general the two counts differ.
    Direction *words = voiceOf(score.get(), 0, 0, 0)->directions[3];
    QCOMPARE(words->text, QStringLiteral("end"));
    words->setOffsetRatio(0.5, 0.5);
    words->rotation = RotationVertical;
    words->scale = 1.5;
    words->visibility = VisibilityInvisible;
    words->ownFont = true;
    words->font = QFont(QStringLiteral("DejaVu Sans"), 9);
    const QDomElement root = parseRoot(score->updateSaveXml(ExportOwn));
    const QDomElement element = nth(measureAt(root, 0, 0), QStringLiteral("direction"), 3).firstChildElement().firstChildElement();
    // The font comes before the rotation here, while creditElementsByMode expects it after. The
    // two orders are separate and both are fixed.
    QCOMPARE(childNames(element), QStringList({"vorne-offset", "vorne-font", "vorne-rotation", "vorne-scale", "vorne-visibility"}));
    QCOMPARE(element.firstChildElement(QStringLiteral("vorne-rotation")).attribute(QStringLiteral("rotation")),
             QStringLiteral("vertical"));
    QCOMPARE(element.firstChildElement(QStringLiteral("vorne-visibility")).attribute(QStringLiteral("visibility")),
             QStringLiteral("invisible"));

    auto reread = readScore(score->domDocument.toString(1));
    const Direction *back = voiceOf(reread.get(), 0, 0, 0)->directions[3];
    // The font element adds text inside the words element. Reading back must keep that out of the
    // direction's own text.
    QCOMPARE(back->text, QStringLiteral("end"));
    QCOMPARE(back->font, words->font);
    QCOMPARE(back->rotation, RotationVertical);
    QCOMPARE(back->scale, 1.5);
    QCOMPARE(back->visibility, VisibilityInvisible);
}

void TestScoreWrite::noteExtensions()
{
    auto score = readFixture();
    Note *note = noteOf(score.get(), 0, 0, 0, 1);
    note->setOffsetRatio(0.125, -2);
    note->noteShiftSub = 1.5;
    note->tieReverse = true;
    const QDomElement root = parseRoot(score->updateSaveXml(ExportOwn));
    const QStringList names = childNames(noteAt(root, 0, 0, 1));
    // The extensions follow all of the note's standard children. The note's offset goes into the
    // octave instruction element.
    QCOMPARE(names.mid(names.size() - 4),
             QStringList({"notations", "vorne-octave-instruction-offset", "vorne-note-shift", "vorne-tie-reverse"}));
    // Only the sub shift was set, yet both values are written, the other as 0.
    QCOMPARE(attributesOf(noteAt(root, 0, 0, 1).firstChildElement(QStringLiteral("vorne-note-shift"))),
             QStringList({"major=0", "sub=1.5"}));
    // A note with nothing moved must gain no extension, so an unedited score does not fill up with
    // default values.
    QCOMPARE(childNames(noteAt(root, 0, 0, 0)).filter(QStringLiteral("vorne-")), QStringList());

    auto reread = readScore(score->domDocument.toString(1));
    const Note *back = noteOf(reread.get(), 0, 0, 0, 1);
    QCOMPARE(back->offsetRatioY, -2.0);
    QCOMPARE(back->noteShiftSub, 1.5);
    QVERIFY(back->tieReverse);
}

// This export changes the model, not just the document: a part that puts out lyrics has its lyrics
// font replaced, and the new font is still set afterwards.
void TestScoreWrite::mode4SetsStaffLyricFont()
{
    auto score = readFixture();
    score->parts[0]->lyricsOutput = true;
    score->parts[1]->lyricsOutput = false;
    // A copy taken before the export, for comparison with the part that has no lyrics output.
    const QFont kept = score->parts[1]->lyricsFont;
    const QDomElement root = parseRoot(score->updateSaveXml(ExportNoteNameToOwnLyrics));
    QCOMPARE(score->parts[0]->lyricsFont, QFont(QStringLiteral("KolvarineStaff")));
    QCOMPARE(score->parts[1]->lyricsFont, kept);
    // The new font is also in the written settings, so it must be set before the part list is
    // written.
    QCOMPARE(partSettings(root, 0).firstChildElement(QStringLiteral("lyrics-font")).text(),
             QFont(QStringLiteral("KolvarineStaff")).toString());
}

void TestScoreWrite::strayPartAndCreditAreLogged()
{
    auto score = readFixture();
    QDomElement root = score->domDocument.documentElement();
    // A deep copy makes a third part where the model has two.
    root.appendChild(root.firstChildElement(QStringLiteral("part")).cloneNode(true));
    QDomElement credit = root.firstChildElement(QStringLiteral("credit"));
    // The fixture has four credit texts, so this copy is the fifth and has no record.
    credit.appendChild(credit.firstChildElement(QStringLiteral("credit-words")).cloneNode(true));
    // Emptied so that messages from reading cannot satisfy the checks below.
    score->logText.clear();
    const QDomElement saved = parseRoot(score->updateSaveXml(ExportOwn));
    // The messages count from one, so the surplus elements are credit text 5 and part element 3.
    QVERIFY(score->logText.contains(QStringLiteral("Credit text 5")));
    QVERIFY(score->logText.contains(QStringLiteral("Part element 3")));
    QCOMPARE(nth(saved, QStringLiteral("part"), 2).elementsByTagName(QStringLiteral("vorne-offset")).count(), 0);
}

void TestScoreWrite::documentWithoutScoreIsUnchanged()
{
    Score score(version, 0, false);
    // The document is set directly and nothing is parsed into the model. Its root is
    // score-timewise, so the writer finds no partwise score to work on.
    score.domDocument.setContent(QStringLiteral("<score-timewise><part-list/></score-timewise>"));
    const QString before = score.domDocument.toString(1);
    // Unchanged but for the declaration that every written text carries.
    QCOMPARE(score.updateSaveXml(ExportOwn), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + before);
}

void TestScoreWrite::countsAsTheReaderDoes()
{
    // Slurs numbered 0, "abc", " 2 " and 5; tremolos without a type or stopping; a wavy line
    // that continues; a voice named by a word, one beyond the slots, one numbered 0, none.
    auto score = readScore(QStringLiteral(
        "<score-partwise><part-list><score-part id=\"P1\"><part-name>A</part-name></score-part></part-list>"
        "<part id=\"P1\"><measure number=\"1\">"
        "<direction><direction-type><words>w0</words></direction-type></direction>"
        "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><voice>X</voice>"
        "<notations><slur number=\"0\" type=\"start\"/><slur number=\"abc\" type=\"start\"/>"
        "<slur number=\" 2 \" type=\"start\"/><slur number=\"5\" type=\"stop\"/></notations>"
        "<notations><ornaments><tremolo>3</tremolo><tremolo type=\"stop\">3</tremolo>"
        "<wavy-line type=\"continue\"/><trill-mark/></ornaments></notations></note>"
        "<direction><direction-type><words>w1</words></direction-type></direction>"
        "<note><pitch><step>D</step><octave>4</octave></pitch><duration>1</duration><voice>40</voice>"
        "<notations><fermata/></notations></note>"
        "<direction><direction-type><words>w2</words></direction-type></direction>"
        "<note><pitch><step>E</step><octave>4</octave></pitch><duration>1</duration><voice>0</voice>"
        "<notations><fermata/></notations></note>"
        "<note><pitch><step>F</step><octave>4</octave></pitch><duration>1</duration><notations><fermata/></notations></note>"
        "<direction><direction-type><words>w3</words></direction-type></direction>"
        "</measure></part></score-partwise>"));
    // The first note, whose voice is a word, ends up in the last slot with four records from its
    // eight notation elements. These counts make sure the text exercises the skipping.
    QCOMPARE(voiceOf(score.get(), 0, 0, MaxVoices - 1)->notes[0]->notations.size(), 4);
    QCOMPARE(voiceOf(score.get(), 0, 0, 0)->directions.size(), 3);
    // Every record gets its own number, running on through notations and directions. If the writer
    // counted one element differently from the reader, the numbers would shift and the digests
    // would differ.
    int k = 0;
    for (Voice *voice : score->measures[0]->meParts[0]->voices) {
        // Unused voice slots are null.
        if (!voice)
            continue;
        for (Note *note : voice->notes) {
            for (Notation *notation : note->notations)
                notation->setOffsetRatio(++k, 0);
        }
        for (Direction *direction : voice->directions)
            direction->setOffsetRatio(++k, 0);
    }
    // Taken before the save, so it describes the model as edited and not as the writer may have
    // left it.
    const QStringList expected = modelDigest(*score);
    auto reread = readScore(score->updateSaveXml(ExportOwn));
    QCOMPARE(modelDigest(*reread), expected);
}

void TestScoreWrite::olderFileSavedAgain()
{
    auto score = readScore(QStringLiteral(
        "<score-partwise><vorne-property><creation-program name=\"Kolvarine\" version=\"3.2.0\"/></vorne-property>"
        "<part-list/><vorne-style><time-tick-ratio>0.4</time-tick-ratio></vorne-style></score-partwise>"));
    // The file says 0.4 but was made by version 3.2.0, and the reader turns the value into 0.1 for
    // it.
    QCOMPARE(score->style->timeTickRatio, 0.1);
    score->style->slurOffset = 1.23456;
    const QString saved = score->updateSaveXml(ExportOwn);
    // The save replaces the old version with the current one. Otherwise the next reading would
    // treat the new values as old ones.
    QCOMPARE(parseRoot(saved).firstChildElement().firstChildElement().attribute(QStringLiteral("version")), version);
    auto reread = readScore(saved);
    QCOMPARE(reread->creationVersion, version);
    // Now read as a current file, the saved 0.1 must be taken as it stands.
    QCOMPARE(reread->style->timeTickRatio, 0.1);
    // The slur offset is written with three digits, so 1.23456 comes back as 1.23.
    QCOMPARE(reread->style->slurOffset, 1.23);
}

// Texts that are one blank (elisions, a part name and its abbreviation, words) are kept
// through a save, its reopening and a clean export.
void TestScoreWrite::blankTextsKept()
{
    auto score = readScore(readTextFile(testDataPath(QStringLiteral("blank-texts.xml"))));
    QCOMPARE(score->parts.first()->partName, QStringLiteral(" "));
    // A no-break space, which must not turn into the ordinary blank used for the name.
    QCOMPARE(score->parts.first()->partabbre, QStringLiteral("\u00a0"));
    const QString saved = score->updateSaveXml(ExportOwn);
    auto reopened = readScore(saved);
    // The time of saving is taken out of both texts, since two saves may carry different times.
    QCOMPARE(withoutSaveTime(reopened->updateSaveXml(ExportOwn)), withoutSaveTime(saved));
    const QString exported = reopened->updateSaveXml(ExportClean);
    for (const QString &text : {saved, exported}) {
        QDomDocument document;
        QVERIFY(document.setContent(text));
        const QDomElement root = document.documentElement();
        // Gathers the text of every element with the given tag at any depth, in document order.
        const auto texts = [&](const char *tag) {
            QStringList found;
            const QDomNodeList elements = root.elementsByTagName(QLatin1String(tag));
            for (int i = 0; i < elements.size(); ++i)
                found.append(elements.at(i).toElement().text());
            return found;
        };
        // The document parser leaves out blank texts: the written form is read as text.
        QVERIFY2(text.contains(QStringLiteral("<elision> </elision>")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<elision>\u00a0</elision>")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<part-name> </part-name>")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<part-abbreviation>\u00a0</part-abbreviation>")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<words> </words>")), qPrintable(text));
        // The lyric texts next to the blank elisions must come through unchanged and in order.
        QCOMPARE(texts("text"), QStringList({"a", "i", "6", "5"}));
    }
}

// The side a file gives its directions is kept through a save, its reopening and a clean
// export, byte for byte, also for a direction the user moved; the reopened score reads it again.
void TestScoreWrite::directionSidesKept()
{
    const QString original = readTextFile(testDataPath(QStringLiteral("marks-sides.xml")));
    auto score = readScore(original);
    // Gives the sides in reading order, measure by measure, so one comparison covers both the
    // values and their sequence.
    const auto sides = [](const Score &of) {
        QList<int> found;
        for (const Measure *measure : of.measures) {
            for (const Direction *direction : measure->voice(0, 0)->directions)
                found.append(direction->side);
        }
        return found;
    };
    const QList<int> read = sides(*score);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments. SideOfKind stands for the directions whose side is not given as above
    // or below.
    QCOMPARE(read, (QList<int> {SideAbove, SideBelow, SideAbove, SideOfKind, SideOfKind, SideBelow}));
    // Moves a direction that has a side of its own; its offset must not change the placement in
    // the file.
    score->measures[0]->voice(0, 0)->directions[0]->setOffsetRatio(0.5, -2.0);
    const QString saved = score->updateSaveXml(ExportOwn);
    auto reopened = readScore(saved);
    QCOMPARE(sides(*reopened), read);
    QCOMPARE(reopened->updateSaveXml(ExportOwn), saved);
    const QString exported = reopened->updateSaveXml(ExportClean);
    // Matches the start tag with or without a placement. A closing bracket or the attribute has to
    // follow the name at once, so direction-type elements are not matched.
    static const QRegularExpression opening(QStringLiteral("<direction( placement=\"[a-z]+\")?>"));
    const auto openings = [](const QString &text) {
        QStringList found;
        for (const QRegularExpressionMatch &match : opening.globalMatch(text))
            found.append(match.captured());
        return found;
    };
    // Tags without a placement are in the lists too, so a save that added a side to such a
    // direction would be noticed.
    QCOMPARE(openings(saved), openings(original));
    QCOMPARE(openings(exported), openings(original));
    QCOMPARE(sides(*readScore(exported)), read);
}

// Creates the application object that the fonts used in these tests need, then runs the slots. The
// moc include after it is required because the class with Q_OBJECT is declared in this source and
// not in a header.
QTEST_MAIN(TestScoreWrite)
#include "tst_scorewrite.moc"
