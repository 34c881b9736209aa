/*
 * Checks the values a style starts with and the three operations that carry them about:
 * duplicating a style, storing one into another, and asking whether two differ. The tests that use
 * field lists change every listed setting first, then expect each operation to account for all of
 * them. The later tests pin down the exceptions, values that are duplicated but neither stored nor
 * compared, and the text height, which follows from the font.
 */
#include "testsupport.h"

#include "model/style.h"
#include "score.h"

#include <QFontMetricsF>
#include <QTest>

#include <limits>

class TestStyle : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void copyDoesNotDiffer();
    void eachStoredKindIsCompared();
    void storeRecomputesTextHeight();
    void storeKeepsUnstoredValues();
};

void TestStyle::defaults()
{
    Score score(QString(), 0, false);
    const Style *style = score.style;
    QCOMPARE(style->beamLineWidth, 1.5);
    QCOMPARE(style->slurOffset, -0.3);
    QVERIFY(style->tieRightBottom && !style->tupletRightBottom);
    QVERIFY(!style->doubleQuoteOtsu);
    QCOMPARE(style->trailingPad, 1.5);
    QCOMPARE(style->timeTickRatio, 0.1);
    QCOMPARE(style->timeTickRatioMin, 0.02);
    QCOMPARE(style->timeTickRatioMax, 0.25);
    // QCOMPARE allows doubles a relative error, which shrinks to nothing at zero, so this has to
    // be exactly 0.0.
    QCOMPARE(style->noteAnchorRatio, 0.0);
    QCOMPARE(style->staffNoteFontSize, 9);
    QCOMPARE(style->gapChordNote, 0.2);
    QCOMPARE(style->userDefaultFont.pointSize(), 14);
    // Measured rather than written as a number, since the height depends on the fonts installed.
    QCOMPARE(style->textFontHeight, QFontMetricsF(style->textFont).height());
    QVERIFY(style->textFontHeight > 0);
}

void TestStyle::copyDoesNotDiffer()
{
    Score score(QString(), 0, false);
    // Every setting away from its default, so that one the copy or the store skips shows.
    Style *source = score.style;
    changeFields(source, Style::doubleFields());
    changeFields(source, Style::boolFields());
    changeFields(source, Style::intFields());
    QFont text = source->textFont;
    text.setItalic(!text.italic());
    source->setTextFont(text);
    source->userDefaultFont.setPointSize(21);
    // Set singly because the field lists cannot hold them: a store leaves such values alone, yet
    // the target below must match the source in every listed field.
    source->timeTickRatioMin = 0.03;
    source->timeTickRatioMax = 0.3;
    source->noteAnchorRatio = 0.4;
    // A bool has only one other value, so each listed one must now differ from the default; a
    // smaller count means a field was left unchanged and would prove nothing below.
    QCOMPARE(differingFields(source, score.defaultStyle, Style::boolFields()).size(), Style::boolFields().size());

    std::unique_ptr<Style> copy(source->dupStyleValues());
    QVERIFY(!copy->styleValuesDifferFrom(source));
    // The caller owns the duplicate; a parent could delete it while the unique_ptr still holds it.
    QVERIFY(copy->parent() == nullptr);
    QCOMPARE(differingFields(copy.get(), source, Style::doubleFields()), QStringList());
    QCOMPARE(differingFields(copy.get(), source, Style::boolFields()), QStringList());
    QCOMPARE(differingFields(copy.get(), source, Style::intFields()), QStringList());
    QCOMPARE(copy->textFont, source->textFont);
    QCOMPARE(copy->userDefaultFont, source->userDefaultFont);
    QCOMPARE(copy->timeTickRatioMin, 0.03);
    QCOMPARE(copy->timeTickRatioMax, 0.3);
    QCOMPARE(copy->noteAnchorRatio, 0.4);

    const auto differ = [](const Style *a, const Style *b) { return a->styleValuesDifferFrom(b); };
    // These calls must leave the copy as they found it, because it is stored into the target next
    // and that has to equal the source.
    QCOMPARE(uncomparedFields(copy.get(), source, Style::doubleFields(), differ), QStringList());
    QCOMPARE(uncomparedFields(copy.get(), source, Style::boolFields(), differ), QStringList());
    QCOMPARE(uncomparedFields(copy.get(), source, Style::intFields(), differ), QStringList());

    Style target;
    target.storeStyleValues(copy.get());
    QVERIFY(!target.styleValuesDifferFrom(source));
    QCOMPARE(differingFields(&target, source, Style::doubleFields()), QStringList());
    QCOMPARE(differingFields(&target, source, Style::boolFields()), QStringList());
    QCOMPARE(differingFields(&target, source, Style::intFields()), QStringList());
}

void TestStyle::eachStoredKindIsCompared()
{
    Score score(QString(), 0, false);
    const Style *base = score.style;
    const QList<std::function<void(Style *)>> changes = {
        [](Style *s) { s->gapVoice = 0.1; },
        [](Style *s) { s->kinkoDefaultU = true; },
        [](Style *s) { s->staffNoteFontSize = 10; },
        [](Style *s) { s->userDefaultFont.setPointSize(15); },
        [](Style *s) { s->textFont.setItalic(true); },
        [](Style *s) { s->tremoloOffsetW = std::numeric_limits<double>::quiet_NaN(); },
    };
    for (const auto &change : changes) {
        // A fresh copy for each change, so that a reported difference can come from that one value
        // only. NaN is among them because a test such as |a - b| > limit is false for it and would
        // miss the change.
        std::unique_ptr<Style> copy(base->dupStyleValues());
        change(copy.get());
        QVERIFY(copy->styleValuesDifferFrom(base));
    }
    // Values without a place in the file are not compared.
    std::unique_ptr<Style> copy(base->dupStyleValues());
    copy->timeTickRatioMax = 0.9;
    copy->textFontHeight = 1;
    QVERIFY(!copy->styleValuesDifferFrom(base));
}

void TestStyle::storeRecomputesTextHeight()
{
    Score score(QString(), 0, false);
    std::unique_ptr<Style> other(score.style->dupStyleValues());
    QFont larger = other->textFont;
    larger.setPointSize(30);
    other->textFont = larger;
    // Deliberately wrong for a 30-point font: a store that copied the height instead of measuring
    // the font would leave 1.0 here.
    other->textFontHeight = 1.0;
    score.style->storeStyleValues(other.get());
    QCOMPARE(score.style->textFontHeight, QFontMetricsF(larger).height());
    QVERIFY(score.style->textFontHeight > 1.0);
}

void TestStyle::storeKeepsUnstoredValues()
{
    Score score(QString(), 0, false);
    Style other;
    other.timeTickRatioMin = 0.5;
    other.noteAnchorRatio = 0.7;
    // Shows that the store took place; without it, the unchanged values below would also pass if
    // nothing had been stored.
    other.beamLineOffset = 3.0;
    score.style->storeStyleValues(&other);
    QCOMPARE(score.style->beamLineOffset, 3.0);
    QCOMPARE(score.style->timeTickRatioMin, 0.02);
    QCOMPARE(score.style->noteAnchorRatio, 0.0);
}

QTEST_MAIN(TestStyle)
#include "tst_style.moc"
