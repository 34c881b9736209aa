/*
 * Runs the lyric commands through their dialogs and MainWindow and compares what the score holds
 * afterwards with what is expected. The command tests write a small score under the home
 * directory, open it in a window and, where a dialog appears, let a ScriptedPrompter handler fill
 * it in and press its button while the command is still running. Results are read back from the
 * macro names on the undo stack, the lyrics not marked deleted, and the clean or modified state.
 * The three dialog tests need no window, and the verse row test edits a Score directly.
 */
#include "testsupport.h"

#include "edit/stepstack.h"
#include "layout/flow.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scorebuilder.h"
#include "shell/dialogconvertnotename.h"
#include "shell/dialogdeletelyrics.h"
#include "shell/dialogmovelyricssn.h"
#include "shell/mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGraphicsItem>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

// The lyric commands of the Tools menu: their dialogs, the parts and lyric numbers they work
// on, and the copy of a score whose lyrics carry the note names.
class TestLyricCommands : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared and calls a slot ending in _data first, to
    // fill the table for the test of the same name. That test then runs once per row and builds
    // its score anew, so no row sees the edits of another.
    void convertDialog();
    void deleteDialog();
    void moveDialog();
    void convert_data();
    void convert();
    void convertWithoutParts();
    void deleteLyrics_data();
    void deleteLyrics();
    void moveAll();
    void dialogOfNoChange_data();
    void dialogOfNoChange();
    void secondOfAVerseTakesItsRow_data();
    void secondOfAVerseTakesItsRow();
    void noteNamesToLyrics();
    void noteNamesToLyricsCancelled();
    void noteNamesOfAnImport();
    void nothingWithoutScore();
};

