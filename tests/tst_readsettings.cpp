/*
 * Checks how a score reads its settings: the page, the style and a score-part with its extension
 * element. Most tests hand one small element to parsePage, parseStyle or parseScorePart and look
 * at the object filled in. The tick ratio tests load a whole file through setXml and parseScoreXml
 * instead, because there the order of version and style decides the result. Scores are local to a
 * test, so nothing carries over. Much of the table data pins what unusable text turns into: zero,
 * a limit or the value held before, depending on the field.
 */
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "score.h"

#include <QTest>

namespace {

// The caller supplies the document so that the tree lives on while the element is read. A second
// call with the same document replaces its content, so use the returned element before that.
QDomElement element(QDomDocument *document, const QString &text)
{
    document->setContent(text);
    return document->documentElement();
}

} // namespace

class TestReadSettings : public QObject
{
    Q_OBJECT
private slots:
    void readsPage();
    void pageLeavesStyleSwitches();
    void dynamicsScale_data();
    void dynamicsScale();
    void timeTickRatioByVersion_data();
    void timeTickRatioByVersion();
    void timeTickRatioUsesVersionReadBefore();
    void readsStyle();
    void scorePart_data();
    void scorePart();
    void scorePartWithoutExtension();
};

// Covers the page fields together with their fallbacks: text that is no number, a flag in the
// wrong case, a repeated element and an unknown one.
void TestReadSettings::readsPage()
{
    Score score(QStringLiteral("5.0.0"), 0, false);
    Page page;
    // Set to a value the file does not give, to show that a margin element resets the sides it
    // leaves out: bottom goes from 5 to 0. The measure scale on the next line has no element at
    // all and so must survive.
    page.marginBottom = 5;
    page.measureScale = 1.7;
    QDomDocument document;
    score.parsePage(&page, element(&document, QStringLiteral(
        "<vorne-page><paper-size>6</paper-size><paper-custom x=\"120.5\" y=\"abc\"/>"
        "<landscape>True</landscape><horizontal>true</horizontal><page-text>  Page %1 </page-text>"
        "<margin top=\"3\" left=\"4\"/><measure-per-line>7</measure-per-line><grid-outline-width>x</grid-outline-width>"
        "<header-area-size>44.5</header-area-size><roll>true</roll><roll>false</roll><unknown>1</unknown>"
        "</vorne-page>")));
    QCOMPARE(page.paperSize, 6);
    // A size that is no number reads as 0, which the range takes up to its least.
    QCOMPARE(page.paperCustom, QSizeF(120.5, 50));
    // Flags compare by exact case: True is not true.
    QVERIFY(!page.pageLandscapeQ);
    QVERIFY(page.scoreHorizontalQ);
    // Spaces at both ends belong to the page text and are kept.
    QCOMPARE(page.pageText, QStringLiteral("  Page %1 "));
    QCOMPARE(page.marginTop, 3.0);
    QCOMPARE(page.marginLeft, 4.0);
    QCOMPARE(page.marginBottom, 0.0);
    QCOMPARE(page.marginRight, 0.0);
    QCOMPARE(page.measuresPerLine, 7);
    // Text that is no number becomes 0 here, with no least value to lift it as the paper size has.
    QCOMPARE(page.gridOutlineWidth, 0.0);
    QCOMPARE(page.headerAreaSize, 44.5);
    // Of two elements with the same name the later one counts.
    QVERIFY(!page.pageRollQ);
    // Elements the page element does not name keep their values.
    QCOMPARE(page.measureScale, 1.7);
}

void TestReadSettings::pageLeavesStyleSwitches()
{
    // The measure display switches belong to the style element: inside it they change the
    // score's own page, whichever style is read; inside the page element they are not read.
    Score score(QStringLiteral("5.0.0"), 0, false);
    Page page;
    QDomDocument document;
    score.parsePage(&page, element(&document, QStringLiteral(
        "<vorne-page><measure-display-barline>false</measure-display-barline></vorne-page>")));
    // The false inside the page element had no effect: the switch still has the value a new Page
    // starts with.
    QVERIFY(page.measureDisplayBarline);

    // A style apart from the score's own, to show that the switches reach score.page whichever
    // style object is passed in.
    Style style;
    const bool styleFlag = style.tieRightBottom;
    score.parseStyle(&style, element(&document, QStringLiteral(
        "<vorne-style><measure-display-barline>false</measure-display-barline>"
        "<barline_staff_notation_mode>false</barline_staff_notation_mode>"
        "<measure-display-time-signature-first-part>true</measure-display-time-signature-first-part>"
        "</vorne-style>")));
    QVERIFY(!score.page->measureDisplayBarline);
    QVERIFY(!score.page->barlineStaffNotationMode);
    QVERIFY(score.page->measureDisplayTimeSignatureFirstPart);
    // Neither style may change: the one passed in keeps its flag, and the score's own still equals
    // the default.
    QCOMPARE(style.tieRightBottom, styleFlag);
    QVERIFY(!score.style->styleValuesDifferFrom(score.defaultStyle));
}

