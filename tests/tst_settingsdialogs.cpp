/*
 * Works two settings dialogs with simulated clicks and typed keys, then compares the score's page
 * or style fields, its undo stack and its drawn scene with what the user should get. Most tests
 * build a Session, open a dialog so that it binds to the current score, edit widgets found by
 * object name, press Apply or OK and check the result. The edge cases are data rows of three
 * callables, run before the dialog opens, while it is open and at the end. Dialog sizes outlive
 * the dialogs, so stored settings are cleared before each test. The last test takes a folder of
 * scores through the dialogs and the scale editor and undoes the changes.
 */
#include "editfixture.h"
#include "edit/stepstack.h"
#include "scene/itemtags.h"
#include "testsupport.h"

#include "model/page.h"
#include "model/style.h"
#include "score.h"
#include "shell/mainwindow.h"
#include "shell/dialogscaletemplate.h"
#include "shell/dialogstyle.h"
#include "shell/pagedialog.h"
#include "shell/scaledialog.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>

// The page and style settings dialogs as the user works them beside the main window: their
// widgets, Apply, OK, Cancel and Set Default Values, and what reaches the score.

namespace {

// A window with the two-part, twelve-measure fixture open, laid out horizontally.
struct Session
{
    // Members are built in this order and destroyed in reverse, so the prompter exists before the
    // window does and outlives it.
    ScriptedPrompter prompter;
    MainWindow window;
    // Set once, from the tab that is current after the import. It does not follow later tab
    // changes, which lets styleFollowsTabs() find its way back to the first score.
    Score *score = nullptr;

    // Page fields are written directly and not through the dialog, so the dialog's own path to the
    // score stays untouched until a test uses it. With automatic line breaks off and four measures
    // a line, the twelve measures make three lines.
    Session()
    {
        window.importXmlFile2(false, testDataPath(QStringLiteral("page-twelve.xml")));
        score = window.curScore();
        score->page->scoreHorizontalQ = true;
        score->page->autoNewLine = false;
        score->page->measuresPerLine = 4;
        score->generateScore();
        // Tests compare the stack's count with small absolute numbers, so it has to start at 0
        // after the setup.
        score->undoStack->clear();
    }

    // The name must be the widget's object name and W its class or a base of it. findChild() gives
    // null otherwise, and the callers use the result without a test.
    template<typename W>
    W *page(const char *name) const
    {
        return window.pageDialog->findChild<W *>(QLatin1String(name));
    }
    template<typename W>
    W *style(const char *name) const
    {
        return window.dialogStyle->findChild<W *>(QLatin1String(name));
    }
    // A press and release at the middle of the button, delivered as mouse events, so the click
    // takes the same way through the widget as the user's.
    void click(const char *button) const { QTest::mouseClick(page<QPushButton>(button), Qt::LeftButton); }
    void clickStyle(const char *button) const
    {
        QTest::mouseClick(style<QPushButton>(button), Qt::LeftButton);
    }
    void choose(const char *radio) const { QTest::mouseClick(page<QRadioButton>(radio), Qt::LeftButton); }
};

// Measure frames per line: frames that share their place across the time axis.
QList<int> framesPerLine(const Score &score)
{
    // The key is a line's rounded position across the time axis and the value its count of frames.
    // QMap sorts by key, so the counts come out in order of position whatever order the scene
    // lists its items in.
    QMap<int, int> lines;
    const bool horizontal = score.page->scoreHorizontalQ;
    for (const QGraphicsItem *item : score.scene->items()) {
        // An unset tag would turn into 0 in toInt(), so validity is tested before the kind. The
        // selectable flag narrows the tagged items to those that count as frames.
        if (itemTag(item, KeyItemType).isValid() && itemTag(item, KeyItemType).toInt() == ItemMeasure
            && (item->flags() & QGraphicsItem::ItemIsSelectable))
            ++lines[qRound(horizontal ? item->scenePos().y() : item->scenePos().x())];
    }
    return lines.values();
}

QString logTail(const Score &score, int lines)
{
    return score.logText.split(QLatin1Char('\n')).mid(-lines - 1).join(QLatin1Char('\n'));
}

// Scene items drawn with a pen `width` scene units wide.
int itemsWithPenWidth(const Score &score, int width)
{
    // Two casts are needed because QGraphicsLineItem has a pen but does not derive from
    // QAbstractGraphicsShapeItem. Items of other classes are passed over. Widths are compared as
    // whole numbers, and each match adds 1 through the bool.
    int count = 0;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (const auto *shape = dynamic_cast<const QAbstractGraphicsShapeItem *>(item))
            count += shape->pen().width() == width;
        else if (const auto *line = dynamic_cast<const QGraphicsLineItem *>(item))
            count += line->pen().width() == width;
    }
    return count;
}