namespace {

// Builds an absolute path, the same form the note name tests expect from getFilePath().
QString home(const QString &relative)
{
    return QDir::homePath() + QLatin1Char('/') + relative;
}

// Creates missing folders and truncates an older file, because several tests write the same name.
// The QFile closes when it leaves scope, so the text is on disk before the caller opens the
// returned path.
QString writeFile(const QString &relative, const QString &text)
{
    const QString target = home(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
    return target;
}

// Two koto parts of two measures; every note has the lyrics 1, 2 and 6, typed as string names.
QString lyricScore()
{
    // The gap in the numbers is used by the tests: 3 to 5 are absent, so lyric 5 serves as a line
    // without lyrics, and 6 lies beyond the lines that Move Lyrics offers.
    const QString lyrics = QStringLiteral("<lyric number=\"1\"><text>5</text></lyric><lyric number=\"2\"><text>6</text>"
                                          "</lyric><lyric number=\"6\"><text>7</text></lyric>");
    return build::scoreText(2, 2, [lyrics](int, int) { return build::note("C", 1, lyrics, "whole"); });
}

// Writes the lyric score under `name`, opens it in the window and returns the window's current
// score, which the window goes on using. The creation program element is put in front of the
// identification element before the file is written.
Score *openPiece(MainWindow &window, const QString &name = QStringLiteral("a/b/Piece.vtcx"))
{
    QString text = lyricScore();
    text.replace(QStringLiteral("<identification>"),
                 QStringLiteral("<vorne-property><creation-program name=\"Kolvarine\" version=\"5.0.8\"/>"
                                "</vorne-property><identification>"));
    window.openFile2(writeFile(name, text));
    Score *score = window.curScore();
    // The style makes the typed texts 5, 6 and 7 readable as koto strings for the conversion. The
    // fields are assigned directly, not through a command, so this setup adds no step to the undo
    // stack that the tests count.
    for (Part *part : std::as_const(score->parts)) {
        part->notationstyle = KotoIkuta;
        part->noteFontName = QStringLiteral("Koto_Brush");
    }
    return score;
}

// The macros the command left on the undo stack, from `from` on.
QStringList macrosFrom(const Score *score, int from)
{
    // Callers pass the stack's count from before the command, so an empty list means that nothing
    // was pushed. Undone steps still count, so this tells what was pushed and not what is
    // currently applied.
    QStringList texts;
    for (int i = from; i < score->undoStack->count(); ++i)
        texts.append(score->undoStack->text(i));
    return texts;
}

// The lyric numbers still shown in each part, as "part:number" of the first note's lyrics.
QStringList liveLyrics(const Score *score)
{
    // A deleted lyric stays in the note's list with its flag set, so the flag decides and not the
    // size of the list. Only the first measure is read, which suffices because both measures are
    // built alike.
    QStringList lines;
    for (int part = 0; part < score->numParts; ++part) {
        for (const Lyrics *lyric : score->measures[0]->meParts[part]->voices[0]->notes[0]->lyrics) {
            if (!lyric->deleted)
                lines.append(QStringLiteral("%1:%2").arg(part).arg(lyric->number));
        }
    }
    return lines;
}

// Finds a widget by its object name and type, which ties the tests to the names used in the
// dialogs. In a debug build the assertion stops at a wrong name, before the null pointer is used.
template<typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

// Looks the button up by its standard role, so the click does not depend on the label or its
// translation.
void clickOk(QDialog *dialog)
{
    QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

} // namespace

void TestLyricCommands::convertDialog()
{
    DialogConvertNoteName dialog;
    dialog.retranslateUi();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kolvarine: Change Pitch"));
    QCOMPARE(dialog.size(), QSize(252, 201));
    QVERIFY(!dialog.getAllParts());
    QVERIFY(dialog.getDeleteLyrics());
    QCOMPARE(dialog.getLyricNumber(), 0);
    // Before setDialog() the part list is empty and has no current entry, hence -1 as the part
    // number.
    QCOMPARE(dialog.getPartNumber(), -1);
    dialog.setDialog(3);
    auto *list = child<QComboBox>(&dialog, "comboBoxPartNumber");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(2), QStringLiteral("3"));
    // The entries are labelled from 1 but the dialog returns the index from 0: the entry "3" at
    // index 2 gives part 2.
    QCOMPARE(dialog.getPartNumber(), 0);
    list->setCurrentIndex(2);
    QCOMPARE(dialog.getPartNumber(), 2);
    child<QCheckBox>(&dialog, "checkBoxAllParts")->setChecked(true);
    QVERIFY(!list->isEnabled());
    child<QCheckBox>(&dialog, "checkBoxDeleteLyrics")->setChecked(false);
    child<QSpinBox>(&dialog, "spinBoxLyricNumber")->setValue(4);
    QCOMPARE(child<QSpinBox>(&dialog, "spinBoxLyricNumber")->maximum(), 99);
    // A new opening lists the parts anew and keeps the other choices.
    dialog.setDialog(2);
    QCOMPARE(list->count(), 2);
    QCOMPARE(dialog.getPartNumber(), 0);
    QVERIFY(!list->isEnabled());
    QVERIFY(dialog.getAllParts());
    QVERIFY(!dialog.getDeleteLyrics());
    QCOMPARE(dialog.getLyricNumber(), 4);
    QVERIFY(child<QPushButton>(&dialog, "pushButtonApply")->isDefault());
    // Apply must announce the choice and leave the dialog open for another conversion; only Close
    // hides it. The spy therefore counts one signal while the dialog is still visible.
    QSignalSpy applied(&dialog, &DialogConvertNoteName::sigConvertNoteName);
    dialog.show();
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButtonApply"), Qt::LeftButton);
    QCOMPARE(applied.size(), 1);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(child<QPushButton>(&dialog, "pushButtonClose"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

void TestLyricCommands::deleteDialog()
{
    DialogDeleteLyrics dialog;
    dialog.retranslateUi();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kolvarine: Delete Lyrics"));
    QCOMPARE(dialog.size(), QSize(259, 188));
    dialog.setDialog(2);
    auto *list = child<QComboBox>(&dialog, "comboBoxPartNumber");
    // The list holds the parts and then "all", so the index of "all" equals the number of parts.
    // With two parts that is 2, and it is the choice on opening.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentText(), QStringLiteral("all"));
    QCOMPARE(dialog.getPartNumber(), 2);
    list->setCurrentIndex(0);
    child<QSpinBox>(&dialog, "spinBoxLyricNumber")->setValue(6);
    dialog.setDialog(4);
    // A new opening returns to "all", now index 4 after four parts, although the first part had
    // been chosen. The lyric number 6 survives it.
    QCOMPARE(dialog.getPartNumber(), 4);
    QCOMPARE(dialog.getLyricNumber(), 6);
    QSignalSpy accepted(&dialog, &DialogDeleteLyrics::sigDeleteLyrics);
    dialog.show();
    clickOk(&dialog);
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestLyricCommands::moveDialog()
{
    DialogMoveLyricsSN dialog;
    dialog.retranslateUi();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kolvarine: Move Lyrics (for Staff Notation)"));
    QCOMPARE(dialog.size(), QSize(378, 320));
    dialog.setDialog(2);
    auto *parts = child<QComboBox>(&dialog, "comboBoxPartNumber");
    auto *lyrics = child<QComboBox>(&dialog, "comboBoxLyricNumber");
    QCOMPARE(parts->count(), 3);
    // Five lyric lines and "all" make six entries. The dialog returns the index plus one, so "all"
    // at index 5 comes back as 6, which here stands for all lines and not for a lyric numbered 6.
    QCOMPARE(lyrics->count(), 6);
    QCOMPARE(lyrics->itemText(5), QStringLiteral("all"));
    QCOMPARE(dialog.getPartNumber(), 0);
    QCOMPARE(dialog.getLyricNumber(), 1);
    QCOMPARE(dialog.getLyricSide(), LyricClose);
    child<QRadioButton>(&dialog, "radioButtonAboveNote")->setChecked(true);
    QCOMPARE(dialog.getLyricSide(), LyricAbove);
    child<QRadioButton>(&dialog, "radioButtonBelowNote")->setChecked(true);
    QCOMPARE(dialog.getLyricSide(), LyricBelow);
    lyrics->setCurrentIndex(5);
    parts->setCurrentIndex(2);
    QCOMPARE(dialog.getLyricNumber(), 6);
    QCOMPARE(dialog.getPartNumber(), 2);
    // Every opening starts anew.
    dialog.setDialog(2);
    QCOMPARE(dialog.getPartNumber(), 0);
    QCOMPARE(dialog.getLyricNumber(), 1);
    QCOMPARE(dialog.getLyricSide(), LyricClose);
}

void TestLyricCommands::convert_data()
{
    QTest::addColumn<bool>("allParts");
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QStringList>("macros");
    QTest::addColumn<QStringList>("left");
    const QString conv = QStringLiteral("convLyricsToPitches");
    const QString del = QStringLiteral("deleteLyrics2");
    const QStringList all = {"0:1", "0:2", "0:6", "1:1", "1:2", "1:6"};
    // With two parts, both conversions come before both deletions on the stack. Only lyric 1 is
    // converted, so lyrics 2 and 6 stay in each part.
    QTest::newRow("all parts, deleting") << true << 0 << true << QStringList({conv, conv, del, del})
                                         << QStringList({"0:2", "0:6", "1:2", "1:6"});
    // The part chosen here is 1, yet two conversions are expected: with all parts checked, the
    // chosen part must not narrow the command.
    QTest::newRow("all parts, keeping") << true << 1 << false << QStringList({conv, conv}) << all;
    QTest::newRow("second part, deleting") << false << 1 << true << QStringList({conv, del})
                                           << QStringList({"0:1", "0:2", "0:6", "1:2", "1:6"});
    QTest::newRow("first part, keeping") << false << 0 << false << QStringList({conv}) << all;
}

void TestLyricCommands::convert()
{
    QFETCH(bool, allParts);
    QFETCH(int, part);
    QFETCH(bool, deleting);
    QFETCH(QStringList, macros);
    QFETCH(QStringList, left);
    ScriptedPrompter prompter;
    MainWindow window;
    Score *score = openPiece(window);
    const int before = score->undoStack->count();
    // The handler captures locals by reference, which is sound because it is called while the
    // command below runs, with those locals still alive. Setting the part index in code works even
    // when the all parts box has disabled the list.
    prompter.onDialog = [&](QDialog *dialog) {
        child<QCheckBox>(dialog, "checkBoxAllParts")->setChecked(allParts);
        child<QComboBox>(dialog, "comboBoxPartNumber")->setCurrentIndex(part);
        child<QSpinBox>(dialog, "spinBoxLyricNumber")->setValue(1);
        child<QCheckBox>(dialog, "checkBoxDeleteLyrics")->setChecked(deleting);
        QTest::mouseClick(child<QPushButton>(dialog, "pushButtonApply"), Qt::LeftButton);
    };
    window.convertLyricsToPithes();
    QCOMPARE(macrosFrom(score, before), macros);
    QCOMPARE(liveLyrics(score), left);
    QVERIFY(!score->undoStack->isClean());
}

// A score whose dialog lists no part: Apply of one part changes nothing.
void TestLyricCommands::convertWithoutParts()
{
    ScriptedPrompter prompter;
    MainWindow window;
    Score *score = openPiece(window);
    const int before = score->undoStack->count();
    // Emptying the list gives part -1, and the all parts box is left unchecked as it is by
    // default. convertNoteName() is then called directly, standing in for the Apply button, and
    // has to leave the stack and all six lyrics of the first measure alone.
    window.dialogConvertNoteName->setDialog(0);
    QCOMPARE(window.dialogConvertNoteName->getPartNumber(), -1);
    window.convertNoteName();
    QCOMPARE(macrosFrom(score, before), QStringList());
    QCOMPARE(liveLyrics(score).size(), 6);
}

void TestLyricCommands::deleteLyrics_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("lyric");
    QTest::addColumn<QStringList>("left");
    // Part 2 is the "all" entry behind two parts, and lyric number 0 means every lyric, so nothing
    // is left.
    QTest::newRow("all parts, every lyric") << 2 << 0 << QStringList();
    QTest::newRow("all parts, lyric 6") << 2 << 6 << QStringList({"0:1", "0:2", "1:1", "1:2"});
    QTest::newRow("first part, lyric 2") << 0 << 2 << QStringList({"0:1", "0:6", "1:1", "1:2", "1:6"});
}

void TestLyricCommands::deleteLyrics()
{
    QFETCH(int, part);
    QFETCH(int, lyric);
    QFETCH(QStringList, left);
    ScriptedPrompter prompter;
    MainWindow window;
    Score *score = openPiece(window);
    prompter.onDialog = [&](QDialog *dialog) {
        child<QComboBox>(dialog, "comboBoxPartNumber")->setCurrentIndex(part);
        child<QSpinBox>(dialog, "spinBoxLyricNumber")->setValue(lyric);
        clickOk(dialog);
    };
    window.deleteLyricsDiag();
    QCOMPARE(liveLyrics(score), left);
    QVERIFY(!score->undoStack->isClean());
}

// "all" lyrics are the lyrics 1 to 5 of each chosen part; lyric 6 never moves.
void TestLyricCommands::moveAll()
{
    ScriptedPrompter prompter;
    MainWindow window;
    Score *score = openPiece(window);
    const int before = score->undoStack->count();
    prompter.onDialog = [&](QDialog *dialog) {
        child<QComboBox>(dialog, "comboBoxPartNumber")->setCurrentIndex(2);
        child<QComboBox>(dialog, "comboBoxLyricNumber")->setCurrentIndex(5);
        child<QRadioButton>(dialog, "radioButtonBelowNote")->setChecked(true);
        clickOk(dialog);
    };
    window.moveLyricsSNDiag();
    // A step for each part and line that has lyrics to move: lines 1 and 2 of both parts.
    QCOMPARE(macrosFrom(score, before), QStringList(4, QStringLiteral("moveLyrics2")));
    for (int part = 0; part < 2; ++part) {
        const Note *note = score->measures[0]->meParts[part]->voices[0]->notes[0];
        // Moving marks a lyric as edited. Lyric 6 must stay unmarked, although the dialog reports
        // the number 6 for "all".
        for (const Lyrics *lyric : note->lyrics)
            QCOMPARE(lyric->edited, lyric->number != 6);
    }
    QVERIFY(!score->undoStack->isClean());
}

// A dialog run on a lyric line that no part has takes no step, not one per part, and says so.
void TestLyricCommands::dialogOfNoChange_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("convert") << QStringLiteral("convert");
    QTest::newRow("delete") << QStringLiteral("delete");
    QTest::newRow("move") << QStringLiteral("move");
}

void TestLyricCommands::dialogOfNoChange()
{
    QFETCH(QString, dialog);
    ScriptedPrompter prompter;
    MainWindow window;
    Score *score = openPiece(window);
    const int before = score->undoStack->count();
    // Remembers the length of the log, so that the last check looks only at text added by the
    // command and not at messages from opening the file.
    const qsizetype logged = score->logText.size();
    prompter.onDialog = [&](QDialog *shown) {
        // Index 2 means all parts in the delete and move dialogs. The convert dialog has no such
        // entry, so its check box is set further down instead.
        child<QComboBox>(shown, "comboBoxPartNumber")->setCurrentIndex(2);
        if (dialog == QLatin1String("move")) {
            // Index 4 is lyric 5, the same line that the spin box of the other two dialogs is set
            // to.
            child<QComboBox>(shown, "comboBoxLyricNumber")->setCurrentIndex(4);
            child<QRadioButton>(shown, "radioButtonBelowNote")->setChecked(true);
        } else {
            child<QSpinBox>(shown, "spinBoxLyricNumber")->setValue(5);
        }
        if (dialog == QLatin1String("convert")) {
            child<QCheckBox>(shown, "checkBoxAllParts")->setChecked(true);
            QTest::mouseClick(child<QPushButton>(shown, "pushButtonApply"), Qt::LeftButton);
        } else {
            clickOk(shown);
        }
    };
    if (dialog == QLatin1String("convert"))
        window.convertLyricsToPithes();
    else if (dialog == QLatin1String("delete"))
        window.deleteLyricsDiag();
    else
        window.moveLyricsSNDiag();
    QCOMPARE(macrosFrom(score, before), QStringList());
    QVERIFY(score->undoStack->isClean());
    QVERIFY(!score->modified);
    QVERIFY(score->logText.mid(logged).contains(QLatin1String("changed nothing")));
}

void TestLyricCommands::secondOfAVerseTakesItsRow_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("deleting");
    for (const bool horizontal : {true, false}) {
        const char *flow = horizontal ? "horizontal" : "vertical";
        QTest::addRow("first deleted, %s", flow) << horizontal << true;
        QTest::addRow("first moved, %s", flow) << horizontal << false;
    }
}

// The first note sings the first verse twice, lyric 1 and an unnumbered lyric; the second
// note only the unnumbered one. The second lyric of the first note stands on a row of its own
// after the verse's; once Delete Lyrics or Move Lyrics takes lyric 1 off the layout, it stands
// on the verse's row with the other note's, untouched, and the undo puts it back.
void TestLyricCommands::secondOfAVerseTakesItsRow()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, deleting);
    ScriptedPrompter prompter;
    const std::unique_ptr<Score> score = build::read(build::scoreText(1, 2, [](int, int measure) {
        const QString unnumbered = QStringLiteral("<lyric><text>zero</text></lyric>");
        return build::note(QStringLiteral("C"), 1,
                           measure == 0 ? QStringLiteral("<lyric number=\"1\"><text>one</text></lyric>") + unnumbered
                                        : unnumbered,
                           QStringLiteral("whole"));
    }));
    // The direction is set before the layout is generated, so the positions belong to it. Clearing
    // the stack afterwards leaves the edit below as the single step to undo.
    score->page->scoreHorizontalQ = horizontal;
    score->generateScore();
    score->undoStack->clear();
    const Note *paired = score->measures[0]->meParts[0]->voices[0]->notes[0];
    const Note *alone = score->measures[1]->meParts[0]->voices[0]->notes[0];
    QCOMPARE(paired->lyrics.size(), 2);
    const Lyrics *first = paired->lyrics[0];
    const Lyrics *second = paired->lyrics[1];
    const Lyrics *other = alone->lyrics[0];
    const Flow flow(horizontal);
    // Reads the graphics item anew at each call, because the position is wanted after each
    // generateScore(). Flow picks the coordinate that separates the rows in either direction, and
    // a lyric without an item yields NaN.
    const auto across = [&flow](const Lyrics *lyric) {
        return lyric->item ? flow.across(lyric->item->scenePos()) : qQNaN();
    };
    QCOMPARE(second->line, 2);
    QCOMPARE(other->line, 1);
    const double ownRow = across(second);
    QVERIFY(ownRow != across(other));

