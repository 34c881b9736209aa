/*
 * Builds small scores in memory and checks how their measures are divided into lines and pages. A
 * test sets the page's options, adds measures of a given length and break kind, and calls
 * generateList once the last is added. It then runs a line pass, lineBreaksFix or lineBreaksAuto,
 * and reads the line numbers, break flags and line sizes left on the score. Page ends are worked
 * out from finished lines, so pageBreaks runs after the line pass. Four of the data sets repeat
 * their rows for horizontal and vertical with the same expected values, so a pass that mixes up
 * the two directions fails in one of them.
 */
#include "layout/linelayout.h"
#include "layoutmodel.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"

#include <QTest>

// Lines of measures, automatic and fixed, the parts left out of a resting line, and page ends.
class TstLineBreaks : public QObject
{
    Q_OBJECT

private slots:
    void fixedLines_data();
    void fixedLines();
    void automaticLines_data();
    void automaticLines();
    void restOnlyLines_data();
    void restOnlyLines();
    void pageEnds_data();
    void pageEnds();
    void noGeneratedMeasures();
    void lineStarts_data();
    void lineStarts();
};

namespace {

// Read from measuresGen, the generated list, and not from measures, so the result has one entry
// for each measure that the line pass numbered.
QList<int> lineNumbers(const Score &score)
{
    QList<int> numbers;
    for (const Measure *measure : score.measuresGen)
        numbers.append(measure->lineNumber);
    return numbers;
}

QList<bool> lineEnds(const Score &score)
{
    QList<bool> ends;
    for (const Measure *measure : score.measuresGen)
        ends.append(measure->lineBreak);
    return ends;
}

QList<bool> pageEndsOf(const Score &score)
{
    QList<bool> ends;
    for (const Measure *measure : score.measuresGen)
        ends.append(measure->pageBreak);
    return ends;
}

} // namespace

// In breaks, each entry is the break kind set on the measure at that index; lines and ends hold
// the line number and line-end flag expected there.
void TstLineBreaks::fixedLines_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("perLine");
    QTest::addColumn<QList<int>>("breaks");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QList<bool>>("ends");

    for (bool horizontal : {true, false}) {
        const QString suffix = horizontal ? QStringLiteral(", horizontal") : QStringLiteral(", vertical");
        QTest::newRow(qPrintable("one per line" + suffix))
            << horizontal << 1 << QList<int> {0, 0, 0} << QList<int> {0, 1, 2}
            << QList<bool> {true, true, true};
        QTest::newRow(qPrintable("four per line, break on the first" + suffix))
            << horizontal << 4 << QList<int> {1, 0, 0, 0, 0, 0} << QList<int> {0, 1, 1, 1, 1, 2}
            << QList<bool> {true, false, false, false, true, false};
        // A count of 0 means no limit, so four measures make only two lines, parted by the break
        // of kind 4 on the second.
        QTest::newRow(qPrintable("none per line: user breaks only" + suffix))
            << horizontal << 0 << QList<int> {0, 4, 0, 0} << QList<int> {0, 0, 1, 1}
            << QList<bool> {false, true, false, false};
    }
}

void TstLineBreaks::fixedLines()
{
    QFETCH(bool, horizontal);
    QFETCH(int, perLine);
    QFETCH(QList<int>, breaks);
    QFETCH(QList<int>, lines);
    QFETCH(QList<bool>, ends);

    auto score = layoutScore(horizontal, 200, 200);
    score->page->measuresPerLine = perLine;
    // The rows hold break kinds as plain numbers, so renumbering BreakKind would change their
    // meaning. As used here, 0 is no break, 1 a line break, 2 a page break, 3 a white page break,
    // and 4 and 5 a line and a page break without fitting.
    for (int kind : breaks)
        addTimedMeasure(score.get(), 32, BreakKind(kind));
    generateList(score.get());
    QVERIFY(score->lineBreaksFix());
    QCOMPARE(lineNumbers(*score), lines);
    QCOMPARE(lineEnds(*score), ends);
    // Line numbers start at 0 and have no gaps, so the last number plus one is the count of lines,
    // each with one size.
    QCOMPARE(score->lineSizes.size(), lines.last() + 1);
}

