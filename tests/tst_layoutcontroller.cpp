/*
 * Works the layout controller against a real score and checks the value each step leaves, whether
 * the score counts as modified, and that the undo stack gets no entry. Most tests build a Session,
 * which opens a fixture, lets the test adjust it, regenerates it and only then opens the
 * controller, so the widgets start from the adjusted values. Table-driven tests carry whole
 * functions in their rows: one prepares the score, another checks the outcome. Further tests cover
 * the ties to the style and page dialogs, a score deleted under the controller, translation, and
 * the message given when a stage can't take another measure.
 */
#include "editfixture.h"
#include "edit/stepstack.h"
#include "scene/itemtags.h"
#include "testsupport.h"

#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "score.h"
#include "shell/dialogcontroller.h"
#include "shell/dialogstyle.h"
#include "shell/mainwindow.h"
#include "shell/pagedialog.h"

#include <QAbstractButton>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

// The layout controller as the user works it beside the main window: its step buttons,
// switches and slider, what reaches the score, and the refresh of the other dialogs.

namespace {

// A window with the two-part, twelve-measure fixture open and the controller shown on it.
struct Session
{
    // Declared ahead of the window, so it is built before it and destroyed after it.
    ScriptedPrompter prompter;
    MainWindow window;
    Score *score = nullptr;

    // The order matters: the direction is set before "prepare", so a test may override it, and the
    // score is generated after "prepare", so the drawing matches the adjusted settings. Undo stack
    // and modified flag are reset next, which leaves later checks to see the controller's own
    // steps alone. The controller opens last and shows the final values.
    explicit Session(const std::function<void(Score &)> &prepare = {})
    {
        window.importXmlFile2(false, testDataPath(QStringLiteral("page-twelve.xml")));
        score = window.curScore();
        score->page->scoreHorizontalQ = true;
        if (prepare)
            prepare(*score);
        score->generateScore();
        score->undoStack->clear();
        score->setScoreModified(false);
        window.layoutController();
    }

