/*
 * Takes each file of the MusicXML suite through a main window: import, one page setup step, a
 * click on a fixed list of layout controller buttons, a slider drag, one undo and the close. The
 * undo stack links the stages: it is emptied after the import, must hold one step after all the
 * controller clicks, and must have nothing left to undo after that step is undone.
 */
#include "testsupport.h"

#include "edit/stepstack.h"
#include "score.h"
#include "shell/dialogcontroller.h"
#include "shell/mainwindow.h"
#include "shell/pagedialog.h"

#include <QAbstractButton>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

// The layout controller over the public MusicXML test suite.

class TestControllerSweep : public QObject
{
    Q_OBJECT
private slots:
    void suiteSweep_data();
    void suiteSweep();
};

void TestControllerSweep::suiteSweep_data()
{
    QTest::addColumn<QString>("path");
    const QString corpus = corpusPath();
    // Skipping in the data slot skips the test itself, so a machine without the suite reports no
    // failure.
    if (corpus.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    const QStringList names = QDir(corpus).entryList({QStringLiteral("*.xml"), QStringLiteral("*.musicxml")},
                                                     QDir::Files, QDir::Name);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << QDir(corpus).filePath(name);
}

// Every suite file: a page step pushed, every controller step once in both measure modes and
// styles, then the page step undone; no crash or hang on the way.
void TestControllerSweep::suiteSweep()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    // A file that the import turns down ends its row here, without further checks.
    if (!window.importXmlFile2(false, path))
        return;
    Score *score = window.curScore();
    score->generateScore();
    // Leaves an empty stack, so that the count below covers just what follows the import.
    score->undoStack->clear();
    window.setPage();
    QTest::mouseClick(window.pageDialog->findChild<QRadioButton *>(QStringLiteral("radioButtonMesPerLineFixed")),
                      Qt::LeftButton);
    QTest::mouseClick(window.pageDialog->findChild<QRadioButton *>(QStringLiteral("radioButtonBand")), Qt::LeftButton);
    window.pageDialog->apply();
    window.pageDialog->hide();
    window.layoutController();
    // The order matters, as each button must be enabled when its turn comes. The
    // measures-per-stage buttons come while the page dialog's fixed choice holds, the measure
    // length buttons after radioButtonAutomatic.
    const QList<const char *> steps = {
        "pushButtonPartWidthPlus", "pushButtonPartWidthMinus", "pushButtonSpaceBtStagesWider",
        "pushButtonSpaceBtStagesNarrower", "pushButtonMeasuresPerStagePlus", "pushButtonMeasuresPerStageMinus",
        "checkBoxEqualLength", "pushButtonGapVoiceWider", "pushButtonGapVoiceNarrower", "pushButtonGapChordNoteWider",
        "pushButtonGapChordNoteNarrower", "pushButtonMaxChordWidthWider", "pushButtonMaxChordWidthNarrower",
        "pushButtonUniformSize", "pushButtonUniformTime", "pushButtonNoteFontSizePlus", "pushButtonNoteFontSizeMinus",
        "pushButtonNotePosOffsetPlus", "pushButtonNotePosOffsetMinus", "checkBoxLastPage", "checkBoxLastStage",
        "pushButtonHeaderWidthWider", "pushButtonHeaderWidthNarrower", "radioButtonAutomatic",
        "pushButtonMeasureLengthLonger", "pushButtonMeasureLengthShorter", "checkBoxTimeProportional",
        "radioButtonFixedNumber", "radioButtonGrid", "radioButtonBanded", "radioButtonScoreHorizontal",
        "radioButtonScoreVertical"};
    DialogController *controller = window.dialogController;
    for (const char *name : steps) {
        auto *button = controller->findChild<QAbstractButton *>(QLatin1String(name));
        // click() does nothing on a disabled button, so without this check a step could drop out
        // unnoticed.
        QVERIFY2(button->isEnabled(), name);
        button->click();
    }
    auto *slider = controller->findChild<QSlider *>();
    // Imitates a drag: press, move and release each send their own slider signal, which setting
    // the value alone would not.
    slider->setSliderDown(true);
    slider->setSliderPosition(80);
    slider->setSliderDown(false);
    // Still the page step alone: the controller's clicks and the drag add no step.
    QCOMPARE(score->undoStack->count(), 1);
    window.undo();
    QVERIFY(!score->undoStack->canUndo());
    QTest::mouseClick(controller->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QVERIFY(!controller->isVisible());
    window.closeFileForced();
    // No event loop runs here, so objects given to deleteLater() are destroyed now, while the
    // window still exists and within this file's row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestControllerSweep)
#include "tst_controllersweep.moc"