// A scale under 0.5 is not raised to 0.5 but replaced by 1, so 0.4 gives 1.0 while 0.5 itself is
// kept. Empty or unreadable text ends at 1.0 as well.
void TestReadSettings::dynamicsScale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("scale");
    QTest::newRow("below half") << "0.4" << 1.0;
    QTest::newRow("half") << "0.5" << 0.5;
    QTest::newRow("large") << "2.5" << 2.5;
    QTest::newRow("empty") << "" << 1.0;
    QTest::newRow("not a number") << "big" << 1.0;
}

void TestReadSettings::dynamicsScale()
{
    QFETCH(QString, text);
    QFETCH(double, scale);
    Score score(QStringLiteral("5.0.0"), 0, false);
    QDomDocument document;
    score.parseStyle(score.style, element(&document, QStringLiteral(
        "<vorne-style><dynamics-scale>%1</dynamics-scale></vorne-style>").arg(text)));
    QCOMPARE(score.style->dynamicsScale, scale);
}

// The file says 2 in each row; the version that wrote it decides what that means. Versions 1.9 and
// 3.2.1 turn it into 0.5, 4.0.5 to 4.1.1 into 1, and from 4.1.2 on it is taken as written.
void TestReadSettings::timeTickRatioByVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<double>("ratio");
    QTest::newRow("1.x") << "1.9" << 0.5;
    QTest::newRow("3.2.1") << "3.2.1" << 0.5;
    QTest::newRow("4.0.5") << "4.0.5" << 1.0;
    QTest::newRow("4.1.0") << "4.1.0" << 1.0;
    QTest::newRow("4.1.1") << "4.1.1" << 1.0;
    // The first version on the new side of the limit, one step after the row above.
    QTest::newRow("4.1.2") << "4.1.2" << 2.0;
    QTest::newRow("5.0.0") << "5.0.0" << 2.0;
    // A file that gives no version is read like a current one, without conversion.
    QTest::newRow("no version") << "" << 2.0;
    // The major number must be compared as a whole: a test for a leading 1 would convert this
    // ratio.
    QTest::newRow("13.0 is no 1.x") << "13.0" << 2.0;
}

// The property stands before the style in this file, so the version is known by the time the ratio
// is read.
void TestReadSettings::timeTickRatioByVersion()
{
    QFETCH(QString, version);
    QFETCH(double, ratio);
    Score score(QStringLiteral("5.0.0"), 0, false);
    score.setXml(QString(), QStringLiteral(
        "<score-partwise><vorne-property><creation-program version=\"%1\"/></vorne-property>"
        "<vorne-style><time-tick-ratio>2</time-tick-ratio></vorne-style></score-partwise>").arg(version));
    score.parseScoreXml(false, false);
    QCOMPARE(score.creationVersion, version);
    QCOMPARE(score.style->timeTickRatio, ratio);
}

void TestReadSettings::timeTickRatioUsesVersionReadBefore()
{
    // A style before the property is converted by the version the score held.
    Score score(QStringLiteral("5.0.0"), 0, false);
    // Must be set before parsing. The style comes first in this file, so its 2 is converted under
    // 3.0 to 0.5; the 5.0.0 that follows replaces the version but does not bring the ratio back to
    // 2.
    score.creationVersion = QStringLiteral("3.0");
    score.setXml(QString(), QStringLiteral(
        "<score-partwise><vorne-style><time-tick-ratio>2</time-tick-ratio></vorne-style>"
        "<vorne-property><creation-program version=\"5.0.0\"/></vorne-property></score-partwise>"));
    score.parseScoreXml(false, false);
    QCOMPARE(score.style->timeTickRatio, 0.5);
    QCOMPARE(score.creationVersion, QStringLiteral("5.0.0"));
}