    if (deleting)
        score->deleteLyrics2(0, 1);
    else
        score->moveLyrics2(0, 1, LyricBelow);
    score->generateScore();
    // Both commands take lyric 1 off its row but mark it differently: a deletion sets `deleted`, a
    // move sets `edited`. The second lyric must carry neither mark, since its new row comes from
    // the layout alone.
    QCOMPARE(first->deleted, deleting);
    QCOMPARE(first->edited, !deleting);
    QVERIFY(!second->deleted && !second->edited);
    QCOMPARE(second->line, 1);
    QCOMPARE(across(second), across(other));

    // The undo restores the flags, while line and position are checked after the layout has been
    // generated again.
    score->undo();
    score->generateScore();
    QVERIFY(!first->deleted && !first->edited);
    QCOMPARE(second->line, 2);
    QCOMPARE(across(second), ownRow);
}

void TestLyricCommands::noteNamesToLyrics()
{
    ScriptedPrompter prompter;
    MainWindow window;
    Score *source = openPiece(window);
    // Switches the lyrics output of the second part off, so that one copy shows both cases: the
    // first part gets the staff font and the second must not.
    source->parts[1]->lyricsOutput = false;
    const QString sourceText = source->updateSaveXml(ExportOwn);
    prompter.buttons = {QMessageBox::Ok};
    window.outputNoteNamesToLyrics();
    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(window.tabWidget->currentIndex(), 1);
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("Piece_lyric"));
    Score *copy = window.curScore();
    QVERIFY(copy != source);
    QCOMPARE(copy->getFilePath(), home(QStringLiteral("a/b/Piece_lyric.vtcx")));
    // The copy has a path but no file yet, so it has to count as modified or its content could be
    // lost unnoticed.
    QVERIFY(!QFile::exists(copy->getFilePath()));
    QVERIFY(copy->modified);
    QCOMPARE(copy->parts[0]->lyricsFont.family(), QStringLiteral("KolvarineStaff"));
    // The note names stand in the copy's own lyrics, in the lyric font's characters.
    const Lyrics *named = copy->measures[0]->meParts[0]->voices[0]->notes[0]->lyrics.value(0);
    QVERIFY(named);
    QCOMPARE(named->number, 1);
    const QStringList kotoCharacters = Score::getStaffNoteMapKoto_Ikuta_Brush().values();
    QVERIFY(!named->text.isEmpty());
    for (const QChar character : named->text)
        QVERIFY2(kotoCharacters.contains(QString(character)), qPrintable(named->text));
    QVERIFY(copy->parts[1]->lyricsFont.family() != QLatin1String("KolvarineStaff"));
    QVERIFY(source->parts[0]->lyricsFont.family() != QLatin1String("KolvarineStaff"));
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("Piece"));
    // Compares only what follows the first part-list tag, so a difference in the header before it
    // does not count. Everything after it in the source must be unchanged by making the copy.
    QCOMPARE(source->updateSaveXml(ExportOwn).section(QStringLiteral("<part-list>"), 1),
             sourceText.section(QStringLiteral("<part-list>"), 1));
    QCOMPARE(prompter.askedTexts(), QStringList({QStringLiteral("This command will use Part dialog's output settings.\nPress Ok to continue.")}));
}

