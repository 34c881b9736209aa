#include "model/notationstyle.h"
#include "model/part.h"

#include <QtTest>

class TestNotationStyle : public QObject
{
    Q_OBJECT
private slots:
    void families_data();
    void families();
    void codeOutsideTheStyles_data();
    void codeOutsideTheStyles();
};

void TestNotationStyle::families_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("family");
    QTest::newRow("Kinko simple") << int(KinkoSimple) << int(FamilyKinko);
    QTest::newRow("Kinko traditional") << int(KinkoTrad) << int(FamilyKinko);
    QTest::newRow("Tozan simple") << int(TozanSimple) << int(FamilyTozan);
    QTest::newRow("Tozan traditional") << int(TozanTrad) << int(FamilyTozan);
    QTest::newRow("shinobue") << int(Fue) << int(FamilyFlute);
    QTest::newRow("koto Ikuta") << int(KotoIkuta) << int(FamilyKoto);
    QTest::newRow("koto Seiha") << int(KotoSeiha) << int(FamilyKoto);
    QTest::newRow("sangen Ikuta") << int(SangenIkuta) << int(FamilySangen);
    QTest::newRow("sangen Yamada") << int(SangenYamada) << int(FamilySangen);
    QTest::newRow("shamisen Bunka") << int(ShamisenBunka) << int(FamilyShamisen);
    QTest::newRow("do-re-mi") << int(Doremi) << int(FamilyDoremi);
    QTest::newRow("percussion") << int(Percussion) << int(FamilyPercussion);
    QTest::newRow("staff") << int(StaffNotation) << int(FamilyStaff);
    QTest::newRow("traverso") << int(Traverso) << int(FamilyTraverso);
}

void TestNotationStyle::families()
{
    QFETCH(int, style);
    QFETCH(int, family);
    const StyleTraits &traits = NotationStyles::traits(style);
    QCOMPARE(int(traits.family), family);
    // Only the shakuhachi is given register signs, and no other family takes a scale of the
    // koto or the sangen.
    QCOMPARE(traits.octaveMarks, family == FamilyKinko || family == FamilyTozan);
    QCOMPARE(traits.kotoScales, family == FamilyKoto);
    QCOMPARE(traits.sangenScales, family == FamilySangen || family == FamilyShamisen);
    QCOMPARE(traits.sangenTechniques, family == FamilySangen);
}

void TestNotationStyle::codeOutsideTheStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("negative") << -1;
    QTest::newRow("one past the last") << int(NotationStyleCount);
    QTest::newRow("large") << 99;
}

void TestNotationStyle::codeOutsideTheStyles()
{
    QFETCH(int, style);
    const StyleTraits &traits = NotationStyles::traits(style);
    QCOMPARE(traits.family, FamilyUnknown);
    QVERIFY(Part::notationStyleText(style).isEmpty());
    // Its fonts are looked for where those of the Kinko simple notation are.
    QCOMPARE(Part::noteFontFolder(style), Part::noteFontFolder(KinkoSimple));
    QVERIFY(!traits.octaveMarks && !traits.kotoScales && !traits.sangenScales);
}

QTEST_MAIN(TestNotationStyle)
#include "tst_notationstyle.moc"
