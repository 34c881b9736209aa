/*
 * Drives the part settings dialog through its real widgets and checks what arrives in the score,
 * its undo stack, its scene and its saved XML. A Session opens a main window on a three-part
 * score, brings it to a known style and shows the dialog, and the tests then find inputs by object
 * name, change them and click buttons. Inputs gather in the dialog until Apply or OK hands them
 * over as one undo step. Where a test writes to a part directly, it calls setPart again so that
 * the dialog reads the new values. The last test repeats the round of change, apply and undo over
 * a folder of MusicXML files.
 */
#include "editfixture.h"
#include "edit/stepstack.h"
#include "scene/glyphitem.h"
#include "testsupport.h"

#include "model/part.h"
#include "score.h"
#include "shell/mainwindow.h"
#include "shell/partdialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QGraphicsLineItem>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTimer>
#include <QTest>

// The part settings dialog as the user works it beside the main window: its inputs, the
// enabling rules, Apply, OK, Cancel, Set Default Values, the two Set to All Parts buttons, and
// what reaches the score.

namespace {

// Indexed by the NotationStyle value, so the order must follow the enum: KotoIkuta is 5 and
// StaffNotation 12. A new style needs its folder at the matching place, as styleFonts_data reads
// one entry for each style up to NotationStyleCount.
const char *const styleFolders[] = {"Shakuhachi_Kinko_Simple", "Shakuhachi_Kinko", "Shakuhachi_Tozan_Simple",
                                    "Shakuhachi_Tozan",        "Shinobue",          "Koto_Ikuta",
                                    "Koto_Seiha",              "Sangen_Ikuta",      "Sangen_Yamada",
                                    "Shamisen_Bunka",          "Doremi",            "Percussion",
                                    "Staff_Notation",          "Traverso"};

// A window with the three-part fixture open, every part in the simple Kinko style.
struct Session
{
    // Declared before the window, so it is there when the window is built and still there when the
    // window is destroyed, and catches messages raised at either end.
    ScriptedPrompter prompter;
    MainWindow window;
    // Not owned here: the window hands it out and the tests only look through it.
    Score *score = nullptr;

    Session()
    {
        window.importXmlFile2(false, testDataPath(QStringLiteral("three-parts.xml")));
        score = window.curScore();
        // The style is written straight into the parts, past the undo stack, so that the tests
        // start from one known style whatever the import chose.
        for (Part *part : std::as_const(score->parts)) {
            part->notationstyle = KinkoSimple;
            part->noteFontName = Part::noteFontNames(Part::noteFontFolder(KinkoSimple)).value(0);
        }
        // The order matters. The score is drawn again with the new style, the stack is cleared so
        // that later counts start at 0, and the dialog opens last so that it reads the final
        // values.
        score->generateScore();
        score->undoStack->clear();
        window.setPart();
    }

