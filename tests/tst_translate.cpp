// Note translation read back from the align items, without the scene build.

#include "glyphwalker.h"

#include <QTest>

class TstTranslate : public QObject
{
    Q_OBJECT
private slots:
    void everyNoteGetsItems_data();
    void everyNoteGetsItems();
};

void TstTranslate::everyNoteGetsItems_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Every note that starts a chord group has its range inside its voice's list.
void TstTranslate::everyNoteGetsItems()
{
    QFETCH(bool, horizontal);
    auto score = translateFixture(QStringLiteral("scene-run.xml"), horizontal, KinkoSimple);
    for (int m = 0; m < score->measures.size(); ++m) {
        const Voice *voice = score->measures[m]->voice(0, 0);
        for (const Note *note : voice->notes) {
            if (note->chord)
                continue;
            QVERIFY(note->topNoteItem < walkedItems(*score, m).size());
            QVERIFY(!noteItemNames(*score, m, note).isEmpty());
        }
    }
}

QTEST_MAIN(TstTranslate)
#include "tst_translate.moc"