// The line is 100 long, and with 8 divisions a measure takes up its own length. A line may be
// filled exactly, as 40 + 60 shows, and a measure of 120 still gets a line to itself instead of
// leaving an empty one before it.
void TstLineBreaks::automaticLines_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QList<int>>("divisions");
    QTest::addColumn<QList<int>>("breaks");
    QTest::addColumn<double>("header");
    QTest::addColumn<QList<int>>("lines");

    for (bool horizontal : {true, false}) {
        const QString suffix = horizontal ? QStringLiteral(", horizontal") : QStringLiteral(", vertical");
        QTest::newRow(qPrintable("first measure longer than the line" + suffix))
            << horizontal << QList<int> {120, 30, 30} << QList<int> {8, 8, 8} << QList<int> {0, 0, 0}
            << 0.0 << QList<int> {0, 1, 1};
        QTest::newRow(qPrintable("lengths summing to the line" + suffix))
            << horizontal << QList<int> {40, 60, 10} << QList<int> {8, 8, 8} << QList<int> {0, 0, 0}
            << 0.0 << QList<int> {0, 0, 1};
        // The title takes 60 of the first line and leaves 40, room for one measure of 30. The next
        // line has the full 100 again and takes the other three, 90 in all.
        QTest::newRow(qPrintable("title on the first line" + suffix))
            << horizontal << QList<int> {30, 30, 30, 30} << QList<int> {8, 8, 8, 8}
            << QList<int> {0, 0, 0, 0} << 60.0 << QList<int> {0, 1, 1, 1};
        QTest::newRow(qPrintable("no title" + suffix))
            << horizontal << QList<int> {30, 30, 30, 30} << QList<int> {8, 8, 8, 8}
            << QList<int> {0, 0, 0, 0} << -1.0 << QList<int> {0, 0, 0, 1};
        QTest::newRow(qPrintable("white page break inside a line" + suffix))
            << horizontal << QList<int> {10, 10, 10, 10} << QList<int> {8, 8, 8, 8}
            << QList<int> {0, 3, 0, 0} << 0.0 << QList<int> {0, 0, 1, 1};
        // Four quarters each: a measure of doubled divisions is not drawn twice as long.
        QTest::newRow(qPrintable("divisions of each measure" + suffix))
            << horizontal << QList<int> {8, 16, 32} << QList<int> {2, 4, 8} << QList<int> {0, 0, 0}
            << 0.0 << QList<int> {0, 0, 0, 1};
        // Counted as 1 division, a length of 8 is eight quarters, or 64 of the line's 100, so two
        // measures need 128 and must part. Taken as 8 divisions they would share a line.
        QTest::newRow(qPrintable("divisions not above 0 count as 1" + suffix))
            << horizontal << QList<int> {8, 8} << QList<int> {0, -3} << QList<int> {0, 0} << 0.0
            << QList<int> {0, 1};
        // With the pad kept, nothing would fit on the first line. Without it the three measures
        // take 90 of 100 and stay together.
        QTest::newRow(qPrintable("a title pad filling the line is dropped" + suffix))
            << horizontal << QList<int> {30, 30, 30} << QList<int> {8, 8, 8} << QList<int> {0, 0, 0}
            << 100.0 << QList<int> {0, 0, 0};
    }
}

