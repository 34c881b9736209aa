/*
 * Checks the character substitutions of Score's static string functions: the one for vertical
 * writing, and the pair that turns lyric text between its vertical and horizontal forms. Each
 * _data slot fills a table of inputs and expected results, and the slot of the same name runs once
 * per row. Results and expectations both pass through codePoints before they are compared, so a
 * mismatch is reported as code point numbers and not as glyphs a font may lack.
 */
#include "score.h"

#include <QTest>

class TstCharacterTables : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by the _data suffix, so the two must be renamed
    // together.
    void verticalForms_data();
    void verticalForms();
    void lyricForms_data();
    void lyricForms();
    void lyricRoundTrip_data();
    void lyricRoundTrip();
};

namespace {

// Works per UTF-16 unit: "(3" gives "U+0028 U+0033", and a character beyond U+FFFF would give its
// two surrogates. A null and an empty string both give an empty result, so the comparisons don't
// tell them apart.
QString codePoints(const QString &text)
{
    QStringList points;
    for (const QChar c : text)
        points << QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return points.join(QLatin1Char(' '));
}

} // namespace

void TstCharacterTables::verticalForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("vertical");
    QTest::newRow("no row") << QStringLiteral("Rokudan 六段 1") << QStringLiteral("Rokudan 六段 1");
    QTest::newRow("digit in parentheses") << "(3)" << QStringLiteral("\uFE353\uFE36");
    QTest::newRow("comma and full stop") << QStringLiteral("あ、い。") << QStringLiteral("あ\uFE11い\uFE12");
    // The two strokes have different targets: the ASCII hyphen becomes the ASCII bar, the long
    // vowel mark the full-width bar U+FF5C.
    QTest::newRow("hyphen and long vowel") << QStringLiteral("a-b ロー") << QStringLiteral("a|b ロ\uFF5C");
    QTest::newRow("half and full width share a form")
        << QStringLiteral("(（)）{｛}｝<＜>＞") << QStringLiteral("\uFE35\uFE35\uFE36\uFE36\uFE37\uFE37\uFE38\uFE38"
                                                       "\uFE3F\uFE3F\uFE40\uFE40");
    QTest::newRow("square and corner brackets")
        << QStringLiteral("[]「」『』") << QStringLiteral("\uFE47\uFE48\uFE41\uFE42\uFE43\uFE44");
    // A target is never replaced again, and no vertical form is a source.
    QTest::newRow("already vertical") << QStringLiteral("\uFE35|\uFF5C") << QStringLiteral("\uFE35|\uFF5C");
    QTest::newRow("empty") << QString() << QString();
}

void TstCharacterTables::verticalForms()
{
    QFETCH(QString, text);
    QFETCH(QString, vertical);
    QCOMPARE(codePoints(Score::verticalWritingString(text)), codePoints(vertical));
}

// Each row is checked in both directions, so it may hold only pairs that map one to one; text that
// mixes the forms belongs in lyricRoundTrip_data.
void TstCharacterTables::lyricForms_data()
{
    QTest::addColumn<QString>("vertical");
    QTest::addColumn<QString>("horizontal");
    QTest::newRow("pizz, first row") << QStringLiteral("\u00FE") << QStringLiteral("\u0185");
    QTest::newRow("parentheses") << QStringLiteral("\u00EA3\u00EB") << QStringLiteral("\u01003\u0101");
    QTest::newRow("bar, tie") << QStringLiteral("\u00EC\u00ED") << QStringLiteral("\u0102\u0103");
    QTest::newRow("kan, otsu") << QStringLiteral("\u00EE\u00EF") << QStringLiteral("\u0104\u0105");
    QTest::newRow("dots") << QStringLiteral("\u00F0\u00F1") << QStringLiteral("\u0106\u0107");
    QTest::newRow("breath, tremolo") << QStringLiteral("\u00FD\u00F2") << QStringLiteral("\u010D\u010E");
    // Seven consecutive codes, each 0x24 above its horizontal partner: U+00F4 pairs with U+00D0,
    // U+00FA with U+00D6.
    QTest::newRow("beams")
        << QStringLiteral("\u00F4\u00F5\u00F6\u00F7\u00F8\u00F9\u00FA")
        << QStringLiteral("\u00D0\u00D1\u00D2\u00D3\u00D4\u00D5\u00D6");
    QTest::newRow("text between") << QStringLiteral("ro \u00F4 tsu") << QStringLiteral("ro \u00D0 tsu");
    // Code points with no row pass both ways unchanged.
    QTest::newRow("no row") << QStringLiteral("\u00F3\u00FB\u00FC") << QStringLiteral("\u00F3\u00FB\u00FC");
    QTest::newRow("kana") << QStringLiteral("ロツレ") << QStringLiteral("ロツレ");
    QTest::newRow("empty") << QString() << QString();
}

void TstCharacterTables::lyricForms()
{
    QFETCH(QString, vertical);
    QFETCH(QString, horizontal);
    QCOMPARE(codePoints(Score::horizontalLyricString(vertical)), codePoints(horizontal));
    QCOMPARE(codePoints(Score::verticalLyricString(horizontal)), codePoints(vertical));
}

void TstCharacterTables::lyricRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("vertical");
    QTest::newRow("vertical forms only")
        << QStringLiteral("\u00FE\u00EA\u00F0\u00FA") << QStringLiteral("\u00FE\u00EA\u00F0\u00FA");
    // A text mixing both forms comes back all vertical.
    QTest::newRow("both forms")
        << QStringLiteral("\u00EA\u0101\u00D0\u00F4") << QStringLiteral("\u00EA\u00EB\u00F4\u00F4");
    // Exact, case-sensitive rows: the capital and the small letter are different rows.
    QTest::newRow("capital and small") << QStringLiteral("\u0100\u0101") << QStringLiteral("\u00EA\u00EB");
}

// Goes to horizontal first, then back. In the mixed row U+00F4 becomes U+00D0 and returns, while
// U+0101 is already horizontal, passes the first step unchanged and ends as U+00EB.
void TstCharacterTables::lyricRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, vertical);
    QCOMPARE(codePoints(Score::verticalLyricString(Score::horizontalLyricString(text))),
             codePoints(vertical));
}

// The functions under test are static and work on strings alone, so a core application without a
// GUI is enough.
QTEST_GUILESS_MAIN(TstCharacterTables)
#include "tst_charactertables.moc"
