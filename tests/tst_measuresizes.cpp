/*
 * Builds small scores in memory, lays them out and compares measure lengths, starts, pads and
 * pages with numbers worked out by hand, mostly once per writing direction. A data row sets the
 * page options and the measures, generateList builds measuresGen, and a scale or pad call then
 * fills in the sizes that the checks read. That order matters, because the results are read from
 * the generated list. The later tests leave the sizes aside and look at the room kept inside a
 * measure and at the page that a forced break leads to.
 */
#include "layout/aligner.h"
#include "layout/linelayout.h"
#include "layoutmodel.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"

#include <QTest>

// Measure lengths along the line in the three size modes, the measures' pads and the page walk.
class TstMeasureSizes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the _data slot of the same name, so renaming one without the other
    // leaves QFETCH with no columns to read.
    void automaticSizes_data();
    void automaticSizes();
    void equalSizes_data();
    void equalSizes();
    void freeSizes_data();
    void freeSizes();
    void pads_data();
    void pads();
    void lineStartAfterJoinedRun();
    void fullNamePad();
    void fullNamesBeforeLoneMeasure_data();
    void fullNamesBeforeLoneMeasure();
    void whitePageBreakSkipsAPage_data();
    void whitePageBreakSkipsAPage();
};

namespace {

// An inner measure of a joined run is not in measuresGen and so gets no entry here.
QList<double> lengths(const Score &score)
{
    QList<double> result;
    for (const Measure *measure : score.measuresGen)
        result.append(alongLength(score, measure));
    return result;
}

// Starts count from the beginning of the measure's own line: a measure that opens the second line
// is expected at 0, not at 180.
QList<double> starts(const Score &score)
{
    QList<double> result;
    for (const Measure *measure : score.measuresGen)
        result.append(alongStart(score, measure));
    return result;
}

// Each looped case is added once per direction, and the suffix keeps the two row names apart in a
// failure report.
QString suffixOf(bool horizontal)
{
    return horizontal ? QStringLiteral(", horizontal") : QStringLiteral(", vertical");
}

} // namespace

// The page area is 180 long. A line takes measures until the next would pass 180, and fitting then
// multiplies them by 180 / sum. A header of -1 means no title on the first line.
void TstMeasureSizes::automaticSizes_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QList<int>>("natural");
    QTest::addColumn<QList<int>>("breaks");
    QTest::addColumn<bool>("lastLineFit");
    QTest::addColumn<double>("header");
    QTest::addColumn<QList<double>>("lengths");
    QTest::addColumn<QList<double>>("starts");

    for (bool h : {true, false}) {
        const QString s = suffixOf(h);
        // 40 + 50 + 60 = 150 and another 100 would pass 180, so the line closes after three
        // measures and grows by 180 / 150 = 1.2 to 48, 60 and 72. The 100 is the last line and
        // keeps its length because fitting is off for it.
        QTest::newRow(qPrintable("stretched line" + s))
            << h << QList<int> {40, 50, 60, 100} << QList<int> {0, 0, 0, 0} << false << -1.0
            << QList<double> {48, 60, 72, 100} << QList<double> {0, 48, 108, 0};
        QTest::newRow(qPrintable("last line, fit off" + s))
            << h << QList<int> {40, 50, 60} << QList<int> {0, 0, 0} << false << -1.0
            << QList<double> {40, 50, 60} << QList<double> {0, 40, 90};
        QTest::newRow(qPrintable("last line, fit on" + s))
            << h << QList<int> {40, 50, 60} << QList<int> {0, 0, 0} << true << -1.0
            << QList<double> {48, 60, 72} << QList<double> {0, 48, 108};
        // Break kind 4 closes the line without stretching, so 40 and 50 stay. The 60 is then alone
        // on the last line and, with fitting on, takes the whole 180.
        QTest::newRow(qPrintable("line without fitting" + s))
            << h << QList<int> {40, 50, 60} << QList<int> {0, 4, 0} << true << -1.0
            << QList<double> {40, 50, 180} << QList<double> {0, 40, 0};
        // The title takes 60 and leaves 120. 40 + 20 fit, 100 more would not, so the factor is 120
        // / 60 = 2. The starts are 60 and 60 + 80 = 140, and the second line begins at 0 again.
        QTest::newRow(qPrintable("title on the first line" + s))
            << h << QList<int> {40, 20, 100} << QList<int> {0, 0, 0} << false << 60.0
            << QList<double> {80, 40, 100} << QList<double> {60, 140, 0};
        // A line longer than the page area stays on the page, fitted or not.
        QTest::newRow(qPrintable("last line too long" + s))
            << h << QList<int> {200, 160} << QList<int> {0, 0} << false << -1.0
            << QList<double> {180, 160} << QList<double> {0, 0};
        // A line without fitting is not stretched but can still shrink: 240 is cut to 180.
        QTest::newRow(qPrintable("line without fitting too long" + s))
            << h << QList<int> {240, 60} << QList<int> {4, 0} << false << -1.0
            << QList<double> {180, 60} << QList<double> {0, 0};
        // The natural lengths add up to 0, so 180 / sum gives no usable factor. Multiplying 0 by
        // an infinite factor would give NaN.
        QTest::newRow(qPrintable("line of no length keeps factor 1" + s))
            << h << QList<int> {0, 0} << QList<int> {0, 0} << true << -1.0
            << QList<double> {0, 0} << QList<double> {0, 0};
        // A title of 200 leaves nothing of the 180, so the line is laid out as if there were none:
        // factor 180 / 90 = 2, first start 0.
        QTest::newRow(qPrintable("title pad filling the line dropped" + s))
            << h << QList<int> {40, 50} << QList<int> {0, 0} << true << 200.0
            << QList<double> {80, 100} << QList<double> {0, 80};
    }
}