    template<typename W = QAbstractButton>
    W *widget(const char *name) const
    {
        // Widgets are found by object name below the controller. A wrong name or type stops the
        // whole run with that name in the message, which says more than a crash on a null pointer
        // would.
        W *found = window.dialogController->findChild<W *>(QLatin1String(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }
    // Clicks near the left end, where a radio button or check box has its mark.
    void click(const char *name, int times = 1) const
    {
        QAbstractButton *button = widget(name);
        // The x position is 8 pixels, or the middle of a button narrower than 16: a width of 10
        // gives 5. The middle of a wide radio button could lie beyond its text, where a click may
        // not count.
        const QPoint mark(qMin(8, button->width() / 2), button->height() / 2);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(button, Qt::LeftButton, {}, mark);
    }
    QSlider *slider() const { return widget<QSlider>("sliderUniformity"); }
    // The slider pressed, dragged to `position` and released, as the mouse does it.
    void release(int position) const
    {
        // With tracking off, moving a pressed slider changes its position but not its value;
        // letting go takes the position over as the value. Releasing at the position it already
        // had therefore changes no value.
        slider()->setSliderDown(true);
        slider()->setSliderPosition(position);
        slider()->setSliderDown(false);
    }
};

// The measure frames' extent along the time axis, added up.
double frameLength(const Score &score)
{
    // Only selectable items tagged as measures count. The sum runs along x for a horizontal score
    // and along y for a vertical one, in scene coordinates, so it grows when the measures get
    // longer wherever the lines break.
    double length = 0.0;
    const bool horizontal = score.page->scoreHorizontalQ;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (itemTag(item, KeyItemType).isValid() && itemTag(item, KeyItemType).toInt() == ItemMeasure
            && (item->flags() & QGraphicsItem::ItemIsSelectable)) {
            const QRectF box = item->sceneBoundingRect();
            length += horizontal ? box.width() : box.height();
        }
    }
    return length;
}

// A setting as the score file keeps it.
QString saved(Score &score, const char *group, const char *key)
{
    // Goes through the XML the score would save, to show that a step reaches the file and not just
    // the object in memory. It reads the first element named by "group"; a missing group or key
    // gives an empty string.
    QDomDocument document;
    document.setContent(score.updateSaveXml(ExportOwn));
    return document.elementsByTagName(QLatin1String(group)).at(0).firstChildElement(QLatin1String(key)).text();
}

using Prepare = std::function<void(Score &)>;
using Check = std::function<void(const Session &)>;
using Operation = void (Score::*)(bool);

} // namespace

// Lets the three function types be columns of test data. The macro specializes a Qt template and
// so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Prepare)
Q_DECLARE_METATYPE(Check)
Q_DECLARE_METATYPE(Operation)

class TestLayoutController : public QObject
{
    Q_OBJECT
private slots:
    void measureLengthOutsideUndo();
    void noteFontSizeOfEveryPart();
    void maxChordWidth_data();
    void maxChordWidth();
    void sliderPositions();
    void slider_data();
    void slider();
    void enabling_data();
    void enabling();
    void styleDialogFollows();
    void undoOfEarlierStyleStep();
    void pageApplyRebinds();
    void goneScoreDoesNothing();
    void stepsAtTheirBounds_data();
    void stepsAtTheirBounds();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void moreMeasuresPerStage_data();
    void moreMeasuresPerStage();
};

// One press of Longer takes the scale from 1.2 to 1.26, five percent up, and Shorter brings it
// back. The score is marked modified although nothing goes on the undo stack.
void TestLayoutController::measureLengthOutsideUndo()
{
    // No names before the first line: its lines break by the measures' lengths alone.
    Session s([](Score &score) {
        // The length buttons are enabled while lines break automatically; the "minus to one" row
        // of enabling_data finds Longer disabled under a fixed count.
        score.page->autoNewLine = true;
        score.page->displayPartAbbrName = false;
    });
    QVERIFY(s.window.dialogController->isVisible());
    QCOMPARE(s.window.dialogController->windowTitle(), QStringLiteral("Kolvarine: Layout Controller"));
    const double before = frameLength(*s.score);
    s.click("pushButtonMeasureLengthLonger");
    QCOMPARE(s.score->page->measureScale, 1.26);
    QCOMPARE(saved(*s.score, "vorne-page", "measure-scale"), QStringLiteral("1.26"));
    QCOMPARE(s.score->undoStack->count(), 0);
    QVERIFY(s.score->modified);
    // The threshold sits a little below the five percent of the step, so the frames need not grow
    // by exactly that much.
    QVERIFY(frameLength(*s.score) > before * 1.04);
    s.click("pushButtonMeasureLengthShorter");
    QCOMPARE(s.score->page->measureScale, 1.2);
    QCOMPARE(frameLength(*s.score), before);
}

// The step is a factor applied to each part's own size, not one size given to all: 5, 4 and 6
// become 5.25, 4.2 and 6.3, and Minus returns each to where it began.
void TestLayoutController::noteFontSizeOfEveryPart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three.vtcx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(generatedScore(3, 2).toUtf8());
    // Closing writes out what is still buffered; the window reads the file by its path right
    // after.
    file.close();
    ScriptedPrompter prompter;
    MainWindow window;
    window.openFile2(path);
    Score *score = window.curScore();
    QVERIFY(score);
    QCOMPARE(score->parts.size(), 3);
    const QList<double> sizes = {5.0, 4.0, 6.0};
    for (int p = 0; p < 3; ++p)
        score->parts[p]->noteFontSize = sizes[p];
    // A part switched off for output must be resized along with the others, or its size would no
    // longer match theirs when it is switched on again.
    score->parts[1]->partOutput = false;
    window.layoutController();
    QTest::mouseClick(window.dialogController->findChild<QPushButton *>(QStringLiteral("pushButtonNoteFontSizePlus")),
                      Qt::LeftButton);
    QCOMPARE(score->parts[0]->noteFontSize, 5.25);
    QCOMPARE(score->parts[1]->noteFontSize, 4.2);
    QCOMPARE(score->parts[2]->noteFontSize, 6.3);
    QTest::mouseClick(window.dialogController->findChild<QPushButton *>(QStringLiteral("pushButtonNoteFontSizeMinus")),
                      Qt::LeftButton);
    for (int p = 0; p < 3; ++p)
        QCOMPARE(score->parts[p]->noteFontSize, sizes[p]);
}

