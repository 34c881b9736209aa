/*
 * Checks what the main window does at start-up with files it finds in the autosave folder: it asks
 * in a dialog, then opens, deletes or leaves the copies by the answer. The question comes inside
 * the MainWindow constructor, so a test first puts its files in place and scripts the answer in
 * the ScriptedPrompter, and only then builds the window. Results are read from the tabs, the files
 * left on disk and the prompter's record. The folder is shared state on disk, which init() clears
 * between cases. Later tests follow a recovered score through closing and saving, and a damaged
 * copy to its message.
 */
#include "testsupport.h"

#include "io/scorefile.h"
#include "score.h"
#include "shell/dialogopenautosave.h"
#include "shell/mainwindow.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTranslator>
#include <QTest>
#include <QUndoStack>

namespace {

QString folder()
{
    return autoSaveFolder();
}

QString put(const QString &name, const QString &fixture)
{
    QDir().mkpath(folder());
    const QString target = folder() + QLatin1Char('/') + name;
    // QFile::copy does not overwrite an existing file, so an older one of the same name has to go
    // first.
    QFile::remove(target);
    QFile::copy(fixture, target);
    return target;
}

QString putCopy(const QString &name)
{
    return put(name, testDataPath(QStringLiteral("shell-song.vtcx")));
}

int recoveryDialogs(const ScriptedPrompter &prompter)
{
    int count = 0;
    // The prompter records a dialog under its class name here, so other dialogs shown in the same
    // run are not counted.
    for (const auto &entry : prompter.dialogs)
        count += entry.text == QLatin1String("DialogOpenAutoSave");
    return count;
}

// How the user ends the question.
std::function<void(QDialog *)> answer(const QString &how)
{
    // The word is captured by value, because the returned function runs later, when the window
    // under construction shows its dialog. A word other than ok, cancel or esc, such as "close",
    // closes the dialog as its window frame would.
    return [how](QDialog *dialog) {
        auto *box = dialog->findChild<QDialogButtonBox *>();
        if (how == QLatin1String("ok"))
            box->button(QDialogButtonBox::Ok)->click();
        else if (how == QLatin1String("cancel"))
            box->button(QDialogButtonBox::Cancel)->click();
        else if (how == QLatin1String("esc"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
    };
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void nothingToOffer_data();
    void nothingToOffer();
    void otherFilesStay_data();
    void otherFilesStay();
    void okReopensAsChanged();
    void onlyCancelDeletes_data();
    void onlyCancelDeletes();
    void lockedByRunningInstance();
    void dialogTexts();
    void warningShowsWhole_data();
    void warningShowsWhole();
    void recoveredScoreKeepsUsersName_data();
    void recoveredScoreKeepsUsersName();
    void unreadableCopySaysWhy_data();
    void unreadableCopySaysWhy();
};

// Qt Test calls init() before each test function and again before each data row, so copies left by
// one case are not offered in the next.
void TestRecovery::init()
{
    QDir(folder()).removeRecursively();
}

void TestRecovery::nothingToOffer_data()
{
    QTest::addColumn<bool>("makeFolder");
    QTest::newRow("no folder") << false;
    QTest::newRow("empty folder") << true;
}

void TestRecovery::nothingToOffer()
{
    QFETCH(bool, makeFolder);
    // init() has removed the folder, so without this step the window starts with no folder at all;
    // with it, the folder exists but is empty. Neither may raise a question.
    if (makeFolder)
        QDir().mkpath(folder());
    ScriptedPrompter prompter;
    MainWindow window;
    QVERIFY(prompter.dialogs.isEmpty());
    QCOMPARE(window.tabWidget->count(), 0);
}

void TestRecovery::otherFilesStay_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("ok") << "ok";
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("esc") << "esc";
}

void TestRecovery::otherFilesStay()
{
    QFETCH(QString, how);
    // A lone file that is no autosaved score is enough to raise the question, but no answer may
    // touch it: OK opens no tab for it and Cancel does not delete it.
    const QString notes = put(QStringLiteral("notes.txt"), testDataPath(QStringLiteral("notefont-manifest.txt")));
    ScriptedPrompter prompter;
    prompter.onDialog = answer(how);
    MainWindow window;
    QCOMPARE(recoveryDialogs(prompter), 1);
    QVERIFY(QFile::exists(notes));
    QCOMPARE(window.tabWidget->count(), 0);
}

void TestRecovery::okReopensAsChanged()
{
    const QString first = putCopy(QStringLiteral("alpha_3_autosave.vtcx"));
    const QString second = putCopy(QStringLiteral("beta_0_autosave.vtcx"));
    ScriptedPrompter prompter;
    prompter.onDialog = answer(QStringLiteral("ok"));
    MainWindow window;
    // The copies open in the order of their names, each tab titled with the file name without its
    // suffix.
    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("alpha_3_autosave"));
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("beta_0_autosave"));
    // A recovered score counts as changed, since its content is not yet in a file of the user's.
    for (int i = 0; i < 2; ++i)
        QVERIFY(window.scoreOfTab(i)->modified);
    QVERIFY(window.recentFiles.isEmpty());
    // Opening a copy does not remove it, so the work is still on disk if this session breaks off
    // too.
    QVERIFY(QFile::exists(first));
    QVERIFY(QFile::exists(second));
}