void TstMeasureSizes::automaticSizes()
{
    QFETCH(bool, horizontal);
    QFETCH(QList<int>, natural);
    QFETCH(QList<int>, breaks);
    QFETCH(bool, lastLineFit);
    QFETCH(double, header);
    QFETCH(QList<double>, lengths);
    QFETCH(QList<double>, starts);

    auto score = layoutScore(horizontal, 180, 300);
    score->page->autoNewLine = true;
    score->page->lastLineFit = lastLineFit;
    score->page->titleFirstStageTop = header >= 0;
    score->page->headerAreaSize = qMax(0.0, header);
    // The rows give break kinds as plain integers, so this table depends on the numeric values of
    // BreakKind.
    for (int i = 0; i < natural.size(); ++i)
        addTimedMeasure(score.get(), natural[i], BreakKind(breaks[i]));
    generateList(score.get());
    QVERIFY(horizontal ? score->scaleMeasuresHori2() : score->scaleMeasuresVert2());
    // The variables made by QFETCH hide the helper functions of the same name, hence the leading
    // ::.
    compareLengths(::lengths(*score), lengths);
    compareLengths(::starts(*score), starts);
    // The last measure closes its line although its own break kind is 0 in these rows.
    QVERIFY(score->measuresGen.last()->lineBreak);
}

// The page area is 200 long. A measure gets its user scale times a unit: 200 / (sum of the scales)
// on a full or fitted line, 200 / perLine on a short line that is not fitted, so its measures
// match those of a full line.
void TstMeasureSizes::equalSizes_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("perLine");
    QTest::addColumn<QList<double>>("scales");
    QTest::addColumn<QList<int>>("breaks");
    QTest::addColumn<bool>("lastLineFit");
    QTest::addColumn<QList<double>>("lengths");

    const double nan = std::nan("");
    for (bool h : {true, false}) {
        const QString s = suffixOf(h);
        QTest::newRow(qPrintable("short last line, fit off" + s))
            << h << 4 << QList<double> {1, 1} << QList<int> {0, 0} << false << QList<double> {50, 50};
        QTest::newRow(qPrintable("short last line, fit on" + s))
            << h << 4 << QList<double> {1, 1} << QList<int> {0, 0} << true << QList<double> {100, 100};
        // The scales add up to 5, so the unit is 200 / 5 = 40 and the double measure gets 80. It
        // still counts as one of the four measures of the line.
        QTest::newRow(qPrintable("full line with a double measure" + s))
            << h << 4 << QList<double> {1, 1, 2, 1} << QList<int> {0, 0, 0, 0} << false
            << QList<double> {40, 40, 80, 40};
        // The first measure stands alone where four would fit and stays at 200 / 4 = 50. The other
        // two form the last line and are fitted to 100 each.
        QTest::newRow(qPrintable("short line without fitting" + s))
            << h << 4 << QList<double> {1, 1, 1} << QList<int> {4, 0, 0} << true
            << QList<double> {50, 100, 100};
        QTest::newRow(qPrintable("no count per line" + s))
            << h << 0 << QList<double> {1, 1} << QList<int> {0, 0} << false << QList<double> {100, 100};
        // With a count of 0 there is no number of places to divide by, so even the line without
        // fitting is filled: 200 / 2, then 200 / 1.
        QTest::newRow(qPrintable("no count per line, line without fitting" + s))
            << h << 0 << QList<double> {1, 1, 1} << QList<int> {0, 4, 0} << false
            << QList<double> {100, 100, 200};
        // Scales of 0, -2 and NaN count as 1, which gives 200 / 4 = 50 for each. NaN needs its own
        // row because a comparison such as scale <= 0 is false for it.
        QTest::newRow(qPrintable("user scales not above 0 or not finite" + s))
            << h << 4 << QList<double> {0, -2, nan, 1} << QList<int> {0, 0, 0, 0} << false
            << QList<double> {50, 50, 50, 50};
    }
}