// Steps multiply or divide by 1.05 and hold at 1.5 and 0.15. Eight steps up from 1.0 give about
// 1.477; the ninth would give 1.551 and stops at 1.5. Downward, 38 steps give about 0.1566 and the
// next would fall to 0.149, so it stops at 0.15.
void TestLayoutController::maxChordWidth_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<double>("width");
    QTest::newRow("8 wider") << 1.0 << "Wider" << 8 << std::pow(1.05, 8);
    QTest::newRow("9th wider holds") << 1.0 << "Wider" << 9 << 1.5;
    QTest::newRow("10th wider holds") << 1.0 << "Wider" << 10 << 1.5;
    QTest::newRow("38 narrower") << 1.0 << "Narrower" << 38 << 1.0 / std::pow(1.05, 38);
    QTest::newRow("39th narrower holds") << 1.0 << "Narrower" << 39 << 0.15;
    QTest::newRow("wider at the bottom") << 0.15 << "Wider" << 1 << 0.1575;
    // A stored value beyond a limit is not pulled back to it. Wider leaves 2.0 alone, while
    // Narrower divides it as usual to about 1.905, still above the limit.
    QTest::newRow("stored above, wider") << 2.0 << "Wider" << 1 << 2.0;
    QTest::newRow("stored above, narrower") << 2.0 << "Narrower" << 1 << 2.0 / 1.05;
    QTest::newRow("stored below, narrower") << 0.1 << "Narrower" << 1 << 0.1;
}

void TestLayoutController::maxChordWidth()
{
    QFETCH(double, start);
    QFETCH(QString, button);
    QFETCH(int, clicks);
    QFETCH(double, width);
    Session s([start](Score &score) { score.style->measureMaxChordWidth = start; });
    s.click(qPrintable(QStringLiteral("pushButtonMaxChordWidth") + button), clicks);
    QCOMPARE(s.score->style->measureMaxChordWidth, width);
}

// A ratio set from any position is shown at that position again.
void TestLayoutController::sliderPositions()
{
    Session s;
    for (int position = 0; position <= 100; ++position) {
        // Position 0 stands for a ratio of 0.02 and position 100 for 0.25, with even steps of
        // 0.0023 between. Turning such a ratio back into a position can land a hair below the
        // whole number, where cutting off the fraction would show one position too low; hence all
        // 101 are tried.
        s.score->style->timeTickRatio = 0.02 + (0.25 - 0.02) * position / 100;
        // The ratio was written straight into the style, so the controller is given the score
        // again to make it read the new value.
        s.window.dialogController->setScore(s.score);
        QCOMPARE(s.slider()->value(), position);
    }
}

void TestLayoutController::slider_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("shown");
    QTest::addColumn<Check>("step");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("result");
    QTest::addColumn<bool>("modified");
    // A ratio of 0.1 lies at 34.78 on the scale and is shown as 34, but position 34 itself means
    // 0.0982. An unmoved release must not write that back, or merely touching the slider would
    // alter the score.
    QTest::newRow("unmoved release") << 0.1 << 34 << Check([](const Session &s) { s.release(34); }) << 34 << 0.1
                                     << false;
    // Position 60 gives 0.02 + 0.23 * 0.6 = 0.158.
    QTest::newRow("release at 60") << 0.1 << 34 << Check([](const Session &s) { s.release(60); }) << 60 << 0.158
                                   << true;
    // The two buttons move the slider by five positions and stop at its ends: 98 goes to 100
    // rather than 103, 3 goes to 0, and 1 goes to 6.
    QTest::newRow("time at 98") << 0.02 + 0.23 * 0.98 << 98 << Check([](const Session &s) { s.click("pushButtonUniformTime"); })
                                << 100 << 0.25 << true;
    // The ratio at its end already: nothing changed to save.
    QTest::newRow("time at 100") << 0.25 << 100 << Check([](const Session &s) { s.click("pushButtonUniformTime"); })
                                 << 100 << 0.25 << false;
    QTest::newRow("size at 3") << 0.02 + 0.23 * 0.03 << 3 << Check([](const Session &s) { s.click("pushButtonUniformSize"); })
                               << 0 << 0.02 << true;
    QTest::newRow("time from 1") << 0.02 + 0.23 * 0.01 << 1 << Check([](const Session &s) { s.click("pushButtonUniformTime"); })
                                 << 6 << 0.02 + 0.23 * 0.06 << true;
    // A stored 0.5 is beyond the scale and shown at its end. The button sets the end value 0.25,
    // which is a change; releasing the slider at 100 moves nothing and leaves 0.5 as stored.
    QTest::newRow("ratio above the end") << 0.5 << 100 << Check([](const Session &s) { s.click("pushButtonUniformTime"); })
                                         << 100 << 0.25 << true;
    QTest::newRow("release at the end above it") << 0.5 << 100 << Check([](const Session &s) { s.release(100); })
                                                 << 100 << 0.5 << false;
}