void TestRecovery::onlyCancelDeletes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("kept");
    // Qt ends a dialog through reject() both on Escape and on closing its window. Deleting on a
    // rejected result would therefore lose the copies in the two rows below; a click on the Cancel
    // button itself has to be told apart.
    QTest::newRow("cancel button") << "cancel" << false;
    QTest::newRow("escape") << "esc" << true;
    QTest::newRow("window closed") << "close" << true;
}

void TestRecovery::onlyCancelDeletes()
{
    QFETCH(QString, how);
    QFETCH(bool, kept);
    const QString first = putCopy(QStringLiteral("alpha_3_autosave.vtcx"));
    const QString second = putCopy(QStringLiteral("beta_0_autosave.vtcx"));
    const QString notes = put(QStringLiteral("notes.txt"), testDataPath(QStringLiteral("notefont-manifest.txt")));
    ScriptedPrompter prompter;
    prompter.onDialog = answer(how);
    MainWindow window;
    QCOMPARE(recoveryDialogs(prompter), 1);
    QCOMPARE(window.tabWidget->count(), 0);
    QCOMPARE(QFile::exists(first), kept);
    QCOMPARE(QFile::exists(second), kept);
    // Even where Cancel deletes both copies, the file with a foreign name stays.
    QVERIFY(QFile::exists(notes));
}

// Copies that a running instance still writes are not offered (nor deleted) by another.
void TestRecovery::lockedByRunningInstance()
{
    const QString copy = putCopy(QStringLiteral("alpha_3_autosave.vtcx"));
    ScriptedPrompter prompter;
    prompter.onDialog = answer(QStringLiteral("cancel"));
    {
        // This window has to live while the second one is built, as it stands for the running
        // instance. It asks about the copy at its own start, and the scripted Cancel deletes it.
        MainWindow running;
        QCOMPARE(recoveryDialogs(prompter), 1);
        QVERIFY(!QFile::exists(copy));
        // The copy is put back as if the running instance had written it again. The second window
        // then leaves the count at 1 and the file in place, although the script would answer
        // Cancel.
        putCopy(QStringLiteral("alpha_3_autosave.vtcx"));
        MainWindow second;
        QCOMPARE(recoveryDialogs(prompter), 1);
        QVERIFY(QFile::exists(copy));
    }
    // Once the first has ended, the next start offers them again.
    MainWindow later;
    // The prompter counts over the whole test: one question from the first window, none from the
    // second, one from this.
    QCOMPARE(recoveryDialogs(prompter), 2);
    QVERIFY(!QFile::exists(copy));
}

void TestRecovery::dialogTexts()
{
    DialogOpenAutoSave dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kolvarine: Open Auto Save Files"));
    QCOMPARE(dialog.width(), 400);
    // The width is fixed, but the height has just a lower bound, since wrapped text takes more or
    // less room with the font.
    QVERIFY(dialog.height() >= 145);
    QCOMPARE(dialog.font().pointSize(), 15);
    QVERIFY(dialog.label->text().startsWith(QStringLiteral("The last session seems to have ended abnormally.<br><br>")));
}

void TestRecovery::warningShowsWhole_data()
{
    QTest::addColumn<QString>("translation");
    QTest::newRow("English") << "";
    QTest::newRow("Japanese") << ":/languages/kolvarine_ja";
    QTest::newRow("Chinese") << ":/languages/kolvarine_zh";
}