    // Searches the dialog's children at any depth for both type and object name. No match gives
    // null, and the helpers below use the result unchecked, so the names in the tests must be the
    // dialog's own.
    template<typename W>
    W *find(const char *name) const
    {
        return window.partDialog->findChild<W *>(QLatin1String(name));
    }
    QCheckBox *check(const char *name) const { return find<QCheckBox>(name); }
    QComboBox *combo(const char *name) const { return find<QComboBox>(name); }
    // Sends a mouse press and release to the button, so a disabled button does not react, just as
    // for the user.
    void click(const char *button) const { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    // Changing the current row makes the dialog show that part; rows follow the order of the
    // score's parts.
    void showPart(int row) const { find<QListWidget>("listWidgetPart")->setCurrentRow(row); }
    QStringList fontItems() const
    {
        QStringList names;
        for (int i = 0; i < combo("comboBoxFontName")->count(); ++i)
            names.append(combo("comboBoxFontName")->itemText(i));
        return names;
    }
    // The order is right top, left bottom, time ticks, 16th ticks, the same as in lineSettings, so
    // expected lists for boxes and for parts read alike.
    QList<bool> lineBoxes() const
    {
        return {check("checkBoxBoundaryRightTop")->isChecked(), check("checkBoxBoundaryLeftBottom")->isChecked(),
                check("checkBoxTimeTicks")->isChecked(), check("checkBoxTimeTicks16th")->isChecked()};
    }
};

QList<bool> lineSettings(const Part *part)
{
    return {part->boundaryRightTop, part->boundaryLeftBottom, part->timeTicks, part->timeTicks16th};
}

// Scene items drawn with the note font of `part`.
int glyphsOf(const Score &score, const Part *part)
{
    // Glyphs are told apart by renderer pointer alone. Parts with the same font can share one
    // renderer, so the count belongs to a single part only while no other part uses its font.
    int count = 0;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (const auto *svg = dynamic_cast<const FontGlyphItem *>(item))
            count += svg->renderer() == part->renderer.data();
    }
    return count;
}

int gridLines(const Score &score)
{
    // Grid lines are recognised by type and z value together, as other line items may lie on other
    // layers.
    int count = 0;
    for (const QGraphicsItem *item : score.scene->items())
        count += dynamic_cast<const QGraphicsLineItem *>(item) && item->zValue() == ZGrid;
    return count;
}

// The text of `tag` in the score file's `index`th part settings.
QString savedPartSetting(Score &score, int index, const QString &tag)
{
    // The score is written out as its own format and parsed again, so the check covers what a
    // saved file would hold. An index or tag that is not there yields an empty text, not an error.
    QDomDocument document;
    document.setContent(score.updateSaveXml(ExportOwn));
    return document.elementsByTagName(QStringLiteral("vorne-part")).item(index).firstChildElement(tag).text();
}

} // namespace

class TestPartDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void applyStyleToOnePart();
    void cancelLeavesScore();
    void okUnchanged();
    void noPartOutput();
    void styleFonts_data();
    void styleFonts();
    void keyRows_data();
    void keyRows();
    void enablingRules();
    void setToAllParts();
    void setDefaultValues();
    void storedLinesKept();
    void modalResults_data();
    void modalResults();
    void geometryKept();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void suiteSweep_data();
    void suiteSweep();
};

void TestPartDialog::init()
{
    // Qt Test calls init before each test function and each data row. Clearing the stored settings
    // keeps a dialog size saved by one test from reaching the next, and geometryKept relies on it
    // for the width it first expects.
    QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Part")).clear();
}

void TestPartDialog::applyStyleToOnePart()
{
    Session s;
    QVERIFY(s.window.partDialog->isVisible());
    QCOMPARE(s.window.partDialog->windowTitle(), QStringLiteral("Kolvarine: Part Settings"));
    // Counted before the change, because the boundary lines and ticks that come with the new style
    // must add to it.
    const int linesBefore = gridLines(*s.score);
    s.showPart(1);
    s.combo("comboBoxNotationStyle")->setCurrentIndex(KotoIkuta);
    // Choosing a style replaces the font list and selects its first entry.
    QCOMPARE(s.fontItems(), (QStringList {QStringLiteral("Koto_Brush"), QStringLiteral("Koto_Brush_Callig")}));
    QCOMPARE(s.combo("comboBoxFontName")->currentIndex(), 0);
    QCOMPARE(s.lineBoxes(), (QList<bool> {true, true, true, false}));
    s.click("pushButtonApply");

    // Style, font and line boxes all changed, but one Apply makes one undo step.
    QCOMPARE(s.score->undoStack->count(), 1);
    QCOMPARE(s.score->undoStack->undoText(), QStringLiteral("UpdatePart"));
    const Part *koto = s.score->parts[1];
    QCOMPARE(koto->notationstyle, KotoIkuta);
    QCOMPARE(koto->noteFontName, QStringLiteral("Koto_Brush"));
    // noteFontName is the setting and rendererFontName the font actually loaded; both must have
    // moved on.
    QCOMPARE(koto->rendererFontName, QStringLiteral("Koto_Brush"));
    // The other two parts keep their Kinko font, so glyphs with this renderer belong to the koto.
    QVERIFY(glyphsOf(*s.score, koto) > 0);
    QVERIFY(gridLines(*s.score) > linesBefore);
    QCOMPARE(s.score->parts[0]->notationstyle, KinkoSimple);
    QVERIFY(s.score->logText.endsWith(QLatin1String("partApply completed------------\n")));
    QCOMPARE(savedPartSetting(*s.score, 1, QStringLiteral("notation-style")), QStringLiteral("KotoIkuta"));
    // The text false also proves that the element is written when the setting is off, since a
    // missing one would read as empty.
    QCOMPARE(savedPartSetting(*s.score, 1, QStringLiteral("time-ticks-16th")), QStringLiteral("false"));
    QVERIFY(s.window.partDialog->isVisible());

    // Undo in the main window binds the open dialog again to the score's restored parts.
    s.window.undo();
    // The part is looked up through the score again, not through koto, since undo may have put
    // another Part object in its place.
    QCOMPARE(s.score->parts[1]->notationstyle, KinkoSimple);
    QCOMPARE(s.combo("comboBoxNotationStyle")->currentIndex(), int(KinkoSimple));
}