void TestLayoutController::slider()
{
    QFETCH(double, ratio);
    QFETCH(int, shown);
    QFETCH(Check, step);
    QFETCH(int, position);
    QFETCH(double, result);
    QFETCH(bool, modified);
    Session s([ratio](Score &score) { score.style->timeTickRatio = ratio; });
    QCOMPARE(s.slider()->value(), shown);
    // Tracking must stay off: release() relies on it, and a drag would otherwise apply every
    // position on its way.
    QVERIFY(!s.slider()->hasTracking());
    step(s);
    QCOMPARE(s.slider()->value(), position);
    QCOMPARE(s.score->style->timeTickRatio, result);
    QCOMPARE(s.score->modified, modified);
    QCOMPARE(s.score->undoStack->count(), 0);
}

// Each row prepares a score, presses one button and then checks the setting together with the
// widgets that the new state switches on or off.
void TestLayoutController::enabling_data()
{
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Check>("check");
    // The checks capture this helper by value because they run after this function has returned.
    const auto enabled = [](const Session &s, const char *name) { return s.widget<QWidget>(name)->isEnabled(); };
    // At zero there is no space left to take away, so Narrower goes off while Wider stays on.
    QTest::newRow("banded narrower to zero")
        << Prepare([](Score &score) {
               score.page->drawStageLine = false;
               score.page->lineWidthPad = 0.5;
           })
        << "pushButtonSpaceBtStagesNarrower" << Check([enabled](const Session &s) {
               QCOMPARE(s.score->page->lineWidthPad, 0.0);
               QVERIFY(!enabled(s, "pushButtonSpaceBtStagesNarrower"));
               QVERIFY(enabled(s, "pushButtonSpaceBtStagesWider"));
           });
    // With stage lines drawn neither spacing button is available, even though the stored space is
    // 2.0. The next row shows them both coming back when the lines go.
    QTest::newRow("banded to grid") << Prepare([](Score &score) {
        score.page->drawStageLine = false;
        score.page->lineWidthPad = 2.0;
    }) << "radioButtonGrid" << Check([enabled](const Session &s) {
        QVERIFY(s.score->page->drawStageLine);
        QVERIFY(!enabled(s, "pushButtonSpaceBtStagesNarrower"));
        QVERIFY(!enabled(s, "pushButtonSpaceBtStagesWider"));
    });
    QTest::newRow("grid to banded") << Prepare([](Score &score) {
        score.page->drawStageLine = true;
        score.page->lineWidthPad = 2.0;
    }) << "radioButtonBanded" << Check([enabled](const Session &s) {
        QVERIFY(!s.score->page->drawStageLine);
        QCOMPARE(saved(*s.score, "vorne-page", "draw-stage-line"), QStringLiteral("false"));
        QVERIFY(s.widget("radioButtonBanded")->isChecked());
        QVERIFY(enabled(s, "pushButtonSpaceBtStagesNarrower"));
        QVERIFY(enabled(s, "pushButtonSpaceBtStagesWider"));
    });
    // One measure per stage is the least, so Minus goes off there. Under a fixed count the equal
    // length box is available and the time proportional box and length buttons are not; the
    // "automatic" row expects the opposite.
    QTest::newRow("minus to one") << Prepare([](Score &score) { score.page->measuresPerLine = 2; })
                                  << "pushButtonMeasuresPerStageMinus" << Check([enabled](const Session &s) {
                                         QCOMPARE(s.score->page->measuresPerLine, 1);
                                         QVERIFY(!enabled(s, "pushButtonMeasuresPerStageMinus"));
                                         QVERIFY(enabled(s, "pushButtonMeasuresPerStagePlus"));
                                         QVERIFY(enabled(s, "checkBoxEqualLength"));
                                         QVERIFY(!enabled(s, "checkBoxTimeProportional"));
                                         QVERIFY(!enabled(s, "pushButtonMeasureLengthLonger"));
                                     });
    QTest::newRow("automatic") << Prepare([](Score &) {}) << "radioButtonAutomatic"
                               << Check([enabled](const Session &s) {
                                      QVERIFY(s.score->page->autoNewLine);
                                      QVERIFY(!enabled(s, "pushButtonMeasuresPerStageMinus"));
                                      QVERIFY(!enabled(s, "pushButtonMeasuresPerStagePlus"));
                                      QVERIFY(!enabled(s, "checkBoxEqualLength"));
                                      QVERIFY(enabled(s, "checkBoxTimeProportional"));
                                      QVERIFY(enabled(s, "pushButtonMeasureLengthLonger"));
                                      QVERIFY(enabled(s, "pushButtonMeasureLengthShorter"));
                                  });
    // Unlike the space between stages, this button stays enabled at zero. The width stops at 0.0
    // and does not go negative from 0.3.
    QTest::newRow("header narrower to zero") << Prepare([](Score &score) { score.page->headerAreaWidth = 0.3; })
                                             << "pushButtonHeaderWidthNarrower" << Check([enabled](const Session &s) {
                                                    QCOMPARE(s.score->page->headerAreaWidth, 0.0);
                                                    QVERIFY(enabled(s, "pushButtonHeaderWidthNarrower"));
                                                });
    // Session starts with a horizontal score, so this radio button is already selected when it is
    // pressed.
    QTest::newRow("selected radio again") << Prepare([](Score &) {}) << "radioButtonScoreHorizontal"
                                          << Check([](const Session &s) {
                                                 QVERIFY(s.score->page->scoreHorizontalQ);
                                                 // The writing direction it had: nothing to save.
                                                 QVERIFY(!s.score->modified);
                                             });
    QTest::newRow("vertical") << Prepare([](Score &) {}) << "radioButtonScoreVertical" << Check([](const Session &s) {
        QVERIFY(!s.score->page->scoreHorizontalQ);
        QVERIFY(s.widget("radioButtonScoreVertical")->isChecked());
    });
}

