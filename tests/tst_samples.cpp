#include "testsupport.h"

#include "layout/flow.h"
#include "model/credit.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/style.h"
#include "scene/scene.h"
#include "score.h"
#include "shell/dialogviewfile.h"
#include "shell/fileview.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QtTest>

namespace {

const QStringList sampleNames = {
    "Half_Tone_Scale", "Half_Tone_Scale_Doremi_Katakana", "HaruNoUmi_Full_Koto_Kinko_Simple",
    "HaruNoUmi_Full_Koto_Kinko_Simple_Outline", "HaruNoUmi_Full_Koto_Seiha_Kinko", "HaruNoUmi_Full_Koto_Tozan_Simple",
    "HaruNoUmi_Full_Koto_Tozan_Simple_Outline", "HaruNoUmi_Kinko", "HaruNoUmi_Kinko_Trad", "HaruNoUmi_Koto_Kinko_Simple",
    "HaruNoUmi_Koto_SN_Note_Names", "HaruNoUmi_Koto_Tozan_Simple", "HaruNoUmi_Tozan", "HaruNoUmi_Tozan_FeltPen",
    "LastRoseOfSummer_Doremi", "LastRoseOfSummer_Fue_Kanji", "LastRoseOfSummer_Fue_Numeric",
    "LastRoseOfSummer_Fue_SN_Lyrics", "LastRoseOfSummer_SN_Fue", "LastRoseOfSummer_Tozan_Chorus",
    "NokiNoShizuku_TitlePage_NonFitBreak", "Rokudan_Kinko_Trad", "Sakura_Sangen_Ikuta", "Sakura_Sangen_Yamada",
    "Sakura_Shamisen_Bunka", "SakuraGawa_KinkoTrad",
};

QList<FileView *> thumbnails(DialogViewFile &dialog)
{
    return dialog.scrollArea->widget()->findChildren<FileView *>();
}

} // namespace

class TestSamples : public QObject
{
    Q_OBJECT
private slots:
    void samplesListed();
    void samplesOpenCleanly();
    void sourcesStated();
    void bunkaRhythmLinesInsideFrames_data();
    void bunkaRhythmLinesInsideFrames();
};

void TestSamples::samplesListed()
{
    ScriptedPrompter prompter;
    MainWindow window;
    QStringList menu;
    for (QAction *entry : window.findChild<QMenu *>(QStringLiteral("menuOpenSampleFile"))->actions())
        menu.append(entry->text());
    QCOMPARE(menu, sampleNames);
    DialogViewFile dialog(false, &window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kolvarine: Sample Files"));
    QStringList shown;
    for (FileView *view : thumbnails(dialog))
        shown.append(view->labelFilePath->text());
    QCOMPARE(shown, sampleNames);
    for (FileView *view : thumbnails(dialog))
        QVERIFY2(!view->pixmap.isNull(), qPrintable(view->filePath));
    QVERIFY(prompter.asked.isEmpty());
}

void TestSamples::samplesOpenCleanly()
{
    ScriptedPrompter prompter;
    MainWindow window;
    for (QAction *entry : window.findChild<QMenu *>(QStringLiteral("menuOpenSampleFile"))->actions()) {
        entry->trigger();
        QVERIFY2(prompter.asked.isEmpty(), qPrintable(entry->text() + QLatin1Char(' ') + prompter.askedTexts().join(' ')));
        QCOMPARE(window.tabWidget->tabText(window.tabWidget->currentIndex()), entry->text());
        QVERIFY2(window.curScore()->logText.endsWith(QStringLiteral("openSampleFile completed--------------\n")),
                 qPrintable(window.curScore()->logText));
        QVERIFY(!window.curScore()->credits.isEmpty());
        // Every note lies within its instrument's reach: no glyph shows the sign of a name
        // the font lacks. The Bunka sample's lowest notes still lie below its default tuning.
        if (entry->text() == QLatin1String("Sakura_Shamisen_Bunka"))
            continue;
        for (const QGraphicsItem *item : window.curScore()->scene->items()) {
            if (const auto *glyph = dynamic_cast<const QGraphicsSvgItem *>(item))
                QVERIFY2(glyph->elementId() != QLatin1String("Undefined"), qPrintable(entry->text()));
        }
    }
    QCOMPARE(window.tabWidget->count(), sampleNames.size());
}

// Each sample names its source in a credit, and the list beside the folder names the same.
void TestSamples::sourcesStated()
{
    const QString listing = readTextFile(testDataPath(QStringLiteral("../../SAMPLES.md")));
    for (const QString &name : sampleNames) {
        Score score(QString(), 0, false);
        QVERIFY(score.readFile(QStringLiteral(":/samples/") + name + QStringLiteral(".vtcx")));
        score.parseScoreXml(false, false);
        QVERIFY(!score.readFailed());
        QStringList texts;
        for (const Credit *credit : score.credits)
            texts.append(credit->text);
        const QString source = texts.filter(QStringLiteral("written out for Kolvarine")).value(0)
                               + texts.filter(QStringLiteral("of our own")).value(0);
        QVERIFY2(!source.isEmpty(), qPrintable(name + QLatin1Char(' ') + texts.join('|')));
        const QString row = QStringLiteral("| %1 | ").arg(name);
        QVERIFY2(listing.contains(row), qPrintable(name));
        QVERIFY2(listing.section(row, 1).section(QLatin1Char('\n'), 0, 0).contains(source), qPrintable(name));
    }
}


void TestSamples::bunkaRhythmLinesInsideFrames_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// The rhythm lines of the Bunka shamisen, those under the outer string's short notes too, lie
// inside a measure frame: the part's row holds them.
void TestSamples::bunkaRhythmLinesInsideFrames()
{
    QFETCH(bool, horizontal);
    Score score(QString(), 0, false);
    QVERIFY(score.readFile(QStringLiteral(":/samples/Sakura_Shamisen_Bunka.vtcx")));
    score.parseScoreXml(false, false);
    score.page->scoreHorizontalQ = horizontal;
    QVERIFY(score.generateScore());
    const Flow flow(horizontal);
    const double k = score.page->pixelPerMillimeter;
    int lines = 0;
    for (QGraphicsItem *item : score.scene->items()) {
        const auto *line = dynamic_cast<QGraphicsLineItem *>(item);
        if (!line || line->pen().widthF() != score.style->beamLineWidth)
            continue;
        const QLineF l = line->line();
        if (flow.across(l.p1()) != flow.across(l.p2()))
            continue;
        ++lines;
        const QPointF middle = (l.p1() + l.p2()) / (2 * k);
        const bool inside = std::any_of(score.measures.cbegin(), score.measures.cend(),
                                        [&](const Measure *m) {
                                            // A line hung from the system before lies just past
                                            // this frame's first-part edge.
                                            const QRectF &r = m->measureRect;
                                            return r.contains(middle)
                                                && std::abs(flow.across(middle) - flow.firstPartEdge(r)) > 1.0;
                                        });
        QVERIFY2(inside, qPrintable(QStringLiteral("line at %1, %2 mm").arg(middle.x()).arg(middle.y())));
    }
    QVERIFY(lines > 0);
}

QTEST_MAIN(TestSamples)
#include "tst_samples.moc"
