/*
 * Checks how Score's static directive functions read a directive's text: a type number, the text
 * without its markers, an integer and, for scales, a name. The _data slots fill tables that Qt
 * Test feeds row by row to the slot of the same stem. Types are compared as plain numbers, so
 * renumbering them breaks these rows. No score is built, since the functions work on the text
 * alone. The last test pins the state a new Directive starts in.
 */
#include "model/directive.h"
#include "score.h"

#include <QTest>

class TestDirectives : public QObject
{
    Q_OBJECT
private slots:
    void classify_data();
    void classify();
    void scaleName_data();
    void scaleName();
    void newDirective();
};

void TestDirectives::classify_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<int>("intValue");

    // In intValue, -1 goes with text that has no closed pair of braces, while 0 can also come from
    // braces whose content is not one number.
    QTest::newRow("empty") << "" << 6 << "" << -1;
    // A leading quote gives type 0 whatever follows it. One quote goes from each end where there
    // is one, so 'a'b' keeps its inner quote and gives a'b.
    QTest::newRow("lone quote") << "'" << 0 << "" << -1;
    QTest::newRow("free text") << "'Ro'" << 0 << "Ro" << -1;
    QTest::newRow("free text unclosed") << "'Ro" << 0 << "Ro" << -1;
    QTest::newRow("free text three quotes") << "'a'b'" << 0 << "a'b" << -1;
    QTest::newRow("two quotes") << "''" << 0 << "" << -1;
    QTest::newRow("quote before a word") << "'.noPrev" << 0 << ".noPrev" << -1;
    QTest::newRow("dot alone") << "." << 6 << "" << -1;
    QTest::newRow("unknown word") << ".Scoop" << 6 << "Scoop" << -1;
    QTest::newRow("paren without dot") << "(" << 6 << "(" << -1;
    // The leading dot decides here: "(" alone stays type 6, while ".(" is type 1, and the dot is
    // dropped from the trimmed text.
    QTest::newRow("prefix paren") << ".(" << 1 << "(" << -1;
    QTest::newRow("kinkoRa") << ".kinkoRa" << 1 << "kinkoRa" << -1;
    QTest::newRow("su") << ".su" << 2 << "su" << -1;
    // Case matters: ".su" is type 2, but ".Su" falls back to type 6.
    QTest::newRow("Su capital") << ".Su" << 6 << "Su" << -1;
    QTest::newRow("katakana su") << QString::fromUtf8(".\u30B9") << 2 << QString::fromUtf8("\u30B9") << -1;
    QTest::newRow("restKinko") << ".restKinko" << 2 << "restKinko" << -1;
    QTest::newRow("holeNo_3") << ".holeNo_3" << 7 << "holeNo_3" << -1;
    QTest::newRow("BracketEnd") << ".BracketEnd" << 7 << "BracketEnd" << -1;
    QTest::newRow("effect_Sink") << ".effect_Sink" << 8 << "effect_Sink" << -1;
    QTest::newRow("koto_Oshi") << ".koto_Oshi" << 8 << "koto_Oshi" << -1;
    // A known word with a tail is not enough here: koto_Oshi is type 8, koto_Oshi2 is type 6. The
    // noPrev rows below differ, as .noPrevX keeps type 4.
    QTest::newRow("koto_Oshi2") << ".koto_Oshi2" << 6 << "koto_Oshi2" << -1;
    QTest::newRow("koto_SuriZumeRight") << ".koto_SuriZumeRight" << 8 << "koto_SuriZumeRight" << -1;
    QTest::newRow("koto_Kesu") << ".koto_Kesu" << 7 << "koto_Kesu" << -1;
    QTest::newRow("sangen_Utsu") << ".sangen_Utsu" << 7 << "sangen_Utsu" << -1;
    // A scale's trimmed text is the list inside the braces, without the braces or the quoted name.
    // The list is not a single number, so the integer is 0.
    QTest::newRow("scale")
        << ".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Koto13(Hira_D)'" << 3
        << "4,-3,-1,0,4,5,9,11,12,16,17,21,23" << 0;
    QTest::newRow("scale unclosed") << ".scale{4,5" << 3 << "4,5" << -1;
    QTest::newRow("scale alone") << ".scale{" << 3 << "" << -1;
    QTest::newRow("scaleSangen") << ".scaleSangen{4,9,16}'Sangen_Honchoshi'" << 10 << "4,9,16" << 0;
    QTest::newRow("noPrev") << ".noPrev" << 4 << "noPrev" << -1;
    QTest::newRow("noPrev with tail") << ".noPrevX" << 4 << "noPrevX" << -1;
    QTest::newRow("pizz") << ".pizz" << 9 << "pizz" << -1;
    QTest::newRow("invisible") << ".invisible" << 21 << "invisible" << -1;
    QTest::newRow("otsuDoubleQuote") << ".otsuDoubleQuote" << 20 << "otsuDoubleQuote" << -1;
    // The words that begin with longRepeat each have a type of their own, so a match on the shared
    // beginning alone would mix them up. Their trimmed text keeps the braces.
    QTest::newRow("longRepeatSimile") << ".longRepeatSimile{1}" << 11 << "longRepeatSimile{1}" << 1;
    QTest::newRow("longRepeat") << ".longRepeat{4}" << 12 << "longRepeat{4}" << 4;
    QTest::newRow("longRepeat2") << ".longRepeat2{1}" << 13 << "longRepeat2{1}" << 1;
    QTest::newRow("longRepeat3") << ".longRepeat3{2}" << 14 << "longRepeat3{2}" << 2;
    QTest::newRow("longRepeat4") << ".longRepeat4{3}" << 15 << "longRepeat4{3}" << 3;
    QTest::newRow("longRepeatAccel") << ".longRepeatAccel{5}" << 16 << "longRepeatAccel{5}" << 5;
    QTest::newRow("longRepeatBeat1") << ".longRepeatBeat1{1}" << 17 << "longRepeatBeat1{1}" << 1;
    QTest::newRow("longRepeatBeat2") << ".longRepeatBeat2{1}" << 18 << "longRepeatBeat2{1}" << 1;
    QTest::newRow("longStepUp") << ".longStepUp{2}" << 22 << "longStepUp{2}" << 2;
    QTest::newRow("longStepDown") << ".longStepDown{2}" << 23 << "longStepDown{2}" << 2;
    QTest::newRow("transpose") << ".transpose{0}" << 19 << "transpose{0}" << 0;
    QTest::newRow("transpose negative") << ".transpose{-3}" << 19 << "transpose{-3}" << -3;
    QTest::newRow("transpose empty braces") << ".transpose{}" << 19 << "transpose{}" << 0;
    QTest::newRow("transpose unclosed") << ".transpose{2" << 19 << "transpose{2" << -1;
    QTest::newRow("transpose without brace") << ".transpose" << 6 << "transpose" << -1;
    // The first group counts: {7}{9} gives 7.
    QTest::newRow("two brace groups") << ".longRepeat{7}{9}" << 12 << "longRepeat{7}{9}" << 7;
    QTest::newRow("not a number") << ".longRepeat{x}" << 12 << "longRepeat{x}" << 0;
    QTest::newRow("fingering") << "3" << 6 << "3" << -1;
}