void TstMeasureSizes::equalSizes()
{
    QFETCH(bool, horizontal);
    QFETCH(int, perLine);
    QFETCH(QList<double>, scales);
    QFETCH(QList<int>, breaks);
    QFETCH(bool, lastLineFit);
    QFETCH(QList<double>, lengths);

    auto score = layoutScore(horizontal, 200, 300);
    score->page->measuresPerLine = perLine;
    score->page->lastLineFit = lastLineFit;
    for (int i = 0; i < scales.size(); ++i)
        addTimedMeasure(score.get(), 32, BreakKind(breaks[i]))->userScale = scales[i];
    generateList(score.get());
    QVERIFY(horizontal ? score->scaleMeasuresHori2() : score->scaleMeasuresVert2());
    compareLengths(::lengths(*score), lengths);
}

// The page area is 100 long with two measures per line, and measures keep their proportions within
// a line.
void TstMeasureSizes::freeSizes_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QList<double>>("natural");
    QTest::addColumn<QList<int>>("breaks");
    QTest::addColumn<QList<double>>("lengths");

    for (bool h : {true, false}) {
        const QString s = suffixOf(h);
        QTest::newRow(qPrintable("short line without fitting" + s))
            << h << QList<double> {30, 40, 10} << QList<int> {0, 4, 0} << QList<double> {30, 40, 10};
        // 60 + 80 = 140 is too long, so both shrink by 100 / 140, to about 42.9 and 57.1, in spite
        // of the break without fitting.
        QTest::newRow(qPrintable("long line without fitting" + s))
            << h << QList<double> {60, 80, 10} << QList<int> {0, 4, 0}
            << QList<double> {100.0 * 60 / 140, 100.0 * 80 / 140, 10};
        QTest::newRow(qPrintable("full line" + s))
            << h << QList<double> {30, 20, 10} << QList<int> {0, 0, 0} << QList<double> {60, 40, 10};
        // A last line is not stretched here, but it must stay on the page: 150 is cut to 100.
        QTest::newRow(qPrintable("last line too long" + s))
            << h << QList<double> {30, 20, 150} << QList<int> {0, 0, 0} << QList<double> {60, 40, 100};
    }
}

void TstMeasureSizes::freeSizes()
{
    QFETCH(bool, horizontal);
    QFETCH(QList<double>, natural);
    QFETCH(QList<int>, breaks);
    QFETCH(QList<double>, lengths);

    auto score = layoutScore(horizontal, 100, 300);
    score->page->measuresPerLine = 2;
    score->page->measureEqualLength = false;
    for (int i = 0; i < natural.size(); ++i)
        setNaturalWidth(addTimedMeasure(score.get(), 32, BreakKind(breaks[i])), natural[i]);
    generateList(score.get());
    QVERIFY(horizontal ? score->scaleMeasuresHori2() : score->scaleMeasuresVert2());
    compareLengths(::lengths(*score), lengths);
}

