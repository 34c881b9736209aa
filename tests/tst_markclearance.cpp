#include "collisions.h"
#include "io/xmltext.h"
#include "layout/alignitem.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/itemref.h"
#include "scene/itemtags.h"
#include "scene/scene.h"
#include "score.h"
#include "testsupport.h"

#include <QFile>
#include <QTest>

// What a mark keeps clear of on whole pages of hand-made scores, measured on the drawn items:
// words too deep for their row go past their notes, not onto them.
class TstMarkClearance : public QObject
{
    Q_OBJECT

private slots:
    void marksPastTheirNotes_data();
    void marksPastTheirNotes();

private:
    ScriptedPrompter prompter;
};

namespace {

std::unique_ptr<Score> built(const QString &name, bool horizontal, int style)
{
    QFile file(testDataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto score = std::make_unique<Score>(QStringLiteral("5.0.8"), 0, false);
    score->fileText = xmlTextFromBytes(file.readAll());
    score->parseScoreXml(false, false);
    if (score->readFailed())
        return nullptr;
    for (Part *part : score->parts)
        part->notationstyle = NotationStyle(style);
    score->page->scoreHorizontalQ = horizontal;
    score->creditDate = QDate(2026, 3, 4);
    if (!score->generateScore())
        return nullptr;
    return score;
}

std::unique_ptr<Score> builtRow()
{
    QFETCH(QString, file);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    return built(file, horizontal, style);
}

// Every notation style and writing direction the placement is written once for.
void addEveryWay(const char *file)
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (const NotationStyle style : {StaffNotation, TozanTrad}) {
        for (const bool horizontal : {true, false}) {
            QTest::addRow("%s %s", style == StaffNotation ? "staff" : "Tozan", horizontal ? "horizontal" : "vertical")
                << QString::fromLatin1(file) << int(style) << horizontal;
        }
    }
}

} // namespace

void TstMarkClearance::marksPastTheirNotes_data()
{
    addEveryWay("marks-drum-words.xml");
}

// Words of two lines and two words at beamed eighths of a drum part between two other parts,
// deeper than the row makes room for: each stands past the notes, stems and beams, off the
// bar lines and off the other words, if need be out of its row.
void TstMarkClearance::marksPastTheirNotes()
{
    const auto score = builtRow();
    QVERIFY(score);
    using namespace collisions;
    const Faults own = findMarksOverOwnPart(*score);
    QVERIFY(own.examined >= 3);
    const Faults faults = own + findBarLinesThroughMarks(*score) + findMarksOverMarks(*score);
    const QStringList found = faults.select({Fault::MarkOverNote, Fault::MarkOverLine, Fault::BarLineThroughMark,
                                             Fault::MarkOverMark});
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

QTEST_MAIN(TstMarkClearance)
#include "tst_markclearance.moc"