// Answers each font chooser with the next of `fonts`; a cancel when they run out.
class FontPrompter : public ScriptedPrompter
{
public:
    QList<QFont> fonts;
    QFont font(QWidget *parent, const QString &title, const QFont &initial, bool *ok) override
    {
        // The base call comes first so that the request is recorded in `asked`, which styleFonts()
        // counts. With no font queued, the base's answer in *ok stands.
        ScriptedPrompter::font(parent, title, initial, ok);
        if (fonts.isEmpty())
            return initial;
        *ok = true;
        // The font is taken off the queue, so the next chooser gets the one after it.
        return fonts.takeFirst();
    }
};

using Step = std::function<void(Session &)>;

} // namespace

// Lets a Step travel in a QVariant, which addColumn() and QFETCH need to carry callables as test
// data. The macro specializes a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Step)

class TestSettingsDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pageApplyMeasuresPerStage();
    void pageCancelLeavesScore();
    void pageEdgeCases_data();
    void pageEdgeCases();
    void pageGeometryKept();
    void styleApplyStageLineWidth();
    void styleRatioOutsideTheBox();
    void styleDefaults();
    void styleFonts();
    void styleFollowsTabs();
    void styleGeometryKept();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void suiteSweep_data();
    void suiteSweep();
};

// Qt Test runs this before each test function and each data row. Without it a size stored by an
// earlier test or run would replace the initial sizes that the two geometry tests expect.
void TestSettingsDialogs::init()
{
    QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Page")).clear();
    QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Style")).clear();
}

void TestSettingsDialogs::pageApplyMeasuresPerStage()
{
    Session s;
    QCOMPARE(framesPerLine(*s.score), (QList<int> {4, 4, 4}));
    s.window.setPage();
    QVERIFY(s.window.pageDialog->isVisible());
    QCOMPARE(s.window.pageDialog->windowTitle(), QStringLiteral("Kolvarine: Measure/Page Settings"));
    auto *perLine = s.page<QSpinBox>("spinBoxMeasurePerLine");
    QCOMPARE(perLine->value(), 4);
    // With the old text selected, the typed 2 replaces the 4 instead of joining it to make a
    // two-digit number.
    perLine->selectAll();
    QTest::keyClicks(perLine, QStringLiteral("2"));
    QCOMPARE(perLine->value(), 2);
    s.click("pushButtonApply");
    QCOMPARE(s.score->undoStack->count(), 1);
    QCOMPARE(s.score->undoStack->undoText(), QStringLiteral("UpdatePage"));
    QCOMPARE(s.score->page->measuresPerLine, 2);
    // In round brackets this is the fill constructor: six lines of two measures, since 12 / 2 = 6.
    // In braces it would be a list of the two numbers 6 and 2.
    QCOMPARE(framesPerLine(*s.score), QList<int>(6, 2));
    QVERIFY(s.score->logText.endsWith(QLatin1String("pageApply completed------------\n")));

    // Nothing new: nothing pushed, the log line again.
    s.click("pushButtonApply");
    QCOMPARE(s.score->undoStack->count(), 1);
    QCOMPARE(logTail(*s.score, 2),
             QStringLiteral("pageApply completed------------\npageApply completed------------\n"));

    s.choose("radioButtonScoreVertical");
    s.click("pushButtonApply");
    QCOMPARE(s.score->undoStack->count(), 2);
    QVERIFY(!s.score->page->scoreHorizontalQ);
    // The lines now run downwards, so framesPerLine() groups by x. The count per line must survive
    // the turn.
    QCOMPARE(framesPerLine(*s.score), QList<int>(6, 2));

    // Undo in the main window binds the open dialog again to the score's restored page.
    s.window.undo();
    // The page and the radio button are checked separately, because the score could be restored
    // while the open dialog still showed the old choice.
    QVERIFY(s.score->page->scoreHorizontalQ);
    QVERIFY(s.page<QRadioButton>("radioButtonScoreHorizontal")->isChecked());
    s.window.redo();
    QVERIFY(s.page<QRadioButton>("radioButtonScoreVertical")->isChecked());
}

void TestSettingsDialogs::pageCancelLeavesScore()
{
    Session s;
    // Both pictures are taken before the dialog opens, so they also catch a change made by merely
    // opening it.
    const QStringList model = edit::modelLines(*s.score);
    const QStringList scene = edit::sceneLines(*s.score);
    s.window.setPage();
    s.page<QSpinBox>("spinBoxMeasurePerLine")->setValue(3);
    s.choose("radioButtonScoreVertical");
    s.page<QLineEdit>("lineEditPageText")->setText(QStringLiteral("edited"));
    s.click("pushButtonCancel");
    QVERIFY(!s.window.pageDialog->isVisible());
    QCOMPARE(s.score->undoStack->count(), 0);
    QCOMPARE(edit::modelLines(*s.score), model);
    QCOMPARE(edit::sceneLines(*s.score), scene);
    // The next opening shows the score's values again.
    s.window.setPage();
    // The window keeps one page dialog and shows it again, so the abandoned 3 would still be in
    // the box if opening did not reload it. 4 is the Session's value.
    QCOMPARE(s.page<QSpinBox>("spinBoxMeasurePerLine")->value(), 4);
    QVERIFY(s.page<QRadioButton>("radioButtonScoreHorizontal")->isChecked());
}