void TestLayoutController::enabling()
{
    QFETCH(Prepare, prepare);
    QFETCH(QString, button);
    QFETCH(Check, check);
    Session s(prepare);
    // A disabled button ignores the mouse, so without this a row could fail in its check for a
    // reason that is hard to see.
    QVERIFY(s.widget(qPrintable(button))->isEnabled());
    s.click(qPrintable(button));
    // A failing QVERIFY or QCOMPARE within a check returns from that lambda alone. The test is
    // marked as failed, but the line below still runs.
    check(s);
    QCOMPARE(s.score->undoStack->count(), 0);
}

// After a step an open style dialog shows the score's values, so its Apply writes no old
// value back.
void TestLayoutController::styleDialogFollows()
{
    Session s;
    // The style dialog has to be open before the steps, since the test is about a dialog that
    // already holds the older values.
    s.window.setStyle();
    const auto box = [&s](const char *name) {
        return s.window.dialogStyle->findChild<QDoubleSpinBox *>(QLatin1String(name));
    };
    s.click("pushButtonMaxChordWidthWider");
    QCOMPARE(box("doubleSpinBoxMeasureMaxChordWidth")->value(), 1.05);
    s.release(60);
    QCOMPARE(box("doubleSpinBoxTimeTickRatio")->value(), 0.158);
    // Apply finds the dialog's values equal to the score's, so it adds no undo entry and both
    // steps survive.
    QTest::mouseClick(s.window.dialogStyle->findChild<QPushButton *>(QStringLiteral("pushButtonApply")), Qt::LeftButton);
    QCOMPARE(s.score->undoStack->count(), 0);
    QCOMPARE(s.score->style->timeTickRatio, 0.158);
    QCOMPARE(s.score->style->measureMaxChordWidth, 1.05);
}