void TestPartDialog::cancelLeavesScore()
{
    Session s;
    // Model and scene are recorded as text after the setup, so that the comparison after Cancel
    // covers far more than the two inputs touched below.
    const QStringList model = edit::modelLines(*s.score);
    const QStringList scene = edit::sceneLines(*s.score);
    s.showPart(2);
    s.combo("comboBoxNotationStyle")->setCurrentIndex(Doremi);
    s.find<QLineEdit>("lineEditPartName")->setText(QStringLiteral("edited"));
    s.click("pushButtonCancel");
    QVERIFY(!s.window.partDialog->isVisible());
    QCOMPARE(s.score->undoStack->count(), 0);
    QCOMPARE(edit::modelLines(*s.score), model);
    QCOMPARE(edit::sceneLines(*s.score), scene);
    // The next opening shows the score's values again.
    s.window.setPart();
    s.showPart(2);
    QCOMPARE(s.find<QLineEdit>("lineEditPartName")->text(), QStringLiteral("Shakuhachi 2"));
}

void TestPartDialog::okUnchanged()
{
    Session s;
    // Reset first, so that the 2 read below can only come from this click.
    s.window.partDialog->setResult(0);
    s.click("pushButtonOK");
    // OK closes with 2, and without any input it leaves no undo step.
    QCOMPARE(s.window.partDialog->result(), 2);
    QVERIFY(!s.window.partDialog->isVisible());
    QCOMPARE(s.score->undoStack->count(), 0);
}

void TestPartDialog::noPartOutput()
{
    Session s;
    // The rule concerns the parts together, so output has to be switched off in all three.
    for (int row = 0; row < 3; ++row) {
        s.showPart(row);
        s.check("checkBoxPartOutput")->setChecked(false);
    }
    for (const char *button : {"pushButtonApply", "pushButtonOK"}) {
        // Cleared for each button, so that exactly one message is expected from each.
        s.prompter.asked.clear();
        s.click(button);
        QCOMPARE(s.prompter.askedTexts(), QStringList {QStringLiteral("At least one part must be output!")});
        QCOMPARE(s.prompter.asked.value(0).title, QStringLiteral("Kolvarine"));
        // A refusal keeps the dialog open, for OK too, so the user can correct the setting.
        QVERIFY(s.window.partDialog->isVisible());
        QCOMPARE(s.score->undoStack->count(), 0);
    }
}

void TestPartDialog::styleFonts_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("frames");
    // The frames column is true just for the two Ikuta styles, which switch on boundary lines and
    // time ticks when chosen.
    for (int style = 0; style < NotationStyleCount; ++style)
        QTest::newRow(styleFolders[style]) << style << (style == KotoIkuta || style == SangenIkuta);
}

