#include "model/direction.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/itemref.h"
#include "scene/itemtags.h"
#include "scene/scene.h"
#include "score.h"
#include "testsupport.h"

#include <QGraphicsItem>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

// A tempo, rehearsal or navigation mark the file gives to every part, as exports made for part
// extraction do, is printed once over the line, and the file keeps every copy.
class TestMarksOnce : public QObject
{
    Q_OBJECT
private slots:
    void drawnOnce_data();
    void drawnOnce();
    void movedCopyStaysOne_data();
    void movedCopyStaysOne();

private:
    ScriptedPrompter prompter;
};

namespace {

// Three parts with the same ♩=72 and rehearsal "A" at measure 1 and the same segno at
// measure 2, where the second and third parts each have a ♩=80 of their own, at other times.
void readMarks(Score &score, bool horizontal, NotationStyle style)
{
    score.fileText = readTextFile(testDataPath(QStringLiteral("marks-every-part.xml")));
    score.parseScoreXml(false, false);
    QVERIFY2(!score.readFailed(), qPrintable(score.readError));
    for (Part *part : std::as_const(score.parts))
        part->notationstyle = style;
    score.page->scoreHorizontalQ = horizontal;
}

struct DrawnMark
{
    SymbolRef ref;
    QRectF box;
};

// The marks seen on the page, by measure (counted from 1), kind and text: where each copy is
// drawn and which copy it is.
QMap<QString, QList<DrawnMark>> drawnMarks(const Score &score)
{
    QMap<QString, QList<DrawnMark>> found;
    QSet<QString> seen;
    for (const QGraphicsItem *item : score.scene->items(Qt::AscendingOrder)) {
        if (itemTag(item, KeyItemType).toInt() != ItemDirection || !item->isVisible())
            continue;
        const SymbolRef ref = symbolRefOf(item);
        const Direction *direction = score.directionAt(ref);
        if (!direction || item->sceneBoundingRect().isEmpty())
            continue;
        // A tempo or rehearsal mark is drawn as a group with its handle: one copy once.
        const QString copy = QStringLiteral("%1/%2/%3/%4").arg(ref.measure).arg(ref.part).arg(ref.voice).arg(ref.index);
        if (seen.contains(copy))
            continue;
        seen.insert(copy);
        const QString kind = QStringLiteral("m%1 %2 %3").arg(ref.measure + 1).arg(int(direction->directionType)).arg(direction->text);
        found[kind].append({ref, item->sceneBoundingRect()});
    }
    return found;
}

QString markKey(int measure, DirectionType type, const QString &text)
{
    return QStringLiteral("m%1 %2 %3").arg(measure).arg(int(type)).arg(text);
}

void addCases()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    for (const bool horizontal : {true, false}) {
        for (const NotationStyle style : {StaffNotation, TozanTrad}) {
            const QString name = QStringLiteral("%1, %2").arg(horizontal ? "horizontal" : "vertical",
                                                              style == StaffNotation ? "staff" : "Tozan");
            QTest::newRow(qPrintable(name)) << horizontal << int(style);
        }
    }
}

// The direction elements of a written score, in their order, as written.
QStringList directionElements(const QString &xml)
{
    static const QRegularExpression element(QStringLiteral("<direction[ >].*?</direction>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QStringList found;
    for (auto match = element.globalMatch(xml); match.hasNext();)
        found.append(match.next().captured());
    return found;
}

} // namespace

void TestMarksOnce::drawnOnce_data()
{
    addCases();
}

void TestMarksOnce::drawnOnce()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    Score score(QStringLiteral("1.0.0"), 0, false);
    readMarks(score, horizontal, NotationStyle(style));
    const QString savedBefore = score.updateSaveXml(ExportOwn);
    const QString exportedBefore = score.updateSaveXml(ExportClean);
    QVERIFY(score.generateScore());

    const QString tempo = score.measures[0]->voice(0, 0)->directions[0]->text;
    const QString faster = score.measures[1]->voice(1, 0)->directions[1]->text;
    QVERIFY(tempo.endsWith(QLatin1String("72")));
    QVERIFY(faster.endsWith(QLatin1String("80")));
    const QMap<QString, QList<DrawnMark>> marks = drawnMarks(score);
    // The copies of one mark at one time: the first part's alone is drawn.
    for (const auto &[measure, type, text] : {std::tuple(1, DirectionMetronome, tempo),
                                              std::tuple(1, DirectionRehearsal, QStringLiteral("A")),
                                              std::tuple(2, DirectionSegno, QStringLiteral("nothing"))}) {
        const QList<DrawnMark> drawn = marks.value(markKey(measure, type, text));
        QVERIFY2(drawn.size() == 1, qPrintable(QStringLiteral("%1 drawn %2 times").arg(markKey(measure, type, text)).arg(drawn.size())));
        QCOMPARE(drawn[0].ref.part, 0);
    }
    // The same tempo at another time is a mark of its own: both are drawn.
    QCOMPARE(marks.value(markKey(2, DirectionMetronome, faster)).size(), 2);

    // The file keeps every copy: a save or an export writes the directions as it wrote them
    // before the pages were drawn, each part's copy as the first part's.
    const QString saved = score.updateSaveXml(ExportOwn);
    const QString exported = score.updateSaveXml(ExportClean);
    QCOMPARE(directionElements(saved), directionElements(savedBefore));
    QCOMPARE(directionElements(exported), directionElements(exportedBefore));
    for (const QString &written : {saved, exported}) {
        const QStringList elements = directionElements(written);
        QCOMPARE(elements.size(), 11);
        QCOMPARE(elements.filter(QStringLiteral("<metronome")).size(), 5);
        QCOMPARE(elements.filter(QStringLiteral("<rehearsal")).size(), 3);
        QCOMPARE(elements.filter(QStringLiteral("<segno")).size(), 3);
        // Each part's copy as the first part's.
        for (const int first : {0, 1, 2})
            QCOMPARE(elements.count(elements[first]), 3);
    }
}

void TestMarksOnce::movedCopyStaysOne_data()
{
    addCases();
}

void TestMarksOnce::movedCopyStaysOne()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    Score score(QStringLiteral("1.0.0"), 0, false);
    readMarks(score, horizontal, NotationStyle(style));
    QVERIFY(score.generateScore());
    Direction *first = score.measures[0]->voice(0, 0)->directions[0];
    const QString key = markKey(1, DirectionMetronome, first->text);
    const QRectF before = drawnMarks(score).value(key).value(0).box;
    QVERIFY(!before.isEmpty());

    // The user moves the drawn copy 3 note-font sizes later along time.
    const double along = 3.0;
    first->setOffsetRatio(first->offsetFontRatioX + first->clearance.x() + along,
                          first->offsetFontRatioY + first->clearance.y());
    QVERIFY(score.generateScore());
    const QList<DrawnMark> after = drawnMarks(score).value(key);
    QCOMPARE(after.size(), 1);
    QCOMPARE(after[0].ref.part, 0);
    const double moved = horizontal ? after[0].box.left() - before.left() : after[0].box.top() - before.top();
    const double expected = along * score.parts[0]->noteFontSize * score.page->pixelPerMillimeter;
    QVERIFY2(qAbs(moved - expected) < 0.5,
             qPrintable(QStringLiteral("moved %1, expected %2").arg(moved).arg(expected)));
}

QTEST_MAIN(TestMarksOnce)
#include "tst_marksonce.moc"