void TstLineBreaks::automaticLines()
{
    QFETCH(bool, horizontal);
    QFETCH(QList<int>, lengths);
    QFETCH(QList<int>, divisions);
    QFETCH(QList<int>, breaks);
    QFETCH(double, header);
    QFETCH(QList<int>, lines);

    auto score = layoutScore(horizontal, 100, 200);
    // A negative header stands for no title. A header of 0 still turns the title switch on, but
    // with no space taken, so the two cases stay distinct.
    score->page->titleFirstStageTop = header >= 0;
    score->page->headerAreaSize = qMax(0.0, header);
    for (int i = 0; i < lengths.size(); ++i) {
        Measure *measure = addTimedMeasure(score.get(), lengths[i], BreakKind(breaks[i]));
        // Only the unit changes here, the length given to addTimedMeasure stays: 8 at 2 divisions
        // is four quarters, as is 32 at 8, and each takes 32 of the line.
        measure->divisions = divisions[i];
    }
    // The row of each measure's divisions carries a fourth measure to show where 96 ends.
    if (lines.size() > lengths.size())
        addTimedMeasure(score.get(), 8);
    generateList(score.get());
    QVERIFY(score->lineBreaksAuto());
    QCOMPARE(lineNumbers(*score), lines);
    QCOMPARE(score->lineSizes.size(), lines.last() + 1);
    // The last line carries no line end; every other line does, at its last measure.
    for (int i = 0; i < score->measuresGen.size(); ++i) {
        // The size check comes first so that lines[i + 1] is not read past the end of the list.
        const bool last = i + 1 == score->measuresGen.size() || lines[i + 1] != lines[i];
        QCOMPARE(score->measuresGen[i]->lineBreak, last && i + 1 < score->measuresGen.size());
    }
}

// The two parts are 10 and 20 across, so a line measures 30 with both, 10 without the second, and
// 0 when both are left out. The widths column holds the sizes of the two lines in order.
void TstLineBreaks::restOnlyLines_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("wholeRestLine");
    QTest::addColumn<bool>("secondOutput");
    QTest::addColumn<bool>("firstRests");
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<bool>("leftOut");

    for (bool horizontal : {true, false}) {
        const QString suffix = horizontal ? QStringLiteral(", horizontal") : QStringLiteral(", vertical");
        QTest::newRow(qPrintable("resting part left out" + suffix))
            << horizontal << false << true << false << QList<double> {10, 30} << true;
        QTest::newRow(qPrintable("resting part kept by its switch" + suffix))
            << horizontal << true << true << false << QList<double> {30, 30} << false;
        // The hidden part adds nothing to either line, hence 10 and 10, yet it is not marked as
        // left out for resting: that flag stays false although the part rests.
        QTest::newRow(qPrintable("part not shown never counts" + suffix))
            << horizontal << false << false << false << QList<double> {10, 10} << false;
        QTest::newRow(qPrintable("every part rests" + suffix))
            << horizontal << false << true << true << QList<double> {0, 30} << true;
    }
}

void TstLineBreaks::restOnlyLines()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, wholeRestLine);
    QFETCH(bool, secondOutput);
    QFETCH(bool, firstRests);
    QFETCH(QList<double>, widths);
    QFETCH(bool, leftOut);

    auto score = layoutScore(horizontal, 200, 200, {10, 20});
    // Two measures to a line make lines of measures 0 and 1, and 2 and 3, which the rest flags
    // below rely on.
    score->page->measuresPerLine = 2;
    for (Part *part : std::as_const(score->parts))
        part->partWholeRestLine = wholeRestLine;
    score->parts[1]->partOutput = secondOutput;
    for (int m = 0; m < 4; ++m)
        addTimedMeasure(score.get(), 32);
    // The second part rests throughout the first line, and only in one measure of the second.
    for (int m = 0; m < 3; ++m)
        score->measures[m]->meParts[1]->restOnlyPart = true;
    for (int m = 0; m < 2; ++m)
        score->measures[m]->meParts[0]->restOnlyPart = firstRests;
    generateList(score.get());
    score->lineBreaksFix();
    compareLengths(score->lineSizes, widths);
    for (int m = 0; m < 2; ++m)
        QCOMPARE(score->measures[m]->meParts[1]->restOnlyLine, leftOut);
    // Measure 2 rests in the second part, but measure 3 on the same line does not, so the part
    // must stay for the whole line.
    QVERIFY(!score->measures[2]->meParts[1]->restOnlyLine);
}

