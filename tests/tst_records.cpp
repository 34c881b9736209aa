/*
 * Checks the small data classes of the score model on objects built in memory, with no score file
 * read. One part looks at the values a new object carries before anything is set on it. The others
 * run short computations on notes and voices, and the editing flag that goes with a moved mark.
 * Test slots with a partner ending in _data are run by Qt Test once for each row that partner
 * adds.
 */
#include "testsupport.h"

#include "model/credit.h"
#include "model/direction.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/lyrics.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/stopped.h"
#include "model/upbow.h"
#include "model/voice.h"

#include <QTest>

namespace {

// A voice of notes named by letters; an upper-case letter is a chord member.
std::unique_ptr<Voice> voiceOf(const QString &pattern)
{
    // The pattern "aBCd" gives the steps A, B, C and D, with the chord flag false, true, true and
    // false, so B and C hang on the note A before them.
    auto voice = std::make_unique<Voice>();
    for (const QChar letter : pattern) {
        auto *note = new Note;
        note->step = letter.toUpper();
        note->chord = letter.isUpper();
        voice->notes.append(note);
    }
    return voice;
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void freshRecords();
    void numberOfBeams_data();
    void numberOfBeams();
    void topChordNote_data();
    void topChordNote();
    void offsetRatios();
};

void TestRecords::freshRecords()
{
    const Note note;
    QCOMPARE(note.voice, 1);
    QCOMPARE(note.clef.sign, QStringLiteral("G"));
    // The start value is -1, so a test against zero does not recognise a new note.
    QCOMPARE(note.scaleNo, -1);
    QVERIFY(note.visible);
    QVERIFY(note.step.isEmpty());
    QVERIFY(note.notations.isEmpty() && note.fingerings.isEmpty() && note.lyrics.isEmpty()
            && note.directives.isEmpty());
    QVERIFY(note.noteNameMap == nullptr && note.slurStartNotation[4] == nullptr);

    const Direction direction;
    // A new direction holds the word "nothing" as its text, so isEmpty() cannot tell that no text
    // was set.
    QCOMPARE(direction.text, QStringLiteral("nothing"));
    QCOMPARE(direction.directionType, DirectionNone);
    QCOMPARE(direction.scale, 1.0);
    QCOMPARE(direction.font.pointSize(), 12);

    const Notation notation;
    QCOMPARE(notation.notationType, NotationUnset);
    QCOMPARE(notation.scale, 1.0);

    const MePart mePart;
    QCOMPARE(mePart.voices.size(), 32);
    // The list has its 32 places from the start, but they hold null: an index below 32 is valid,
    // yet the pointer must be tested before use.
    for (const Voice *voice : mePart.voices)
        QVERIFY(!voice);
    QCOMPARE(mePart.wholeMeasureRest.size(), 32);
    for (const Clef &clef : mePart.clef)
        QVERIFY(clef.sign.isEmpty());

    const Lyrics lyric(QStringLiteral("ha"));
    QCOMPARE(lyric.text, QStringLiteral("ha"));
    QCOMPARE(lyric.number, 0);
    QVERIFY(!lyric.deleted);
}

void TestRecords::numberOfBeams_data()
{
    QTest::addColumn<QList<int>>("beams");
    QTest::addColumn<int>("count");
    QTest::newRow("none") << QList<int>{0, 0, 0, 0, 0} << 0;
    QTest::newRow("gap at the first level") << QList<int>{0, 1, 1, 0, 0} << 0;
    // Counting stops at the first zero: 1 and 3 count, and the 2 after the gap does not, although
    // three entries are non-zero.
    QTest::newRow("gap after two") << QList<int>{1, 3, 0, 2, 0} << 2;
    QTest::newRow("all five") << QList<int>{1, 2, 2, 2, 3} << 5;
}

void TestRecords::numberOfBeams()
{
    QFETCH(QList<int>, beams);
    QFETCH(int, count);
    Note note;
    // std::copy does not check the target's size, so a row may not have more entries than
    // note.beams.
    std::copy(beams.begin(), beams.end(), note.beams.begin());
    QCOMPARE(note.NumberOfBeams(), count);
}

void TestRecords::topChordNote_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("top");
    // From the single note at index 0 the chord members at 1 and 2 follow, and the next single
    // note ends the search: the top is 2.
    QTest::newRow("chord in the middle") << "aBCd" << 0 << 2;
    QTest::newRow("last single note") << "aBCd" << 3 << 3;
    QTest::newRow("chord at the end") << "aB" << 0 << 1;
    QTest::newRow("single note before another") << "ab" << 0 << 0;
}

void TestRecords::topChordNote()
{
    QFETCH(QString, pattern);
    QFETCH(int, start);
    QFETCH(int, top);
    const auto voice = voiceOf(pattern);
    // Pointers are compared here, so the method must return the very note of the list and not an
    // equal one.
    QCOMPARE(voice->topChordNote(voice->notes[start]), voice->notes[top]);
}

void TestRecords::offsetRatios()
{
    Notation notation;
    Fingering fingering;
    Harmonic harmonic;
    Stopped stopped;
    UpBow upBow;
    for (OffsetRatio *record : std::initializer_list<OffsetRatio *>{&notation, &fingering, &harmonic, &stopped, &upBow}) {
        // Even an offset of zero, the value of an unmoved mark, sets the edited flag.
        record->setOffsetRatio(0, 0);
        QVERIFY(record->edited);
    }
    Direction direction;
    direction.setOffsetRatio(0.5, -1);
    QVERIFY(direction.edited);
    QCOMPARE(direction.offsetFontRatioY, -1.0);

    Credit credit(QDomDocument(), QStringLiteral("Title"));
    // Both values differ from zero, so the zeros checked below can come only from the reset.
    credit.setOffsetRatio(2, 3);
    QVERIFY(credit.edited);
    credit.resetOffsetRatio();
    QVERIFY(!credit.edited);
    QCOMPARE(credit.offsetRatioX, 0.0);
    QCOMPARE(credit.offsetRatioY, 0.0);
}

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