// Settings steps swap whole snapshots: undoing an earlier style step takes a later controller
// step back with it, and its redo brings that step again.
void TestLayoutController::undoOfEarlierStyleStep()
{
    Session s;
    s.window.setStyle();
    s.window.dialogStyle->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBoxGapVoice"))->setValue(0.5);
    QTest::mouseClick(s.window.dialogStyle->findChild<QPushButton *>(QStringLiteral("pushButtonApply")), Qt::LeftButton);
    QCOMPARE(s.score->undoStack->undoText(), QStringLiteral("UpdateStyle"));
    s.click("pushButtonMaxChordWidthWider");
    // The count is still 1, that of the style dialog's Apply; the controller's step has added
    // none.
    QCOMPARE(s.score->undoStack->count(), 1);
    s.window.undo();
    QCOMPARE(s.score->style->gapVoice, 0.0);
    s.window.redo();
    QCOMPARE(s.score->style->gapVoice, 0.5);
    // Apply was pressed while this width was still 1.0, yet redo gives 1.05: the state put back is
    // the one that undo swapped out, with the controller's step in it.
    QCOMPARE(s.score->style->measureMaxChordWidth, 1.05);
}

// The page dialog's Apply binds the controller again, shown or not.
void TestLayoutController::pageApplyRebinds()
{
    Session s;
    // Hidden on purpose: Apply must update the controller's widgets even while nobody sees them,
    // so they are right when it is shown again.
    s.window.dialogController->hide();
    s.window.setPage();
    QTest::mouseClick(s.window.pageDialog->findChild<QRadioButton *>(QStringLiteral("radioButtonBand")), Qt::LeftButton);
    QTest::mouseClick(s.window.pageDialog->findChild<QRadioButton *>(QStringLiteral("radioButtonAutoNewLine")),
                      Qt::LeftButton);
    QTest::mouseClick(s.window.pageDialog->findChild<QPushButton *>(QStringLiteral("pushButtonApply")), Qt::LeftButton);
    QVERIFY(s.widget("radioButtonBanded")->isChecked());
    QVERIFY(s.widget("radioButtonAutomatic")->isChecked());
    // These two follow from the new settings: banded stages allow their spacing to change, and
    // automatic line breaks leave no fixed count to raise.
    QVERIFY(s.widget("pushButtonSpaceBtStagesWider")->isEnabled());
    QVERIFY(!s.widget("pushButtonMeasuresPerStagePlus")->isEnabled());
}

// A controller whose score was closed takes no step.
void TestLayoutController::goneScoreDoesNothing()
{
    ScriptedPrompter prompter;
    // Stands alone without a main window, so the test owns the score and can delete it while the
    // controller is still bound to it.
    DialogController controller;
    auto *score = new Score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    score->setXml(QStringLiteral("one.vtcx"), generatedScore(1, 1));
    score->parseScoreXml(false, false);
    controller.setScore(score);
    QSignalSpy steps(&controller, &DialogController::sigUpdateDialogs);
    controller.findChild<QPushButton *>(QStringLiteral("pushButtonPartWidthPlus"))->click();
    // Shows that a step with a living score is reported once. Without it, the unchanged count at
    // the end could also mean that the signal never fires.
    QCOMPARE(steps.count(), 1);
    delete score;
    // Nobody tells the controller to let go of the score, so every button, and then the slider,
    // has to find out that it is gone before touching it.
    for (auto *button : controller.findChildren<QAbstractButton *>())
        button->click();
    auto *slider = controller.findChild<QSlider *>();
    slider->setSliderDown(true);
    slider->setSliderPosition(90);
    slider->setSliderDown(false);
    QCOMPARE(steps.count(), 1);
}