// Each line is 40 across with a pad of 5 between lines, so three need 3 * 40 + 2 * 5 = 130. They
// fit a page of exactly 130, while on 125 the page ends after the second line, at 85.
void TstLineBreaks::pageEnds_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("pageExtent");
    QTest::addColumn<QList<int>>("breaks");
    QTest::addColumn<QList<bool>>("ends");
    QTest::addColumn<int>("pages");

    for (bool horizontal : {true, false}) {
        const QString suffix = horizontal ? QStringLiteral(", horizontal") : QStringLiteral(", vertical");
        QTest::newRow(qPrintable("three lines on 125" + suffix))
            << horizontal << 125.0 << QList<int> {0, 0, 0} << QList<bool> {false, true, false} << 2;
        QTest::newRow(qPrintable("three lines on 130" + suffix))
            << horizontal << 130.0 << QList<int> {0, 0, 0} << QList<bool> {false, false, false} << 1;
        // The break is still marked on the last measure, but no page follows it: the count stays
        // 1.
        QTest::newRow(qPrintable("page break on the last measure" + suffix))
            << horizontal << 130.0 << QList<int> {0, 0, 2} << QList<bool> {false, false, true} << 1;
        // One line, then the blank page, then the other two lines: three pages, although only one
        // measure carries a page end.
        QTest::newRow(qPrintable("white page break" + suffix))
            << horizontal << 130.0 << QList<int> {3, 0, 0} << QList<bool> {true, false, false} << 3;
        QTest::newRow(qPrintable("page break without fitting" + suffix))
            << horizontal << 130.0 << QList<int> {0, 5, 0} << QList<bool> {false, true, false} << 2;
        QTest::newRow(qPrintable("line break without fitting" + suffix))
            << horizontal << 130.0 << QList<int> {4, 0, 0} << QList<bool> {false, false, false} << 1;
    }
}

void TstLineBreaks::pageEnds()
{
    QFETCH(bool, horizontal);
    QFETCH(double, pageExtent);
    QFETCH(QList<int>, breaks);
    QFETCH(QList<bool>, ends);
    QFETCH(int, pages);

    auto score = layoutScore(horizontal, 200, pageExtent, {40});
    score->page->measuresPerLine = 1;
    score->page->lineWidthPad = 5;
    for (int kind : breaks)
        addTimedMeasure(score.get(), 32, BreakKind(kind));
    generateList(score.get());
    score->lineBreaksFix();
    QVERIFY(score->pageBreaks());
    QCOMPARE(pageEndsOf(*score), ends);
    // The page walk of the later passes finds the same pages.
    score->scaleMeasuresHori2();
    QCOMPARE(score->page->nPages, pages);
}

// A score without measures must pass through with either line mode, leaving no line sizes but
// still one page.
void TstLineBreaks::noGeneratedMeasures()
{
    for (bool automatic : {true, false}) {
        auto score = layoutScore(true, 100, 100);
        score->page->autoNewLine = automatic;
        generateList(score.get());
        QVERIFY(score->scaleMeasuresHori2());
        QVERIFY(score->lineSizes.isEmpty());
        QCOMPARE(score->page->nPages, 1);
    }
}

void TstLineBreaks::lineStarts_data()
{
    QTest::addColumn<int>("genIndex");
    QTest::addColumn<bool>("begins");

    // Five measures two to a line: lines start at 0, 2 and 4.
    QTest::newRow("before the first") << -1 << true;
    QTest::newRow("the first") << 0 << true;
    QTest::newRow("inside a line") << 1 << false;
    QTest::newRow("after a line end") << 2 << true;
    QTest::newRow("end of a line") << 3 << false;
    QTest::newRow("the last, alone on its line") << 4 << true;
}

// The index refers to measuresGen, and -1, the place before the first measure, counts as a line
// start. The line pass has to run first, since it sets the line ends that divide the five
// measures.
void TstLineBreaks::lineStarts()
{
    QFETCH(int, genIndex);
    QFETCH(bool, begins);

    auto score = layoutScore(true, 100, 100);
    score->page->measuresPerLine = 2;
    for (int i = 0; i < 5; ++i)
        addTimedMeasure(score.get(), 16);
    generateList(score.get());
    QVERIFY(score->lineBreaksFix());
    QCOMPARE(LineLayout::beginsLine(score->measuresGen, genIndex), begins);
}

QTEST_MAIN(TstLineBreaks)
#include "tst_linebreaks.moc"