// A row's `before` writes straight to the score while the dialog is closed, which allows values
// that the widgets could not produce. `edit` works the open dialog, and `check` looks at what
// arrived.
void TestSettingsDialogs::pageEdgeCases_data()
{
    QTest::addColumn<Step>("before");
    QTest::addColumn<Step>("edit");
    QTest::addColumn<Step>("check");
    const Step none = [](Session &) {};

    QTest::newRow("two-page sheet is portrait")
        << none
        << Step([](Session &s) {
               // Landscape is chosen first so that the two-page paper at index 7 has something to
               // override.
               s.choose("radioButtonPageHorizontal");
               s.page<QComboBox>("comboBoxPaperSize")->setCurrentIndex(7);
               QVERIFY(!s.page<QRadioButton>("radioButtonPageHorizontal")->isEnabled());
               QVERIFY(!s.page<QRadioButton>("radioButtonPageVertical")->isEnabled());
               QVERIFY(s.page<QRadioButton>("radioButtonPageVertical")->isChecked());
               s.click("pushButtonApply");
               // Comes after Apply, so the score keeps paper 7 for the check. Going back to a
               // one-page paper enables the orientation buttons again but does not bring the
               // earlier landscape choice back.
               s.page<QComboBox>("comboBoxPaperSize")->setCurrentIndex(1);
               QVERIFY(s.page<QRadioButton>("radioButtonPageHorizontal")->isEnabled());
               QVERIFY(s.page<QRadioButton>("radioButtonPageVertical")->isChecked());
           })
        << Step([](Session &s) {
               QCOMPARE(s.score->page->paperSize, 7);
               QVERIFY(!s.score->page->pageLandscapeQ);
           });
    // A custom paper holds one page a sheet, turned either way.
    QTest::newRow("custom paper keeps both orientations")
        << none
        << Step([](Session &s) {
               // Index 7 disables the orientation buttons. Passing through it shows that index 6
               // enables them again, rather than that they were enabled from the start.
               s.page<QComboBox>("comboBoxPaperSize")->setCurrentIndex(7);
               s.page<QComboBox>("comboBoxPaperSize")->setCurrentIndex(6);
               QVERIFY(s.page<QRadioButton>("radioButtonPageVertical")->isEnabled());
               QVERIFY(s.page<QRadioButton>("radioButtonPageHorizontal")->isEnabled());
               s.choose("radioButtonPageHorizontal");
               QVERIFY(s.page<QRadioButton>("radioButtonPageHorizontal")->isChecked());
               s.click("pushButtonApply");
           })
        << Step([](Session &s) {
               QCOMPARE(s.score->page->paperSize, 6);
               QVERIFY(s.score->page->pageLandscapeQ);
           });
    QTest::newRow("custom size in whole millimetres")
        << none
        << Step([](Session &s) {
               s.page<QComboBox>("comboBoxPaperSize")->setCurrentIndex(6);
               // The fraction is cut off, not rounded: 210.75 becomes 210, where rounding would
               // give 211. The box still holds what was entered, so the dialog is opened again to
               // show the stored value.
               s.page<QDoubleSpinBox>("doubleSpinBoxSheetCustomX")->setValue(210.75);
               s.click("pushButtonApply");
               s.window.setPage();
           })
        << Step([](Session &s) {
               QCOMPARE(s.score->page->paperCustom.width(), 210.0);
               QCOMPARE(s.page<QDoubleSpinBox>("doubleSpinBoxSheetCustomX")->text(), QStringLiteral("210.00"));
           });
    QTest::newRow("custom size alone with a standard paper is no change")
        << none
        << Step([](Session &s) {
               s.page<QComboBox>("comboBoxPaperSize")->setCurrentIndex(1);
               s.click("pushButtonApply");
               // The first Apply has already pushed the change to paper 1. A custom height has no
               // effect on that paper, so the second Apply must leave the count at 1.
               s.page<QDoubleSpinBox>("doubleSpinBoxSheetCustomY")->setValue(400);
               s.click("pushButtonApply");
           })
        << Step([](Session &s) {
               QCOMPARE(s.score->undoStack->count(), 1);
               QVERIFY(s.score->page->paperCustom.height() != 400.0);
           });
    // Values finer than a box shows reach the score only when the user changes them.
    QTest::newRow("stored values outside the boxes are kept")
        << Step([](Session &s) {
               // The boxes show two and three decimals here: 12.3456 appears as 12.35 and 1.23456
               // as 1.235. An Apply that simply read the boxes back would overwrite the finer
               // values.
               s.score->page->marginTop = 12.3456;
               s.score->page->measureScale = 1.23456;
           })
        << Step([](Session &s) {
               QCOMPARE(s.page<QDoubleSpinBox>("doubleSpinBoxMarginTop")->value(), 12.35);
               QCOMPARE(s.page<QDoubleSpinBox>("doubleSpinBoxMeasureScale")->value(), 1.235);
               s.click("pushButtonApply");
               QCOMPARE(s.score->undoStack->count(), 0);
               // A real change to another box makes Apply push a command, and the two finer values
               // have to pass through that command unrounded.
               s.page<QDoubleSpinBox>("doubleSpinBoxMarginLeft")->setValue(12);
               s.click("pushButtonApply");
           })
        << Step([](Session &s) {
               QCOMPARE(s.score->undoStack->count(), 1);
               QCOMPARE(s.score->page->marginTop, 12.3456);
               QCOMPARE(s.score->page->measureScale, 1.23456);
               QCOMPARE(s.score->page->marginLeft, 12.0);
           });
    QTest::newRow("header switches only enable")
        << none
        << Step([](Session &s) {
               auto *top = s.page<QCheckBox>("checkBoxFirstPageTop");
               top->setChecked(true);
               // The width is entered while its box is enabled, and then the switch goes off
               // again. Being disabled must not discard it: 33 still reaches the score although
               // the switch itself ends as it began.
               s.page<QDoubleSpinBox>("doubleSpinBoxHeaderAreaWidth")->setValue(33);
               top->setChecked(false);
               for (const char *name : {"doubleSpinBoxHeaderAreaWidth", "doubleSpinBoxHeaderBottomPad",
                                        "checkBoxDrawHeaderAreaRect", "doubleSpinBoxHeaderAreaLineWidth"})
                   QVERIFY(!s.page<QWidget>(name)->isEnabled());
               s.click("pushButtonApply");
           })
        << Step([](Session &s) {
               QCOMPARE(s.score->page->headerAreaWidth, 33.0);
               QVERIFY(!s.score->page->titleFirstPageTop);
           });
    QTest::newRow("defaults select a fixed count and keep the kept widgets")
        << Step([](Session &s) {
               // The first and last of these fields must give way to the defaults. The four
               // between them, page text, grid outline, barline mode and paper size, must come
               // through unchanged.
               s.score->page->autoNewLine = true;
               s.score->page->pageText = QStringLiteral("p.");
               s.score->page->gridOutline = true;
               s.score->page->barlineStaffNotationMode = false;
               s.score->page->paperSize = 3;
               s.score->page->measuresPerLine = 7;
           })
        << Step([](Session &s) {
               // The scale box is enabled because the score breaks lines automatically. The
               // defaults select a fixed count, which swaps the enabled widgets: the count and
               // equal length become usable, the proportional choice and the scale do not.
               QVERIFY(s.page<QDoubleSpinBox>("doubleSpinBoxMeasureScale")->isEnabled());
               s.click("pushButtonSetDefaultValues");
               QVERIFY(s.page<QRadioButton>("radioButtonMesPerLineFixed")->isChecked());
               QVERIFY(s.page<QSpinBox>("spinBoxMeasurePerLine")->isEnabled());
               QVERIFY(s.page<QCheckBox>("checkBoxMeasureEqualLength")->isEnabled());
               QVERIFY(!s.page<QCheckBox>("checkBoxMeasureTimeProportional")->isEnabled());
               QVERIFY(!s.page<QDoubleSpinBox>("doubleSpinBoxMeasureScale")->isEnabled());
               // Set Default Values fills the widgets and leaves the score alone until Apply.
               QCOMPARE(s.score->undoStack->count(), 0);
               s.click("pushButtonApply");
           })
        << Step([](Session &s) {
               QVERIFY(!s.score->page->autoNewLine);
               QCOMPARE(s.score->page->measuresPerLine, s.score->defaultPage->measuresPerLine);
               QCOMPARE(s.score->page->pageText, QStringLiteral("p."));
               QVERIFY(s.score->page->gridOutline);
               QVERIFY(!s.score->page->barlineStaffNotationMode);
               QCOMPARE(s.score->page->paperSize, 3);
               // The Session made the score horizontal, so vertical here comes from the defaults.
               QVERIFY(!s.score->page->scoreHorizontalQ);
           });
    QTest::newRow("defaults then cancel change nothing")
        << none
        << Step([](Session &s) {
               s.click("pushButtonSetDefaultValues");
               s.click("pushButtonCancel");
           })
        << Step([](Session &s) {
               QCOMPARE(s.score->undoStack->count(), 0);
               // The row above shows that the defaults turn the score vertical, so a score that is
               // still horizontal has not received them.
               QVERIFY(s.score->page->scoreHorizontalQ);
           });
    QTest::newRow("abbreviation rule on binding")
        << Step([](Session &s) { s.score->page->displayPartAbbrName = false; })
        << Step([](Session &s) {
               // The dependent box must already be disabled when the dialog opens on such a score,
               // not just after the user toggles the switch.
               QVERIFY(!s.page<QCheckBox>("checkBoxOnly1stStage")->isEnabled());
               s.page<QCheckBox>("checkBoxDisplayPartAbbrName")->setChecked(true);
               QVERIFY(s.page<QCheckBox>("checkBoxOnly1stStage")->isEnabled());
           })
        << none;
    QTest::newRow("OK applies and closes")
        << none
        << Step([](Session &s) {
               s.page<QCheckBox>("checkBoxStageBracket")->toggle();
               s.click("pushButtonOK");
               QVERIFY(!s.window.pageDialog->isVisible());
           })
        << Step([](Session &s) {
               QCOMPARE(s.score->undoStack->count(), 1);
               // The imported page starts with the default bracket setting, so a single toggle
               // gives its opposite whichever that is.
               QCOMPARE(s.score->page->stageBracket, !s.score->defaultPage->stageBracket);
           });
}