// The rows name a Score operation directly and pass by the controller, because its buttons may be
// disabled in just these states. An argument of false asks for the smaller value.
void TestLayoutController::stepsAtTheirBounds_data()
{
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<bool>("argument");
    QTest::addColumn<Check>("check");
    QTest::addColumn<bool>("changes");
    QTest::newRow("measures per stage while automatic")
        << Prepare([](Score &score) { score.page->autoNewLine = true; }) << &Score::controllNumMeasuresPerStage << true
        << Check([](const Session &s) { QCOMPARE(s.score->page->measuresPerLine, 4); }) << false;
    // A stored 0 is kept as it is: the step neither lowers it to -1 nor lifts it to 1.
    QTest::newRow("measures per stage stored at 0")
        << Prepare([](Score &score) { score.page->measuresPerLine = 0; }) << &Score::controllNumMeasuresPerStage
        << false << Check([](const Session &s) { QCOMPARE(s.score->page->measuresPerLine, 0); }) << false;
    QTest::newRow("space between stages stays at 0")
        << Prepare([](Score &) {}) << &Score::controllSpaceBtStages << false
        << Check([](const Session &s) { QCOMPARE(s.score->page->lineWidthPad, 0.0); }) << false;
    // This gap has no floor at zero. The step subtracts 0.05, so 0.0 becomes -0.05 and the score
    // counts as modified.
    QTest::newRow("gap between voices below 0")
        << Prepare([](Score &) {}) << &Score::controllGapVoice << false
        << Check([](const Session &s) { QCOMPARE(s.score->style->gapVoice, -0.05); }) << true;
    // The step changes the one scale kept by the page and leaves every part's own scale at 1.0.
    QTest::newRow("part width is the page's")
        << Prepare([](Score &) {}) << &Score::controllPartWidth << true << Check([](const Session &s) {
               QCOMPARE(s.score->page->lineWidthScale, 3.03);
               for (const Part *part : s.score->parts)
                   QCOMPARE(part->partWidthScale, 1.0);
           }) << true;
}

// Each step regenerates the score, also where the value held; only a change marks it modified.
void TestLayoutController::stepsAtTheirBounds()
{
    QFETCH(Prepare, prepare);
    QFETCH(Operation, operation);
    QFETCH(bool, argument);
    QFETCH(Check, check);
    QFETCH(bool, changes);
    Session s(prepare);
    // An item of no build: a regeneration clears it away.
    QPointer<QGraphicsTextItem> stray = s.score->scene->addText(QStringLiteral("stray"));
    (s.score->*operation)(argument);
    check(s);
    QCOMPARE(s.score->modified, changes);
    // The QPointer turns null when the item is deleted, which proves that the scene was rebuilt
    // even in the rows where the value held.
    QVERIFY(!stray);
    QCOMPARE(s.score->undoStack->count(), 0);
}

void TestLayoutController::textsFollowTheLanguage_data()
{
    addLanguageRows();
}