// The note font size is 5, so a pad divided by 5 is its size in font units: the plain start pad of
// 1.0 is 0.2, the plain end pad of 2.0 is 0.4.
void TstMeasureSizes::pads_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("measure");
    QTest::addColumn<bool>("staff");
    QTest::addColumn<double>("startPad");
    QTest::addColumn<double>("endPad");

    for (bool h : {true, false}) {
        const QString s = suffixOf(h);
        QTest::newRow(qPrintable("plain" + s)) << h << "" << false << 1.0 << 2.0;
        QTest::newRow(qPrintable("forward repeat" + s)) << h << "forward" << false << 4.07 << 2.0;
        QTest::newRow(qPrintable("light-light left barline" + s)) << h << "double" << false << 1.54 << 2.0;
        QTest::newRow(qPrintable("backward repeat" + s)) << h << "backward" << false << 1.0 << 4.07;
        QTest::newRow(qPrintable("light-heavy right barline" + s)) << h << "final" << false << 1.0 << 3.14;
        // Three signs take (0.75 + 3 * 0.26 + 0.3 + 0.2) * 5 = 10.15; a negative key needs as much
        // room as a positive one.
        QTest::newRow(qPrintable("staff line start, key of -3" + s)) << h << "key-3" << true << 10.15 << 2.0;
        // A key of -99 counts as unset and takes no room for signs: (0.75 + 0.3 + 0.2) * 5 = 6.25.
        // Read as a real key it would ask for 99 signs.
        QTest::newRow(qPrintable("staff line start, unset key" + s)) << h << "key-99" << true << 6.25 << 2.0;
        QTest::newRow(qPrintable("staff time signature" + s)) << h << "time" << true << 10.75 << 2.0;
    }
    // The time signature's room depends on the direction, so these rows stand outside the loop: 5
    // above the plain pad when horizontal, 9 when vertical.
    QTest::newRow("time signature, horizontal") << true << "time" << false << 6.0 << 2.0;
    QTest::newRow("time signature, vertical") << false << "time" << false << 10.0 << 2.0;
}

void TstMeasureSizes::pads()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, measure);
    QFETCH(bool, staff);
    QFETCH(double, startPad);
    QFETCH(double, endPad);

    auto score = newScore(horizontal);
    score->maxNoteFontSize = 5;
    addPart(score.get())->notationstyle = staff ? StaffNotation : TozanTrad;
    Measure *m = addMeasure(score.get());
    // The keyword picks the field to set, and a plain row matches no branch. For a key, the text
    // after the first three letters is the number, so "key-3" gives -3.
    if (measure == QLatin1String("forward"))
        m->leftRepeat = 1;
    else if (measure == QLatin1String("double")) {
        m->leftBarLine = true;
        m->leftBarlineStyle = 2;
    } else if (measure == QLatin1String("backward"))
        m->rightRepeat = 2;
    else if (measure == QLatin1String("final")) {
        m->rightBarLine = true;
        m->rightBarlineStyle = 1;
    } else if (measure.startsWith(QLatin1String("key")))
        m->fifths = measure.mid(3).toInt();
    else if (measure == QLatin1String("time"))
        m->timeGiven = true;
    generateList(score.get());
    score->setMeasureTotalStartPad(m);
    QVERIFY(std::abs(m->aligner->getStartPad() - startPad) < 1e-9);
    QVERIFY(std::abs(m->aligner->getEndPad() - endPad) < 1e-9);
}

void TstMeasureSizes::lineStartAfterJoinedRun()
{
    // A played measure, a joined run of three, then the measure that begins the second line:
    // it gets the clef and key room of a line start.
    auto score = newScore();
    score->maxNoteFontSize = 5;
    score->page->measuresPerLine = 2;
    addPart(score.get())->notationstyle = StaffNotation;
    for (int m = 0; m < 6; ++m)
        addMeasure(score.get())->fifths = 2;
    // Joins measures[1] to measures[3]. The generated list is then measures 0, 1, 4 and 5, so with
    // two per line the second line begins at index 2, which is measures[4].
    score->measures[1]->multiMeasureRests = 3;
    generateList(score.get());
    QCOMPARE(score->measuresGen.size(), 4);
    score->lineBreaksFix();
    QVERIFY(LineLayout::beginsLine(score->measuresGen, 2));
    QVERIFY(!LineLayout::beginsLine(score->measuresGen, 3));
    // The key of 2 needs two signs: 1.77 * 5 = 8.85. The measure after it, inside the line, has
    // the plain pad of 1.0.
    const double lineStart = (0.75 + 2 * 0.26 + 0.3 + 0.2) * 5;
    QVERIFY(std::abs(score->measures[4]->aligner->getStartPad() - lineStart) < 1e-9);
    QVERIFY(std::abs(score->measures[5]->aligner->getStartPad() - 1.0) < 1e-9);
}