void TestSettingsDialogs::pageEdgeCases()
{
    QFETCH(Step, before);
    QFETCH(Step, edit);
    QFETCH(Step, check);
    Session s;
    // The order matters: `before` has to precede setPage(), which loads the score's values into
    // the widgets. A failed QVERIFY inside a callable returns from that callable alone, so the
    // later ones still run.
    before(s);
    s.window.setPage();
    edit(s);
    check(s);
}

void TestSettingsDialogs::pageGeometryKept()
{
    ScriptedPrompter prompter;
    QWidget parent;
    {
        PageDialog dialog(&parent);
        QCOMPARE(dialog.size(), QSize(872, 617));
        dialog.show();
        dialog.resize(1400, 950);
        // Escape leaves through the dialog's reject path. styleGeometryKept() covers close()
        // instead.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }
    // The first dialog was destroyed at the end of the block, so this one can know the size only
    // from the stored settings.
    PageDialog again(&parent);
    QCOMPARE(again.size(), QSize(1400, 950));
}

void TestSettingsDialogs::styleApplyStageLineWidth()
{
    Session s;
    s.window.setStyle();
    QVERIFY(s.window.dialogStyle->isVisible());
    QCOMPARE(s.window.dialogStyle->windowTitle(), QStringLiteral("Style Settings"));
    QVERIFY(s.score->logText.endsWith(QLatin1String("setStyle completed--------------\n")));
    // No change: nothing pushed, the log line all the same.
    s.clickStyle("pushButtonApply");
    QCOMPARE(s.score->undoStack->count(), 0);
    QVERIFY(s.score->logText.endsWith(QLatin1String("setStyle completed--------------\nstyleApply completed------------\n")));

    // The new width of 2 millimetres in whole scene units, with the fraction dropped: at 3.7 units
    // a millimetre, 7.4 would become 7.
    const int wide = int(2.0 * s.score->page->pixelPerMillimeter);
    // No item may have this width beforehand, or finding some after Apply would prove nothing.
    QCOMPARE(itemsWithPenWidth(*s.score, wide), 0);
    auto *box = s.style<QDoubleSpinBox>("doubleSpinBoxStageLineWidth");
    QCOMPARE(box->value(), s.score->style->stageLineWidth);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("2"));
    s.clickStyle("pushButtonApply");
    QCOMPARE(s.score->undoStack->count(), 1);
    QCOMPARE(s.score->undoStack->undoText(), QStringLiteral("UpdateStyle"));
    QCOMPARE(s.score->style->stageLineWidth, 2.0);
    QVERIFY(itemsWithPenWidth(*s.score, wide) > 0);
    QVERIFY(s.score->logText.endsWith(QLatin1String("styleApply completed------------\n")));

    // The main window's Undo and Redo reload the open dialog.
    s.window.undo();
    // The fixture's style starts with the default width, so undoing the one command leads back to
    // it.
    QCOMPARE(box->value(), s.score->defaultStyle->stageLineWidth);
    QCOMPARE(itemsWithPenWidth(*s.score, wide), 0);
    s.window.redo();
    QCOMPARE(box->value(), 2.0);
}