// No score is open and the controller is never shown: it exists with the window, and its texts
// must follow the language all the same.
void TestLayoutController::textsFollowTheLanguage()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    const ExpectedTexts expected(file);
    QVERIFY(expected.loaded);
    ScriptedPrompter prompter;
    MainWindow window;
    DialogController *controller = window.dialogController;
    const auto text = [controller](const char *name) {
        return controller->findChild<QAbstractButton *>(QLatin1String(name))->text();
    };
    const auto title = [controller](const char *name) {
        return controller->findChild<QGroupBox *>(QLatin1String(name))->title();
    };
    QCOMPARE(text("pushButtonMeasuresPerStageMinus"), QStringLiteral("- 1"));
    QCOMPARE(title("groupBoxMeasuresPerStage"), QStringLiteral("Measures Per Stage"));
    QCOMPARE(title("groupBoxUniformity"), QStringLiteral("Uniformity in Note Size vs Time Length"));

    window.findChild<QAction *>(entry)->trigger();
    const QString translatedTitle = expected("DialogController", "Kolvarine: Layout Controller", QString());
    // An empty title on both sides would compare as equal, so the expected one must hold some
    // text.
    QVERIFY(!translatedTitle.isEmpty());
    QCOMPARE(controller->windowTitle(), translatedTitle);
    QCOMPARE(text("pushButtonPartWidthPlus"), expected("DialogController", "Wider", QString()));
    QCOMPARE(text("pushButtonUniformTime"), expected("DialogController", "More Uniform in Time", QString()));
    QCOMPARE(text("checkBoxLastStage"), expected("DialogController", "Last Stage", QString()));
    QCOMPARE(title("groupBoxGapChordNote"), expected("DialogController", "Gap between Chord Notes", QString()));
    // The labels made of a sign and a number read the same in every language and must survive the
    // switch in both directions.
    QCOMPARE(text("pushButtonMeasuresPerStageMinus"), QStringLiteral("- 1"));
    QCOMPARE(text("pushButtonMeasuresPerStagePlus"), QStringLiteral("+ 1"));

    window.findChild<QAction *>(QStringLiteral("actionEnglish"))->trigger();
    QCOMPARE(controller->windowTitle(), QStringLiteral("Kolvarine: Layout Controller"));
    QCOMPARE(text("pushButtonClose"), QStringLiteral("Close"));
    QCOMPARE(text("pushButtonMeasuresPerStagePlus"), QStringLiteral("+ 1"));
}

void TestLayoutController::moreMeasuresPerStage_data()
{
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("told");
    // Notes this large fill a stage with fewer measures than the fixed count; small ones
    // leave room for more.
    const auto sized = [](double factor) {
        return [factor](Score &score) {
            for (Part *part : std::as_const(score.parts))
                part->noteFontSize *= factor;
        };
    };
    const auto large = sized(4.0);
    QTest::newRow("room for another measure") << Prepare(sized(0.5)) << true << false;
    QTest::newRow("stages full by their contents") << Prepare(large) << false << true;
    // The same large notes as in the row before, but with equal lengths off the stages do take the
    // extra measure, and no message is due.
    QTest::newRow("free sizes keep the count") << Prepare([large](Score &score) {
        large(score);
        score.page->measureEqualLength = false;
    }) << true << false;
}

// "+ 1" under fixed stages: the stages take another measure each, or, where equal lengths
// leave no room for one, the log says why the page stayed as it was, once for the press.
void TestLayoutController::moreMeasuresPerStage()
{
    QFETCH(Prepare, prepare);
    QFETCH(bool, moved);
    QFETCH(bool, told);
    Session s(prepare);
    // Lists the line each generated measure sits on. Two lists differ as soon as one measure has
    // moved to another stage, for instance when groups of four become groups of five.
    const auto lines = [&s] {
        QList<int> numbers;
        for (const Measure *measure : std::as_const(s.score->measuresGen))
            numbers.append(measure->lineNumber);
        return numbers;
    };
    const QList<int> before = lines();
    const int count = s.score->page->measuresPerLine;
    // Remembers where the log ends, so that only what this press adds is searched.
    const qsizetype logged = s.score->logText.size();
    s.click("pushButtonMeasuresPerStagePlus");
    // The setting goes up in every row, also where the page can't follow it; the message then
    // explains the difference.
    QCOMPARE(s.score->page->measuresPerLine, count + 1);
    QCOMPARE(lines() != before, moved);
    const QString why = QStringLiteral("Turn Equal Length off to keep %1 measures per stage: with equal lengths no "
                                       "stage took another measure")
                            .arg(count + 1);
    // Counts the occurrences instead of just looking for one, as several full stages must not
    // repeat the message.
    QCOMPARE(s.score->logText.mid(logged).count(why), told ? 1 : 0);
    // Said where the user looks as well: the status bar.
    QCOMPARE(s.window.statusBar()->currentMessage().startsWith(why), told);
}

// Supplies the main function with the application object that the widgets need; the moc file below
// belongs to the class defined in this source.
QTEST_MAIN(TestLayoutController)
#include "tst_layoutcontroller.moc"