// The last sentence says that Cancel deletes the copies: the label, wrapped at its width,
// needs no more height than it has, inside the dialog as shown.
void TestRecovery::warningShowsWhole()
{
    QFETCH(QString, translation);
    QTranslator translator;
    if (!translation.isEmpty()) {
        QVERIFY(translator.load(translation));
        // The translator must be installed before the dialog is built, because the constructor
        // sets the texts.
        QCoreApplication::installTranslator(&translator);
    }
    DialogOpenAutoSave dialog;
    dialog.show();
    // The sizes are read after the window is on screen, when the layout has given the label its
    // final geometry.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::removeTranslator(&translator);
    QLabel *label = dialog.label;
    QVERIFY(label->text().contains(QStringLiteral("<br><br>")) || !translation.isEmpty());
    // heightForWidth() tells what the wrapped text needs at the label's present width. More than
    // its height would mean lines cut off, and the last lines hold the warning.
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
             qPrintable(QStringLiteral("needs %1, has %2").arg(label->heightForWidth(label->width())).arg(label->height())));
    // geometry() is relative to the parent widget, so this check and the next one hold as long as
    // label and button box sit directly in the dialog.
    QVERIFY(dialog.rect().contains(label->geometry()));
    QVERIFY(!label->geometry().intersects(dialog.buttonBox->geometry()));
}

void TestRecovery::recoveredScoreKeepsUsersName_data()
{
    // The columns are the test file, the path it is opened from, the path the close question must
    // name, and the path at which Save As must start.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("start");
    // The name has a dot before its suffix, so cutting it at the first dot would show up here.
    QTest::newRow("score file") << "shell-song.vtcx" << "user/Sonata No.1.vtcx" << "user/Sonata No.1.vtcx"
                                << "user/Sonata No.1.vtcx";
    // The question names the imported file itself, but Save As proposes the score format:
    // piece.musicxml becomes piece.vtcx in the same folder.
    QTest::newRow("imported MusicXML") << "shell-import.musicxml" << "user/piece.musicxml"
                                       << "user/piece.musicxml" << "user/piece.vtcx";
}

// A copy reopened at start-up is still called by the user's file: the close question names it
// and Save As starts there, not in the autosave folder; what is saved carries no trace of the copy.
void TestRecovery::recoveredScoreKeepsUsersName()
{
    QFETCH(QString, fixture);
    QFETCH(QString, opened);
    QFETCH(QString, named);
    QFETCH(QString, start);
    const auto home = [](const QString &relative) { return QDir::homePath() + QLatin1Char('/') + relative; };
    // The folder "user" in the home directory is deleted with its content for each row; otherwise
    // the copy below would not replace a file left by the row before.
    QDir(home(QStringLiteral("user"))).removeRecursively();
    QDir().mkpath(home(QStringLiteral("user")));
    QFile::copy(testDataPath(fixture), home(opened));

    ScriptedPrompter prompter;
    prompter.onDialog = answer(QStringLiteral("ok"));
    QString copy;
    {
        // A run that ends without closing its changed score.
        MainWindow crashed;
        // The two formats come in by different ways, and both must leave the user's path with the
        // copy.
        if (opened.endsWith(QLatin1String(".vtcx")))
            crashed.openFile2(home(opened));
        else
            QVERIFY(crashed.importXmlFile2(false, home(opened)));
        Score *score = crashed.curScore();
        score->setScoreModified(true);
        score->autoSave();
        copy = score->autoSaveWrittenPath;
        QVERIFY(QFile::exists(copy));
    }
    // The block above must have ended first: while the window that wrote the copy lives, its
    // copies are not offered.
    MainWindow window;
    QCOMPARE(window.tabWidget->count(), 1);
    Score *score = window.curScore();
    // The score's own path is the copy, while the close question and Save As go by the user's
    // file. The two paths must be kept apart.
    QCOMPARE(score->getFilePath(), copy);
    QVERIFY(!score->updateSaveXml(ExportOwn).contains(QStringLiteral("kolvarine-autosave-of")));

    // Forgets what was recorded during start-up, so the list compared below holds the close
    // question alone. Cancel then keeps the tab open for the steps that follow.
    prompter.asked.clear();
    prompter.buttons = {QMessageBox::Cancel};
    window.closeFile();
    QCOMPARE(prompter.askedTexts(),
             QStringList {QStringLiteral("Score:\n %1 \nis updated. Do you want to save?").arg(home(named))});
    QCOMPARE(window.tabWidget->count(), 1);

    // The copy goes on standing for the same file while it is written again.
    score->setScoreModified(true);
    score->autoSave();
    QCOMPARE(score->autoSaveWrittenPath, copy);

    const QString saved = home(QStringLiteral("user/saved.vtcx"));
    prompter.asked.clear();
    // The scripted name answers the Save As dialog. Its start folder and file are what the
    // recorded entry's dir is compared with below.
    prompter.fileNames = {saved};
    window.saveFile();
    QCOMPARE(prompter.asked.size(), 1);
    QCOMPARE(prompter.asked[0].dir, home(start));
    QCOMPARE(score->getFilePath(), saved);
    // The save has put the work into a file of the user's, so the copy goes; left behind, it would
    // be offered again at the next start.
    QVERIFY(!QFile::exists(copy));
    QVERIFY(!readTextFile(saved).contains(QStringLiteral("kolvarine-autosave-of")));

    // Once saved, the score is its new file's.
    score->setScoreModified(true);
    prompter.asked.clear();
    prompter.buttons = {QMessageBox::Cancel};
    window.closeFile();
    QCOMPARE(prompter.askedTexts(), QStringList {QStringLiteral("Score:\n %1 \nis updated. Do you want to save?").arg(saved)});
}