void TstMeasureSizes::fullNamePad()
{
    auto score = newScore();
    score->maxNoteFontSize = 5;
    addPart(score.get())->partName = QStringLiteral("Koto");
    addPart(score.get())->partName = QStringLiteral("Shakuhachi");
    score->parts[1]->partOutput = false;
    // The sums below rest on this width: the first measure gets 40 + 1.0 = 41, the second only its
    // plain 1.0.
    QCOMPARE(score->getPartFullNamePad(), 40.0);
    score->page->displayPartFullName = true;
    Measure *first = addMeasure(score.get());
    Measure *second = addMeasure(score.get());
    generateList(score.get());
    score->setMeasureTotalStartPad(first);
    score->setMeasureTotalStartPad(second);
    QVERIFY(std::abs(first->aligner->getStartPad() - 41.0) < 1e-9);
    QVERIFY(std::abs(second->aligner->getStartPad() - 1.0) < 1e-9);
}

void TstMeasureSizes::fullNamesBeforeLoneMeasure_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("kind");
    for (bool h : {true, false}) {
        QTest::newRow(qPrintable("line break" + suffixOf(h))) << h << int(BreakLine);
        QTest::newRow(qPrintable("non-fitting line break" + suffixOf(h))) << h << int(BreakLineNonFit);
    }
}

// A first line that holds its first measure alone, with full names before it: the names' room
// is that measure's start pad, once, so the line starts at the page area's start and ends
// inside it.
void TstMeasureSizes::fullNamesBeforeLoneMeasure()
{
    QFETCH(bool, horizontal);
    QFETCH(int, kind);
    auto score = layoutScore(horizontal, 100, 100);
    score->maxNoteFontSize = 5;
    score->parts[0]->partName = QStringLiteral("Shakuhachi");
    score->page->displayPartFullName = true;
    Measure *first = addTimedMeasure(score.get(), 32, BreakKind(kind));
    addTimedMeasure(score.get(), 32);
    generateList(score.get());
    score->scaleMeasuresHori2();
    QVERIFY(first->lineBreak);
    // The names' room lies inside the measure. If the line were shifted as well, this start would
    // be above 0 and the room counted twice.
    QVERIFY(std::abs(alongStart(*score, first)) < 1e-9);
    QVERIFY2(alongStart(*score, first) + alongLength(*score, first) <= 100.0 + 1e-9,
             qPrintable(QString::number(alongLength(*score, first))));
    // Without this check, a layout that leaves no room for the names would pass too.
    QVERIFY(first->aligner->getStartPad() >= score->getPartFullNamePad());
}

// Pages count from 0. Kinds 3 and 6 leave page 1 blank and go on at page 2, kind 2 goes on at page
// 1, and kind 1 stays on page 0.
void TstMeasureSizes::whitePageBreakSkipsAPage_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("page");
    for (bool h : {true, false}) {
        const QString s = suffixOf(h);
        QTest::newRow(qPrintable("white page break" + s)) << h << 3 << 2;
        QTest::newRow(qPrintable("white page break without fitting" + s)) << h << 6 << 2;
        QTest::newRow(qPrintable("page break" + s)) << h << 2 << 1;
        QTest::newRow(qPrintable("line break" + s)) << h << 1 << 0;
    }
}

void TstMeasureSizes::whitePageBreakSkipsAPage()
{
    QFETCH(bool, horizontal);
    QFETCH(int, kind);
    QFETCH(int, page);

    auto score = layoutScore(horizontal, 100, 100);
    addTimedMeasure(score.get(), 32, BreakKind(kind));
    Measure *next = addTimedMeasure(score.get(), 32);
    generateList(score.get());
    score->scaleMeasuresHori2();
    // The next line's frame lies inside the printable area of the page it went to.
    const QRectF area = score->page->pageArea.translated(score->page->pageOriginOf(page));
    QVERIFY2(area.contains(next->measureRect.center()), qPrintable(QStringLiteral("%1").arg(score->page->curPage)));
    // The blank page counts as well: after kind 3 the score has pages 0, 1 and 2.
    QCOMPARE(score->page->nPages, page + 1);
}

QTEST_MAIN(TstMeasureSizes)
#include "tst_measuresizes.moc"