void TestReadSettings::readsStyle()
{
    Score score(QStringLiteral("5.0.0"), 0, false);
    Style *style = score.style;
    // The file below has no element for this field, so an uncommon value shows whether reading a
    // style resets what it does not mention.
    style->gapVoice = 0.33;
    QDomDocument document;
    score.parseStyle(style, element(&document, QStringLiteral(
        "<vorne-style><tremolo-offset-w>2.5</tremolo-offset-w><tremolo-offset>1.5</tremolo-offset>"
        "<measure-leading-pad>0.9</measure-leading-pad><measure-tailing-pad>2.1</measure-tailing-pad>"
        "<multi-measure-rests>true</multi-measure-rests><lyrics-line>TRUE</lyrics-line>"
        "<staff-note-font-size>12</staff-note-font-size><beam-line-width> 1.25 </beam-line-width>"
        "<text-font>Serif,16,-1,5,50,0,0,0,0,0</text-font><default-font>Monospace,10,-1,5,50,0,0,0,0,0</default-font>"
        "</vorne-style>")));
    // Both tremolo names write this one field. Here 1.5 comes last; the second read turns the
    // order round and gets 3.
    QCOMPARE(style->tremoloOffsetW, 1.5);
    QCOMPARE(style->leadingPad, 0.9);
    QCOMPARE(style->trailingPad, 2.1);
    QVERIFY(style->multiMeasureRestsOn);
    // Style flags are as strict as those of the page: TRUE in capitals reads as false.
    QVERIFY(!style->lyricsLine);
    QCOMPARE(style->staffNoteFontSize, 12);
    // Spaces around a number are ignored.
    QCOMPARE(style->beamLineWidth, 1.25);
    QCOMPARE(style->textFont.pointSize(), 16);
    // The height is derived from the font, so reading a new font has to refresh it too; otherwise
    // it would still describe the old one.
    QCOMPARE(style->textFontHeight, QFontMetricsF(style->textFont).height());
    QCOMPARE(style->userDefaultFont.pointSize(), 10);
    // An older file without "gap-voice" leaves it.
    QCOMPARE(style->gapVoice, 0.33);

    // Of both names of the tremolo offset the later one wins; a rejected font is kept.
    score.parseStyle(style, element(&document, QStringLiteral(
        "<vorne-style><tremolo-offset>1.5</tremolo-offset><tremolo-offset-w>3</tremolo-offset-w>"
        "<text-font></text-font></vorne-style>")));
    QCOMPARE(style->tremoloOffsetW, 3.0);
    QCOMPARE(style->textFont.pointSize(), 16);
}

// Values are QVariants because the fields differ in type. Rows about the extension wrap their text
// with vp, the others also place elements directly in the score-part.
void TestReadSettings::scorePart_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    const QString vp = QStringLiteral("<vorne-part>%1</vorne-part>");
    // Style words match by exact case. An unmatched word falls back to KinkoSimple, while the next
    // row shows that the word itself is still kept.
    QTest::newRow("style word in another case")
        << vp.arg("<notation-style>tozantrad</notation-style>") << "style" << QVariant(int(KinkoSimple));
    QTest::newRow("style word kept as read")
        << vp.arg("<notation-style>tozantrad</notation-style>") << "styleName" << QVariant("tozantrad");
    QTest::newRow("style word") << vp.arg("<notation-style>TozanTrad</notation-style>") << "style"
                                << QVariant(int(TozanTrad));
    QTest::newRow("style undefined") << vp.arg("<notation-style>Undefined(Error)</notation-style>") << "style"
                                     << QVariant(int(KinkoSimple));
    // Nothing but the word true switches a flag on, so True and 1 both read as false.
    QTest::newRow("flag True") << vp.arg("<part-output>True</part-output>") << "partOutput" << QVariant(false);
    QTest::newRow("flag 1") << vp.arg("<part-output>1</part-output>") << "partOutput" << QVariant(false);
    QTest::newRow("integer") << vp.arg("<staff-note-lyric-start>2</staff-note-lyric-start>") << "lyricStart"
                             << QVariant(2);
    // An unreadable integer becomes 0, where the sizes below keep what the part had.
    QTest::newRow("integer not a number") << vp.arg("<staff-note-lyric-start>x</staff-note-lyric-start>")
                                          << "lyricStart" << QVariant(0);
    // A size or width scale that is no positive number keeps the part's own value.
    QTest::newRow("empty number") << vp.arg("<note-font-size></note-font-size>") << "noteFontSize" << QVariant(5.0);
    QTest::newRow("size zero") << vp.arg("<note-font-size>0</note-font-size>") << "noteFontSize" << QVariant(5.0);
    // A comma is no decimal sign here, so 5,5 is not a number and the part stays at 5.
    QTest::newRow("size with comma") << vp.arg("<note-font-size>5,5</note-font-size>") << "noteFontSize"
                                     << QVariant(5.0);
    // A positive size that is too small is raised to the least, 0.1 to 0.5; zero, by contrast, is
    // rejected.
    QTest::newRow("size small") << vp.arg("<note-font-size>0.1</note-font-size>") << "noteFontSize" << QVariant(0.5);
    QTest::newRow("size") << vp.arg("<note-font-size>7.25</note-font-size>") << "noteFontSize" << QVariant(7.25);
    QTest::newRow("width scale negative") << vp.arg("<part-width-scale>-2</part-width-scale>") << "widthScale"
                                          << QVariant(1.0);
    QTest::newRow("width scale no number") << vp.arg("<part-width-scale>wide</part-width-scale>") << "widthScale"
                                           << QVariant(1.0);
    QTest::newRow("width scale") << vp.arg("<part-width-scale>1.5</part-width-scale>") << "widthScale"
                                 << QVariant(1.5);
    QTest::newRow("names in the extension win")
        << QStringLiteral("<part-name>Flute</part-name>") + vp.arg("<part-name>Fue</part-name>") << "partName"
        << QVariant("Fue");
    QTest::newRow("later extension wins again")
        << vp.arg("<part-name>Fue</part-name>") + vp.arg("<part-name>Nohkan</part-name>") << "partName"
        << QVariant("Nohkan");
    // The width sits one level deeper, inside note-interval, and is not picked up from there: the
    // part keeps 0.85.
    QTest::newRow("nested width not read")
        << vp.arg("<note-interval><note-width-8>0.3</note-width-8></note-interval>") << "noteWidth8"
        << QVariant(0.85);
    // This name must not act as another spelling of the whole rest line switch, whose real element
    // is in the next row.
    QTest::newRow("part-collapse is no score file element")
        << vp.arg("<part-collapse>false</part-collapse>") << "wholeRestLine" << QVariant(true);
    QTest::newRow("whole rest line") << vp.arg("<part-whole-rest-line>false</part-whole-rest-line>")
                                     << "wholeRestLine" << QVariant(false);
    QTest::newRow("part shift") << vp.arg("<part-shift>-2.5</part-shift>") << "partShift" << QVariant(-2.5);
    QTest::newRow("lyrics font") << vp.arg("<lyrics-font>Serif,21,-1,5,50,0,0,0,0,0</lyrics-font>")
                                 << "lyricsSize" << QVariant(21);
}