// Each style lists the fonts of its resource folder and sets its line boxes; the part takes the
// first font.
void TestPartDialog::styleFonts()
{
    QFETCH(int, style);
    QFETCH(bool, frames);
    Session s;
    // A combo box signals only a real change of index, so another style is selected first. For
    // style 0 that is 1, and for the rest it is 0.
    s.combo("comboBoxNotationStyle")->setCurrentIndex(style == 0 ? 1 : 0);
    s.combo("comboBoxNotationStyle")->setCurrentIndex(style);
    // The expected names are read from the resource folder itself rather than through
    // Part::noteFontNames, which keeps the check independent of it. The order is by name, ignoring
    // case.
    QStringList expected;
    for (const QFileInfo &file : QDir(QStringLiteral(":/notefonts/") + QLatin1String(styleFolders[style]))
                                     .entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        expected.append(file.completeBaseName());
    QVERIFY(!expected.isEmpty());
    QCOMPARE(s.fontItems(), expected);
    // A staff-notation part keeps its boundary boxes off.
    const bool boundaries = frames && style != StaffNotation;
    QCOMPARE(s.lineBoxes(), (QList<bool> {boundaries, boundaries, frames, false}));
    s.click("pushButtonApply");
    // No row was chosen, so the dialog was showing the first part.
    QCOMPARE(int(s.score->parts[0]->notationstyle), style);
    QCOMPARE(s.score->parts[0]->noteFontName, expected.first());
}

void TestPartDialog::keyRows_data()
{
    // The rows cover keys -12 to 12, so row = key + 12, while the text opens with the key's sign
    // reversed: key 3 is row 15 and reads -3. Keys outside the range are clamped, so 15 shows row
    // 24 and becomes 12.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << 12 << 0 << QStringLiteral(" 0 | D  1.8 Shaku | C  8 Hon");
    QTest::newRow("3") << 3 << 15 << 3 << QStringLiteral("-3 | B  2.1 Shaku | A  5 Hon");
    QTest::newRow("-12") << -12 << 0 << -12 << QStringLiteral("+12");
    QTest::newRow("12") << 12 << 24 << 12 << QStringLiteral("-12");
    QTest::newRow("15 beyond") << 15 << 24 << 12 << QStringLiteral("-12");
    QTest::newRow("-20 beyond") << -20 << 0 << -12 << QStringLiteral("+12");
}

// A stored key shows its row; one beyond the rows shows the nearest and takes its key.
void TestPartDialog::keyRows()
{
    QFETCH(int, stored);
    QFETCH(int, row);
    QFETCH(int, kept);
    QFETCH(QString, text);
    Session s;
    // Written behind the open dialog, which sees the key only once setPart has bound it to the
    // score again.
    s.score->parts[1]->instKey = stored;
    s.window.setPart();
    s.showPart(1);
    QCOMPARE(s.combo("comboBoxInstrumentKey")->currentIndex(), row);
    QCOMPARE(s.combo("comboBoxInstrumentKey")->currentText(), text);
    // No input is made before this click, so a key beyond the rows is corrected merely by having
    // been shown and applied.
    s.click("pushButtonApply");
    QCOMPARE(s.score->parts[1]->instKey, kept);

    // Row 7 stands for key 7 - 12 = -5.
    s.combo("comboBoxInstrumentKey")->setCurrentIndex(7);
    s.click("pushButtonApply");
    QCOMPARE(s.score->parts[1]->instKey, -5);
}

void TestPartDialog::enablingRules()
{
    Session s;
    const auto enabled = [&s](const char *name) { return s.find<QWidget>(name)->isEnabled(); };
    // KotoIkuta is chosen first because it ticks the boundary boxes. Starting from the Kinko style
    // they would be off already, and the check that StaffNotation clears them would prove nothing.
    s.combo("comboBoxNotationStyle")->setCurrentIndex(KotoIkuta);
    s.combo("comboBoxNotationStyle")->setCurrentIndex(StaffNotation);
    QVERIFY(!enabled("doubleSpinBoxNoteInterval"));
    QVERIFY(!enabled("doubleSpinBoxNoteWidth32"));
    QVERIFY(!enabled("pushButtonSetToAllParts"));
    QVERIFY(!enabled("comboBoxInstrumentKey"));
    QVERIFY(!s.check("checkBoxBoundaryRightTop")->isChecked());
    // Traverso gives back the note widths and the button but not the instrument key, so the two
    // groups follow separate rules. Doremi then enables the key as well.
    s.combo("comboBoxNotationStyle")->setCurrentIndex(Traverso);
    QVERIFY(enabled("doubleSpinBoxNoteInterval"));
    QVERIFY(enabled("pushButtonSetToAllParts"));
    QVERIFY(!enabled("comboBoxInstrumentKey"));
    s.combo("comboBoxNotationStyle")->setCurrentIndex(Doremi);
    QVERIFY(enabled("comboBoxInstrumentKey"));

    // Lyrics and note names are ticked first, so that the inputs depending on them are disabled by
    // the part output box alone.
    s.check("checkBoxLyricsOutput")->setChecked(true);
    s.check("checkBoxStaffNoteOutput")->setChecked(true);
    s.check("checkBoxPartOutput")->setChecked(false);
    for (const char *name : {"checkBoxPartWholeRestLine", "checkBoxNoteOutput", "checkBoxLyricsOutput",
                             "checkBoxStaffNoteRestNote", "spinBoxStaffNoteStartLyric", "checkBoxTimeTicks16th"})
        QVERIFY2(!enabled(name), name);
    // Ticking the box again restores the dependent inputs, because their own conditions still
    // hold.
    s.check("checkBoxPartOutput")->setChecked(true);
    QVERIFY(enabled("checkBoxStaffNoteRestNote"));
    s.check("checkBoxNoteOutput")->setChecked(false);
    QVERIFY(!enabled("checkBoxSlurOutput"));
    QVERIFY(!enabled("checkBoxWholeRestOutput"));
    // The effect runs down a chain: without lyrics the note names box is disabled, and with it the
    // beams option beneath it.
    s.check("checkBoxLyricsOutput")->setChecked(false);
    QVERIFY(!enabled("checkBoxStaffNoteOutput"));
    QVERIFY(!enabled("checkBoxStaffNoteBeams"));
}

void TestPartDialog::setToAllParts()
{
    Session s;
    s.showPart(1);
    s.combo("comboBoxNotationStyle")->setCurrentIndex(KotoIkuta);
    // The font is picked after the style, since choosing a style refills the list and goes back to
    // its first font.
    s.combo("comboBoxFontName")->setCurrentIndex(1);
    s.find<QDoubleSpinBox>("doubleSpinBoxFontSize")->setValue(6.5);
    // Row 10 stands for key 10 - 12 = -2.
    s.combo("comboBoxInstrumentKey")->setCurrentIndex(10);
    s.check("checkBoxAlignInTime")->setChecked(false);
    s.find<QDoubleSpinBox>("doubleSpinBoxNoteWidth8")->setValue(0.5);
    // Both buttons work on the dialog's values only; the score's parts change with the Apply that
    // follows.
    s.click("pushButtonSetToAllPartsStyle");
    s.click("pushButtonSetToAllParts");
    s.click("pushButtonApply");
    QStringList names;
    for (const Part *part : std::as_const(s.score->parts)) {
        QCOMPARE(part->notationstyle, KotoIkuta);
        QCOMPARE(part->noteFontName, QStringLiteral("Koto_Brush_Callig"));
        QCOMPARE(part->noteFontSize, 6.5);
        QCOMPARE(part->instKey, -2);
        // The style button turns on all four line settings, 16th ticks included, whereas choosing
        // the same style in the combo box leaves the 16th ticks off. The part being shown is
        // treated like the rest.
        QCOMPARE(lineSettings(part), (QList<bool> {true, true, true, true}));
        QVERIFY(!part->alignInTime);
        QCOMPARE(part->noteWidth8, 0.5);
        // Names are collected to show that they stay with their parts while the settings are
        // spread.
        names.append(part->partName);
    }
    QCOMPARE(names, (QStringList {QStringLiteral("Shakuhachi 1"), QStringLiteral("Koto"),
                                  QStringLiteral("Shakuhachi 2")}));

    // Any other style switches the four line settings off.
    s.combo("comboBoxNotationStyle")->setCurrentIndex(Fue);
    // Only the style button is clicked this time, and the part checked is not the one shown, so
    // the style, its font and the line settings must travel by this button.
    s.click("pushButtonSetToAllPartsStyle");
    s.click("pushButtonApply");
    QCOMPARE(lineSettings(s.score->parts[2]), (QList<bool> {false, false, false, false}));
    QCOMPARE(s.score->parts[2]->noteFontName, QStringLiteral("Shinobue_Fukuhara"));
}

// Set Default Values takes every setting from the score's default part but the names and the
// lyric font.
void TestPartDialog::setDefaultValues()
{
    Session s;
    // A font unlike the default one, so that losing it to the defaults would show.
    const QFont lyrics(QStringLiteral("Serif"), 31);
    s.score->parts[0]->lyricsFont = lyrics;
    s.score->parts[0]->noteFontSize = 9.0;
    s.score->parts[0]->partOutput = false;
    // With the first part's output off, this one keeps the score within the rule that at least one
    // part is output.
    s.score->parts[1]->partOutput = true;
    s.window.setPart();
    s.click("pushButtonSetDefaultValues");
    s.click("pushButtonApply");
    const Part *part = s.score->parts[0];
    const Part *defaults = s.score->defaultPart;
    // The comparison is with the score's default part and not with fixed numbers, so the test
    // holds when the defaults change.
    QCOMPARE(part->notationstyle, defaults->notationstyle);
    QCOMPARE(part->noteFontName, defaults->noteFontName);
    QCOMPARE(part->noteFontSize, defaults->noteFontSize);
    QCOMPARE(part->partOutput, defaults->partOutput);
    QCOMPARE(part->noteWidth32, defaults->noteWidth32);
    QCOMPARE(part->lyricsFont, lyrics);
    QCOMPARE(part->partName, QStringLiteral("Shakuhachi 1"));
}

// Showing a part keeps its stored boundary and tick settings, whatever the part shown before
// had; only choosing a style sets them.
void TestPartDialog::storedLinesKept()
{
    Session s;
    Part *koto = s.score->parts[1];
    // The stored values contradict the style: choosing KotoIkuta in the dialog would tick the
    // right boundary and clear the 16th ticks. The style is assigned directly, so nothing adjusts
    // them here.
    koto->notationstyle = KotoIkuta;
    koto->boundaryRightTop = false;
    koto->timeTicks16th = true;
    s.score->parts[2]->notationstyle = StaffNotation;
    // Choosing StaffNotation would clear this boundary, so it survives only if showing the part
    // does not count as choosing its style.
    s.score->parts[2]->boundaryLeftBottom = true;
    s.window.setPart();
    // In this order each part is shown right after one with different line settings, and the
    // second and third parts twice, so boxes left over from the previous part would be caught.
    for (int row : {1, 2, 0, 1, 2})
        s.showPart(row);
    s.click("pushButtonApply");
    QCOMPARE(lineSettings(s.score->parts[1]), (QList<bool> {false, false, false, true}));
    QCOMPARE(lineSettings(s.score->parts[2]), (QList<bool> {false, true, false, false}));
    QCOMPARE(lineSettings(s.score->parts[0]), (QList<bool> {false, false, false, false}));
}

void TestPartDialog::modalResults_data()
{
    // The buttons are clicked in the order listed. The result is 0 for a plain Cancel, 1 for a
    // Cancel after Apply and 2 for OK.
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("steps");
    // Nothing is changed in the dialog: neither its Apply nor its OK takes a step.
    QTest::newRow("cancel") << QStringList {QStringLiteral("pushButtonCancel")} << 0 << 0;
    QTest::newRow("apply then cancel")
        << QStringList {QStringLiteral("pushButtonApply"), QStringLiteral("pushButtonCancel")} << 1 << 0;
    QTest::newRow("ok") << QStringList {QStringLiteral("pushButtonOK")} << 2 << 0;
}

// A modal run as after an import: its result tells the flow how the user left it.
void TestPartDialog::modalResults()
{
    QFETCH(QStringList, buttons);
    QFETCH(int, result);
    QFETCH(int, steps);
    Session s;
    // Session has already opened the dialog beside the window, so it is hidden before being
    // prepared for the modal run.
    s.window.partDialog->hide();
    s.window.setPart2();
    s.showPart(1);
    // exec() blocks until the dialog closes, so the clicks are queued beforehand and run once its
    // event loop has started. The button list is captured by value, and the dialog as context
    // drops the call if it is destroyed first.
    QTimer::singleShot(0, s.window.partDialog, [&s, buttons] {
        for (const QString &button : buttons)
            s.click(qPrintable(button));
    });
    QCOMPARE(s.window.partDialog->exec(), result);
    QCOMPARE(s.score->undoStack->count(), steps);
}

void TestPartDialog::geometryKept()
{
    ScriptedPrompter prompter;
    QWidget parent;
    {
        // The inner scope ends the first dialog before the second is built, so the second can know
        // the size only from the stored settings.
        PartDialog dialog(&parent);
        QCOMPARE(dialog.width(), 540);
        dialog.setMoreButton(true);
        // The details group needs the wider form, 1100 instead of 540.
        QCOMPARE(dialog.width(), 1100);
        // The dialog has not been shown yet, so isVisible() would be false whatever the group's
        // state; isVisibleTo asks whether it would appear along with the dialog.
        QVERIFY(dialog.findChild<QGroupBox *>(QStringLiteral("groupBoxDetails"))->isVisibleTo(&dialog));
        // Back to the narrow form before closing, so that the second dialog is expected to open
        // without the details.
        dialog.setMoreButton(false);
        dialog.show();
        // Resized after show(), so that the height is one the user could have set and not the
        // initial one.
        dialog.resize(540, 640);
        dialog.close();
    }
    PartDialog again(&parent);
    QCOMPARE(again.size(), QSize(540, 640));
    QVERIFY(!again.findChild<QGroupBox *>(QStringLiteral("groupBoxDetails"))->isVisibleTo(&again));
}

void TestPartDialog::textsFollowTheLanguage_data()
{
    addLanguageRows();
}

// A switch of language sets every text again and leaves the part being edited alone.
void TestPartDialog::textsFollowTheLanguage()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    // Holds the translations from the row's file and looks up a text by its context and its
    // English source.
    const ExpectedTexts expected(file);
    QVERIFY(expected.loaded);
    Session s;
    s.showPart(1);
    s.combo("comboBoxNotationStyle")->setCurrentIndex(SangenIkuta);
    s.combo("comboBoxInstrumentKey")->setCurrentIndex(15);
    // Applied before the switch, so nothing is pending and one undo step is on the stack. Any
    // further step must then come from the language change.
    s.click("pushButtonApply");
    QCOMPARE(s.score->undoStack->count(), 1);

    s.window.findChild<QAction *>(entry)->trigger();
    QCOMPARE(s.window.partDialog->windowTitle(), expected("PartDialog", "Kolvarine: Part Settings"));
    QCOMPARE(s.check("checkBoxStaffNoteOutput")->text(), expected("PartDialog", "Note Names to Lyrics"));
    QCOMPARE(s.find<QGroupBox>("groupBoxLines")->title(), expected("PartDialog", "Draw Part Boundary Lines and Hands"));
    QCOMPARE(s.combo("comboBoxNotationStyle")->itemText(12), expected("PartDialog", "Staff_Notation"));
    QCOMPARE(s.combo("comboBoxInstrumentKey")->itemText(12), expected("PartDialog", " 0 | D  1.8 Shaku | C  8 Hon"));
    QCOMPARE(s.find<QPushButton>("pushButtonOK")->text(), QStringLiteral("OK"));
    // Refilling the texts must not disturb the selected rows, as a changed row would count as
    // input from the user.
    QCOMPARE(s.combo("comboBoxNotationStyle")->currentIndex(), int(SangenIkuta));
    QCOMPARE(s.combo("comboBoxNotationStyle")->itemData(12).toInt(), 12);
    QCOMPARE(s.combo("comboBoxInstrumentKey")->currentIndex(), 15);
    // The data is the number the text opens with, -3 for row 15, which is the part's key with its
    // sign reversed.
    QCOMPARE(s.combo("comboBoxInstrumentKey")->itemData(15).toInt(), -3);
    // No input reached the part: nothing to hand back.
    s.click("pushButtonOK");
    QCOMPARE(s.score->undoStack->count(), 1);

    // Switching back must bring the English source texts again, here for row 8, whose key is 8 -
    // 12 = -4 and which therefore reads +4.
    s.window.findChild<QAction *>(QStringLiteral("actionEnglish"))->trigger();
    QCOMPARE(s.combo("comboBoxNotationStyle")->itemText(12), QStringLiteral("Staff_Notation"));
    QCOMPARE(s.combo("comboBoxInstrumentKey")->itemText(8), QStringLiteral("+4 | F# 1.4 Shaku | E 12 Hon"));
}