void TestSettingsDialogs::styleRatioOutsideTheBox()
{
    Session s;
    // Two ways for a value not to fit its box: 0.02 lies below the minimum and shows as 0.05, and
    // 1.1025 has a decimal too many and shows as 1.103. Applying without an edit must push nothing
    // for either.
    s.score->style->timeTickRatio = 0.02;
    s.score->style->measureMaxChordWidth = 1.1025;
    s.window.setStyle();
    QCOMPARE(s.style<QDoubleSpinBox>("doubleSpinBoxTimeTickRatio")->value(), 0.05);
    QCOMPARE(s.style<QDoubleSpinBox>("doubleSpinBoxMeasureMaxChordWidth")->value(), 1.103);
    s.clickStyle("pushButtonApply");
    QCOMPARE(s.score->undoStack->count(), 0);
    // Changing an unrelated width makes OK push a command. The two ill-fitting values must come
    // out of it exactly as they were stored.
    s.style<QDoubleSpinBox>("doubleSpinBoxPartLineWidth")->setValue(1.5);
    s.clickStyle("pushButtonOK");
    QVERIFY(!s.window.dialogStyle->isVisible());
    QCOMPARE(s.score->undoStack->count(), 1);
    QCOMPARE(s.score->style->timeTickRatio, 0.02);
    QCOMPARE(s.score->style->measureMaxChordWidth, 1.1025);
    QCOMPARE(s.score->style->partLineWidth, 1.5);

    // A ratio above the box's range shows at its top.
    s.score->style->timeTickRatio = 0.9;
    s.window.setStyle();
    QCOMPARE(s.style<QDoubleSpinBox>("doubleSpinBoxTimeTickRatio")->value(), 0.4);
}