void TestRecovery::unreadableCopySaysWhy_data()
{
    // The copy's first `length` bytes, as a write cut short on a full disk leaves them, and
    // then `tail`: the first bytes of a character whose last one is missing.
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty copy") << 0 << QByteArray() << "The file is empty; it holds no MusicXML score.";
    QTest::newRow("cut in the declaration") << 30 << QByteArray() << "The file is not well-formed XML (line 1, ";
    QTest::newRow("cut before the root") << 100 << QByteArray() << "The file is not well-formed XML (line ";
    QTest::newRow("cut at 4096 bytes") << 4096 << QByteArray() << "The file is not well-formed XML (line ";
    // This copy is cut short as XML too, but the message must name the broken text encoding, the
    // more basic reason.
    QTest::newRow("cut inside a character") << 4096 << QByteArray("\xe3\x81")
                                            << "The file's bytes are not valid UTF-8 text";
}

// A copy that cannot be read is not opened, and the user hears which copy and why; it stays
// for a later look, and the whole copy beside it opens as it would alone.
void TestRecovery::unreadableCopySaysWhy()
{
    QFETCH(int, length);
    QFETCH(QByteArray, tail);
    QFETCH(QString, reason);
    // The bytes of a genuine autosave are gathered first and cut later. The block ends that window
    // before the copies are laid out, so they are not held back from the next one.
    QByteArray written;
    {
        ScriptedPrompter prompter;
        MainWindow crashed;
        // The window already exists when this file is put into the autosave folder, so it is
        // opened by the call and not offered in a question.
        crashed.openFile2(putCopy(QStringLiteral("song.vtcx")));
        Score *score = crashed.curScore();
        score->setScoreModified(true);
        score->autoSave();
        QFile file(score->autoSaveWrittenPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        written = file.readAll();
        // Makes sure that the longest cut, 4096 bytes, really shortens the file.
        QVERIFY(written.size() > 4096);
        score->deleteAutoSavedFile();
    }
    // Clears away song.vtcx as well, so that the folder holds just the two copies made below.
    QDir(folder()).removeRecursively();
    const QString whole = putCopy(QStringLiteral("alpha_1_autosave.vtcx"));
    const QString cut = folder() + QStringLiteral("/beta_2_autosave.vtcx");
    {
        QFile file(cut);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The block closes the file, and so flushes it, before the window reads it. Length 0
        // without a tail leaves an empty file; 4096 with the tail gives 4098 bytes.
        file.write(written.left(length) + tail);
    }

    ScriptedPrompter prompter;
    prompter.onDialog = answer(QStringLiteral("ok"));
    MainWindow window;
    QCOMPARE(recoveryDialogs(prompter), 1);
    // One question covers both copies, and OK yields one tab for the whole copy and one message
    // for the cut one.
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(window.curScore()->getFilePath(), whole);
    QCOMPARE(prompter.asked.size(), 1);
    const QString named = QStringLiteral("The auto-saved copy %1 cannot be opened:\n").arg(cut);
    QVERIFY2(prompter.asked[0].text.startsWith(named + reason), qPrintable(prompter.asked[0].text));
    QVERIFY(QFile::exists(cut));
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