void TestPartDialog::suiteSweep_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("style");
    const QString corpus = corpusPath();
    // Skipping in the data function skips the whole sweep where the suite is not installed.
    if (corpus.isEmpty())
        QSKIP("The MusicXML test suite is not beside the clone.");
    const QStringList names = QDir(corpus).entryList({QStringLiteral("*.xml"), QStringLiteral("*.musicxml")},
                                                     QDir::Files, QDir::Name);
    // Styles are dealt out in turn and start over after the last, so the sweep varies them without
    // running every file in every style.
    for (int i = 0; i < names.size(); ++i)
        QTest::newRow(qPrintable(names[i])) << QDir(corpus).filePath(names[i]) << i % NotationStyleCount;
}

// Every suite file with all its parts set to one style and applied, then undone: the model
// returns to where it started, with no crash or hang on the way. Parts all of that style
// already take no step.
void TestPartDialog::suiteSweep()
{
    QFETCH(QString, path);
    QFETCH(int, style);
    ScriptedPrompter prompter;
    MainWindow window;
    // A file the import refuses ends its row without a failure, since only scores that open can be
    // swept.
    if (!window.importXmlFile2(false, path))
        return;
    Score *score = window.curScore();
    // Generated before the model is recorded, so that changes made by drawing are already part of
    // the starting state.
    score->generateScore();
    score->undoStack->clear();
    const QStringList start = edit::modelLines(*score);
    window.setPart();
    if (score->parts.isEmpty())
        return;
    auto *styles = window.partDialog->findChild<QComboBox *>(QStringLiteral("comboBoxNotationStyle"));
    styles->setCurrentIndex(style);
    QTest::mouseClick(window.partDialog->findChild<QPushButton *>(QStringLiteral("pushButtonSetToAllPartsStyle")),
                      Qt::LeftButton);
    // Taken from the score before the apply. If its parts all have the style already, nothing
    // changes and the undo text must stay empty.
    const bool styled = std::all_of(score->parts.cbegin(), score->parts.cend(),
                                    [style](const Part *part) { return int(part->notationstyle) == style; });
    window.partDialog->apply();
    QCOMPARE(score->undoStack->undoText(), styled ? QString() : QStringLiteral("UpdatePart"));
    for (const Part *part : std::as_const(score->parts))
        QCOMPARE(int(part->notationstyle), style);
    // Undone through the window and not on the stack directly, so that the open dialog is bound
    // again after each step, as in real use.
    while (score->undoStack->canUndo())
        window.undo();
    QCOMPARE(edit::modelLines(*score), start);
    window.closeFileForced();
    // Objects handed to deleteLater wait for an event loop, which this test does not run itself,
    // so their deletion is carried out here before the next file.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestPartDialog)
#include "tst_partdialog.moc"