void TestSettingsDialogs::styleDefaults()
{
    Session s;
    Style *style = s.score->style;
    // Eight fields are moved away from their usual values. Beam width, lyrics line and staff note
    // size must return to the defaults; barline width, the two gaps, the quote setting and the
    // user's font must be kept.
    style->measureBarLineWidth = 3.0;
    style->gapVoice = 1.5;
    style->gapChordNote = 0.5;
    style->beamLineWidth = 4.0;
    style->lyricsLine = !style->lyricsLine;
    style->staffNoteFontSize = 20;
    style->doubleQuoteOtsu = true;
    style->userDefaultFont = QFont(QStringLiteral("Serif"), 31);
    s.window.setStyle();
    s.clickStyle("pushButtonSetDefaultValues");
    s.clickStyle("pushButtonCancel");
    QCOMPARE(s.score->undoStack->count(), 0);
    QCOMPARE(style->beamLineWidth, 4.0);

    s.window.setStyle();
    s.clickStyle("pushButtonSetDefaultValues");
    s.clickStyle("pushButtonApply");
    // Read again after Apply, so that the checks look at the Style the score holds now and do not
    // depend on it being the same object.
    style = s.score->style;
    const Style *defaults = s.score->defaultStyle;
    QCOMPARE(s.score->undoStack->count(), 1);
    QCOMPARE(style->beamLineWidth, defaults->beamLineWidth);
    QCOMPARE(style->lyricsLine, defaults->lyricsLine);
    QCOMPARE(style->staffNoteFontSize, defaults->staffNoteFontSize);
    QCOMPARE(style->measureBarLineWidth, 3.0);
    QCOMPARE(style->gapVoice, 1.5);
    QCOMPARE(style->gapChordNote, 0.5);
    QVERIFY(style->doubleQuoteOtsu);
    QCOMPARE(style->userDefaultFont.pointSize(), 31);
}

void TestSettingsDialogs::styleFonts()
{
    Session s;
    // Created after the Session and its prompter, this one receives the font requests, as the
    // count in `asked` confirms.
    FontPrompter fonts;
    s.window.setStyle();
    // No font is queued yet, so the chooser is cancelled, and the Apply that follows finds nothing
    // to push.
    s.clickStyle("pushButtonTextFont");
    s.clickStyle("pushButtonApply");
    QCOMPARE(fonts.asked.size(), 1);
    QCOMPARE(fonts.asked.first().kind, QStringLiteral("font"));
    QCOMPARE(s.score->undoStack->count(), 0);

    fonts.fonts = {QFont(QStringLiteral("Serif"), 23), QFont(QStringLiteral("Sans"), 17)};
    s.clickStyle("pushButtonTextFont");
    s.clickStyle("pushButtonApply");
    QCOMPARE(s.score->undoStack->count(), 1);
    QCOMPARE(s.score->undoStack->undoText(), QStringLiteral("UpdateStyle"));
    QCOMPARE(s.score->style->textFont.pointSize(), 23);
    // This chooser takes the second font, size 17. Cancel then drops it, while the text font
    // applied before stays.
    QTest::mouseClick(s.style<QPushButton>("pushButtonDefaultTextFont"), Qt::LeftButton);
    s.clickStyle("pushButtonCancel");
    QCOMPARE(s.score->undoStack->count(), 1);
    s.window.setStyle();
    // If the dialog still held the cancelled font after reopening, this Apply would push it and
    // the count would rise to 2.
    s.clickStyle("pushButtonApply");
    QCOMPARE(s.score->undoStack->count(), 1);
    QVERIFY(s.score->style->userDefaultFont.pointSize() != 17);
}