void TestReadSettings::scorePart()
{
    QFETCH(QString, children);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    Score score(QStringLiteral("5.0.0"), 0, false);
    Part part(&score);
    // Gives the part its starting values before the read. The rows about rejected text rely on
    // them, as they expect the part's own value to remain.
    score.setPartDefault(&part);
    QDomDocument document;
    score.parseScorePart(&part, element(&document, QStringLiteral("<score-part id=\"P1\">%1</score-part>").arg(children)));
    // Enum and font size go in as plain ints, so that they compare with the ints in the table.
    const QHash<QString, QVariant> fields = {
        {"style", int(part.notationstyle)},       {"styleName", part.notationStyleName},
        {"partOutput", part.partOutput},          {"lyricStart", part.staffNoteLyricStart},
        {"noteFontSize", part.noteFontSize},      {"partName", part.partName},
        {"noteWidth8", part.noteWidth8},          {"wholeRestLine", part.partWholeRestLine},
        {"partShift", part.partShift},            {"lyricsSize", part.lyricsFont.pointSize()},
        {"widthScale", part.partWidthScale},
    };
    // An unknown key would give an invalid QVariant; this names the real cause, a misspelt field,
    // before the comparison does.
    QVERIFY(fields.contains(field));
    QCOMPARE(fields.value(field), value);
}

void TestReadSettings::scorePartWithoutExtension()
{
    Score score(QStringLiteral("5.0.0"), 0, false);
    Part part(&score);
    score.setPartDefault(&part);
    // A second part with the same defaults and no reading serves as the yardstick, so the test
    // need not change when a default does.
    Part defaults(&score);
    score.setPartDefault(&defaults);
    QDomDocument document;
    // The instrument has a name element of its own, which must not end up as the name of the part.
    score.parseScorePart(&part, element(&document, QStringLiteral(
        "<score-part id=\"P1\"><part-name>Shamisen</part-name><part-abbreviation>Sh.</part-abbreviation>"
        "<score-instrument id=\"I1\"><instrument-name>x</instrument-name></score-instrument></score-part>")));
    QCOMPARE(part.partName, QStringLiteral("Shamisen"));
    QCOMPARE(part.partabbre, QStringLiteral("Sh."));
    QCOMPARE(part.notationstyle, defaults.notationstyle);
    QCOMPARE(part.noteFontName, defaults.noteFontName);
    QCOMPARE(part.noteWidth4, defaults.noteWidth4);
    QCOMPARE(part.lyricsFont, defaults.lyricsFont);
}

// Fonts and their metrics need an application object, which this main() creates.
QTEST_MAIN(TestReadSettings)
#include "tst_readsettings.moc"