void TestDirectives::classify()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, trimmed);
    QFETCH(int, intValue);
    QCOMPARE(Score::directiveType(text), type);
    QCOMPARE(Score::directiveTrimmedText(text), trimmed);
    // The trimmed text of types 3 and 10 has lost the braces the integer is read from, so those
    // two are left out of the second reading below.
    QCOMPARE(Score::directiveIntValue(text), intValue);
    // Callers take the count from the text or from its payload alike.
    if (type != 3 && type != 10)
        QCOMPARE(Score::directiveIntValue(trimmed), intValue);
}

void TestDirectives::scaleName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "" << "";
    // Without a quote the whole text is the name. Otherwise the name starts after the first quote
    // and loses one closing quote, so x'a'b' gives a'b.
    QTest::newRow("no quote") << "abc" << "abc";
    QTest::newRow("one quote") << "ab'cd" << "cd";
    QTest::newRow("koto") << ".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Koto13(Hira_D)'" << "Koto13(Hira_D)";
    QTest::newRow("sangen") << ".scaleSangen{4,9,16}'Sangen_Honchoshi'" << "Sangen_Honchoshi";
    QTest::newRow("three quotes") << "x'a'b'" << "a'b";
}

void TestDirectives::scaleName()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(Score::directiveScaleName(text), name);
}

void TestDirectives::newDirective()
{
    Directive directive;
    // Type 6 is also what text of no known kind is given.
    QCOMPARE(directive.type, 6);
    QVERIFY(directive.text.isEmpty());
    QVERIFY(directive.element.isNull());
    QVERIFY(!directive.deleted);
    QVERIFY(!directive.edited);
    // Setting an offset marks the directive as edited even when both ratios are zero.
    directive.setOffsetRatio(0, 0);
    QVERIFY(directive.edited);
}

QTEST_MAIN(TestDirectives)
#include "tst_directives.moc"