void TestSettingsDialogs::styleFollowsTabs()
{
    Session s;
    // Sets the first score apart from the second, which comes from the same file and keeps its own
    // beam width.
    s.score->style->beamLineWidth = 4.0;
    s.window.importXmlFile2(false, testDataPath(QStringLiteral("page-twelve.xml")));
    Score *second = s.window.curScore();
    QVERIFY(second != s.score);
    s.window.setStyle();
    s.window.setPage();
    auto *beam = s.style<QDoubleSpinBox>("doubleSpinBoxBeamLineWidth");
    QCOMPARE(beam->value(), second->style->beamLineWidth);
    // These two edits are left unapplied. Switching tabs must drop them and show the first score's
    // own values, 4.0 for the beam and 4 measures a line.
    beam->setValue(7);
    s.page<QSpinBox>("spinBoxMeasurePerLine")->setValue(9);
    s.window.tabWidget->setCurrentIndex(s.window.tabOfScore(s.score));
    QCOMPARE(beam->value(), 4.0);
    QCOMPARE(s.page<QSpinBox>("spinBoxMeasurePerLine")->value(), 4);
    QVERIFY(s.score->logText.endsWith(QLatin1String("setStyle completed--------------\n")));
    // Closing the last tab hides both.
    while (s.window.tabWidget->count() > 0)
        s.window.closeFileForced();
    QVERIFY(!s.window.dialogStyle->isVisible());
    QVERIFY(!s.window.pageDialog->isVisible());
}

void TestSettingsDialogs::styleGeometryKept()
{
    QWidget parent;
    {
        DialogStyle dialog(&parent);
        QCOMPARE(dialog.size(), QSize(813, 829));
        dialog.show();
        dialog.resize(640, 480);
        // The size has to be stored by the time the block ends, since `again` is a new object that
        // shares nothing with this one but the settings.
        QVERIFY(dialog.close());
    }
    DialogStyle again(&parent);
    QCOMPARE(again.size(), QSize(640, 480));
}

void TestSettingsDialogs::textsFollowTheLanguage_data()
{
    addLanguageRows();
}

void TestSettingsDialogs::textsFollowTheLanguage()
{
    // `entry` is the object name of a language action in the menu, and `file` holds the texts
    // expected after triggering it.
    QFETCH(QString, entry);
    QFETCH(QString, file);
    const ExpectedTexts expected(file);
    QVERIFY(expected.loaded);
    const auto translated = [&expected](const char *context, const char *text) {
        return expected(context, text, QString());
    };
    ScriptedPrompter prompter;
    MainWindow window;
    // The window and its two dialogs exist before the switch, so their texts have to be replaced
    // in place.
    window.findChild<QAction *>(entry)->trigger();
    const auto pageText = [&window](const char *name) {
        return window.pageDialog->findChild<QAbstractButton *>(QLatin1String(name))->text();
    };
    QCOMPARE(window.pageDialog->windowTitle(), translated("PageDialog", "Kolvarine: Measure/Page Settings"));
    QCOMPARE(pageText("radioButtonScoreVertical"), translated("PageDialog", "Vertical"));
    QCOMPARE(pageText("pushButtonOK"), QStringLiteral("OK"));
    auto *paper = window.pageDialog->findChild<QComboBox *>(QStringLiteral("comboBoxPaperSize"));
    // Paper names such as A3 are the same in each language. The entry for a custom size is a word
    // and is translated.
    QCOMPARE(paper->itemText(0), QStringLiteral("A3"));
    QCOMPARE(paper->itemText(5), QStringLiteral("JIS B5"));
    QCOMPARE(paper->itemText(6), translated("PageDialog", "Custom"));
    QCOMPARE(window.dialogStyle->windowTitle(), translated("DialogStyle", "Style Settings"));
    QCOMPARE(window.dialogStyle->findChild<QGroupBox *>(QStringLiteral("groupBoxBeam"))->title(),
             translated("DialogStyle", "Beam"));
    QCOMPARE(window.dialogStyle->findChild<QPushButton *>(QStringLiteral("pushButtonOK"))->text(), QStringLiteral("OK"));

    // These two dialogs do not belong to the window, so the language change does not reach them
    // through it, and the test asks for the new texts itself.
    ScaleDialog scale;
    scale.retranslateUi();
    QCOMPARE(scale.windowTitle(), translated("ScaleDialog", "Edit Scale"));
    QCOMPARE(scale.findChild<QPushButton *>(QStringLiteral("pushButtonRevert"))->text(),
             translated("ScaleDialog", "Revert"));
    QCOMPARE(scale.findChild<QComboBox *>(QStringLiteral("comboBoxTranspose"))->itemText(19),
             translated("ScaleDialog", "+7/Perfect Fifth"));
    DialogScaleTemplate templates(3);
    templates.retranslateUi();
    QCOMPARE(templates.windowTitle(), translated("DialogScaleTemplate", "Scale Templates"));
    QCOMPARE(templates.findChild<QListWidget *>()->item(0)->text(),
             translated("DialogScaleTemplate", "Sangen Honchoshi"));

    // Switching back must restore the English texts as well. `paper` is still the same combo box,
    // so its entries must have been changed without rebuilding the dialog.
    window.findChild<QAction *>(QStringLiteral("actionEnglish"))->trigger();
    QCOMPARE(pageText("radioButtonScoreVertical"), QStringLiteral("Vertical"));
    QCOMPARE(paper->itemText(6), QStringLiteral("Custom"));
}