void TestLyricCommands::noteNamesToLyricsCancelled()
{
    ScriptedPrompter prompter;
    MainWindow window;
    openPiece(window);
    // Cancelling the question must stop the command before a second tab is made.
    prompter.buttons = {QMessageBox::Cancel};
    window.outputNoteNamesToLyrics();
    QCOMPARE(window.tabWidget->count(), 1);
}

// A score read from MusicXML and never saved names its copy after the MusicXML file.
void TestLyricCommands::noteNamesOfAnImport()
{
    ScriptedPrompter prompter;
    MainWindow window;
    openPiece(window, QStringLiteral("in/Song.musicxml"));
    QVERIFY(window.curScore());
    // Takes the number of tabs as it is after opening, then expects the copy as the next one, in
    // the folder of the import but with the program's own file extension.
    const int tabs = window.tabWidget->count();
    prompter.buttons = {QMessageBox::Ok};
    window.outputNoteNamesToLyrics();
    QCOMPARE(window.tabWidget->count(), tabs + 1);
    QCOMPARE(window.tabWidget->tabText(tabs), QStringLiteral("Song_lyric"));
    QCOMPARE(window.curScore()->getFilePath(), home(QStringLiteral("in/Song_lyric.vtcx")));
}

void TestLyricCommands::nothingWithoutScore()
{
    ScriptedPrompter prompter;
    MainWindow window;
    // With no score open, each of these calls must return before it shows a dialog, asks a
    // question or opens a tab.
    window.convertLyricsToPithes();
    window.convertNoteName();
    window.deleteLyricsDiag();
    window.deleteLyrics();
    window.moveLyricsSNDiag();
    window.moveLyricsSN();
    window.outputNoteNamesToLyrics();
    QCOMPARE(window.tabWidget->count(), 0);
    QCOMPARE(prompter.dialogs.size(), 0);
    QCOMPARE(prompter.asked.size(), 0);
}

// Provides main() with the application object that the widgets need. The moc file is included
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestLyricCommands)
#include "tst_lyriccommands.moc"