void TestSettingsDialogs::suiteSweep_data()
{
    QTest::addColumn<QString>("path");
    const QString corpus = corpusPath();
    // Without the suite there are no rows. Skipping here reports that, instead of running the test
    // with no data to fetch.
    if (corpus.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    const QStringList names = QDir(corpus).entryList({QStringLiteral("*.xml"), QStringLiteral("*.musicxml")},
                                                     QDir::Files, QDir::Name);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << QDir(corpus).filePath(name);
}

// Every suite file through the three dialogs, each change undone again: the model returns to
// where it started, with no crash or hang on the way.
void TestSettingsDialogs::suiteSweep()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    MainWindow window;
    window.programVersion = QStringLiteral("5.0.8");
    // A file that the importer turns down ends its row without a failure, since there is no score
    // to put through the dialogs.
    if (!window.importXmlFile2(false, path))
        return;
    Score *score = window.curScore();
    score->generateScore();
    score->undoStack->clear();
    // Taken after the first drawing and with an empty undo stack, so undoing to the bottom of the
    // stack has to arrive at exactly this state.
    const QStringList start = edit::modelLines(*score);

    window.setPage();
    QTest::mouseClick(window.pageDialog->findChild<QRadioButton *>(QStringLiteral("radioButtonScoreVertical")),
                      Qt::LeftButton);
    QTest::mouseClick(window.pageDialog->findChild<QRadioButton *>(QStringLiteral("radioButtonMesPerLineFixed")),
                      Qt::LeftButton);
    window.pageDialog->findChild<QSpinBox *>(QStringLiteral("spinBoxMeasurePerLine"))->setValue(2);
    window.pageDialog->apply();
    window.setStyle();
    window.dialogStyle->setDefaultValues();
    window.dialogStyle->apply();

    // A negative note index means that nothing has been found yet, and it keeps the search going.
    // The loop looks at the first voice of the first part in each measure and stops at the first
    // one with a note. value(0) gives null for an empty list, which covers measures without parts
    // or voices.
    SymbolRef first;
    for (int m = 0; m < score->measures.size() && first.note < 0; ++m) {
        const MePart *part = score->measures[m]->meParts.value(0);
        const Voice *voice = part ? part->voices.value(0) : nullptr;
        if (voice && !voice->notes.isEmpty())
            first = {ItemNote, m, 0, 0, 0, -1};
    }
    // The scale step needs a note to carry the directive, so a score where the search found none
    // goes straight to the undoing.
    if (Note *note = score->noteAt(first)) {
        score->addDirectiveToNote(first, QStringLiteral(".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Koto13'"));
        // The handler must be in place before noteScaleEditCommand() opens the dialog. It picks
        // entry 19, a fifth up, transposes and applies. The closing Cancel must not take the
        // applied change back, as the check of the undo text shows.
        prompter.onDialog = [](QDialog *dialog) {
            dialog->findChild<QComboBox *>(QStringLiteral("comboBoxTranspose"))->setCurrentIndex(19);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonTranspose")), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonApply")), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel")), Qt::LeftButton);
        };
        // The directive was added last, so its index is the list's size less one, even when the
        // note already had others from the file.
        score->noteScaleEditCommand(note, 0, int(note->directives.size()) - 1);
        QCOMPARE(score->undoStack->undoText(), QStringLiteral("directive replace for scale change"));
    }
    // The number of commands differs between files, so this runs until the stack is empty. It goes
    // through the window's undo, so the open dialogs have to follow each step too.
    while (score->undoStack->canUndo())
        window.undo();
    QCOMPARE(edit::modelLines(*score), start);
    window.closeFileForced();
    // Objects given to deleteLater() are destroyed now, within this row, so a crash while they are
    // torn down is reported against the file that caused it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestSettingsDialogs)
#include "tst_settingsdialogs.moc"
