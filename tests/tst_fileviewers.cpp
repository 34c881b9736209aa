/*
 * Checks the thumbnails of score files and the dialog that shows them in a grid, from reading a
 * file to opening it in a tab. The helpers write files below the home directory; a test then
 * either gives one path to a FileView or puts paths in the window's recentFiles and builds a
 * DialogViewFile on that window. The list has to be filled before the dialog is built, since the
 * tests look at the finished grid right after construction. Stored settings outlive a test, so
 * they are cleared before each one.
 */
#include "testsupport.h"

#include "model/page.h"
#include "score.h"
#include "shell/dialogviewfile.h"
#include "shell/fileview.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

namespace {

QString home(const QString &relative)
{
    return QDir::homePath() + QLatin1Char('/') + relative;
}

// A score file written by the program with the page settings given.
QString scoreFile(const QString &relative, int paperSize, bool horizontal)
{
    const QString target = home(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    score.readFile(testDataPath(QStringLiteral("shell-song.vtcx")));
    score.parseScoreXml(false, false);
    // Set after the parse, so that nothing read from the template can replace them before the
    // save.
    score.page->paperSize = paperSize;
    score.page->scoreHorizontalQ = horizontal;
    score.saveAs(target);
    return target;
}

QString writeFile(const QString &relative, const QByteArray &bytes)
{
    const QString target = home(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    // Leaving the function destroys the QFile, which flushes and closes it, so the caller can read
    // the bytes at once.
    return target;
}

QList<FileView *> thumbnails(DialogViewFile &dialog)
{
    return dialog.scrollArea->widget()->findChildren<FileView *>();
}

// Thumbnails per row of the viewer's grid.
QList<int> rowLengths(DialogViewFile &dialog)
{
    // A layout lists its items without their rows, so each item is asked for its position and
    // counted in the row where it starts. Seven items in rows 0, 0, 0, 1, 1, 1, 2 give {3, 3, 1};
    // a row that is skipped stays in the list as 0.
    auto *grid = qobject_cast<QGridLayout *>(dialog.scrollArea->widget()->layout());
    QList<int> lengths;
    for (int i = 0; i < grid->count(); ++i) {
        int row, column, rows, columns;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        while (lengths.size() <= row)
            lengths.append(0);
        ++lengths[row];
    }
    return lengths;
}

int livingScores()
{
    // allWidgets() also holds hidden widgets and those without a parent, so a Score left behind is
    // found even if it was never shown. Tests compare the count before and after instead of
    // expecting zero.
    int count = 0;
    for (QWidget *widget : QApplication::allWidgets())
        count += qobject_cast<Score *>(widget) != nullptr;
    return count;
}

} // namespace

class TestFileViewers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void threePerRow();
    void recentLimit();
    void pictureSize_data();
    void pictureSize();
    void refusedFilesGetANameCell_data();
    void refusedFilesGetANameCell();
    void clickOpens();
    void commandsRunAndDelete();
};

void TestFileViewers::init()
{
    // QTest runs this before each test function and each data row. The tests append to recentFiles
    // and then rely on positions in it, which holds only if a new window starts with an empty
    // list.
    QSettings(QStringLiteral("ziveriziriz"), QStringLiteral("Kolvarine_Main")).clear();
}

void TestFileViewers::threePerRow()
{
    ScriptedPrompter prompter;
    MainWindow window;
    for (int i = 0; i < 7; ++i)
        window.recentFiles.append(scoreFile(QStringLiteral("v/r%1.vtcx").arg(i), 1, true));
    DialogViewFile dialog(true, &window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kolvarine: Recently Opened Files"));
    QCOMPARE(dialog.pushButtonClose->text(), QStringLiteral("Close"));
    QCOMPARE(rowLengths(dialog), (QList<int>{3, 3, 1}));
    QCOMPARE(dialog.size(), QSize(1000, 600));
    QCOMPARE(thumbnails(dialog).first()->labelFilePath->text(), QStringLiteral("r0"));
    QVERIFY(prompter.asked.isEmpty());
}

void TestFileViewers::recentLimit()
{
    ScriptedPrompter prompter;
    MainWindow window;
    const QString file = scoreFile(QStringLiteral("v/limit.vtcx"), 1, true);
    // The same path twenty times: duplicates are not merged, so the limit alone brings the number
    // down to 15.
    for (int i = 0; i < 20; ++i)
        window.recentFiles.append(file);
    {
        DialogViewFile dialog(true, &window);
        QCOMPARE(thumbnails(dialog).size(), 15);
    }
    // Files that are no score files count toward the limit without a thumbnail.
    window.recentFiles[2] = home(QStringLiteral("v/piece.musicxml"));
    // Both replaced entries, 2 and 9, lie within the first 15, so 15 - 2 = 13 thumbnails remain;
    // entries 15 to 19 do not move up to fill the places. Neither file is written to disk.
    window.recentFiles[9] = home(QStringLiteral("v/other.xml"));
    DialogViewFile dialog(true, &window);
    QCOMPARE(thumbnails(dialog).size(), 13);
}

void TestFileViewers::pictureSize_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QSize>("size");
    QTest::newRow("A4 horizontal") << 1 << true << QSize(198, 280);
    QTest::newRow("A4 vertical") << 1 << false << QSize(198, 280);
    // Paper 7 doubles the width, 2 × 198 = 396, and keeps the height of 280. The writing direction
    // changes neither.
    QTest::newRow("two A4 horizontal") << 7 << true << QSize(396, 280);
    QTest::newRow("two A4 vertical") << 7 << false << QSize(396, 280);
}

void TestFileViewers::pictureSize()
{
    QFETCH(int, paper);
    QFETCH(bool, horizontal);
    QFETCH(QSize, size);
    ScriptedPrompter prompter;
    // Counted before the view exists. The Score that scoreFile() uses is local to it and already
    // gone when the count is taken again.
    const int before = livingScores();
    FileView view;
    // The scale goes in first, because the picture is finished by the time setFilePath() returns.
    view.setScale(0.2);
    view.setFilePath(scoreFile(QStringLiteral("v/size.vtcx"), paper, horizontal));
    QCOMPARE(view.pixmap.size(), size);
    QCOMPARE(view.labelPixmap->size(), size);
    QCOMPARE(view.labelFilePath->text(), QStringLiteral("size"));
    // The rendered page is not blank: the note and the staff furniture are drawn.
    const QImage image = view.pixmap.toImage();
    bool dark = false;
    // Both loop conditions test the flag, so the search ends at the first pixel with a grey value
    // below 100 on the scale of 0 to 255.
    for (int y = 0; y < image.height() && !dark; ++y) {
        for (int x = 0; x < image.width() && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 100;
    }
    QVERIFY(dark);
    // The score read for the picture is gone once it is drawn.
    QCOMPARE(livingScores(), before);
    QVERIFY(prompter.asked.isEmpty());
}

void TestFileViewers::refusedFilesGetANameCell_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not xml") << QByteArray("\x01\x02 no score at all");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("first version") << QByteArray("<score-partwise><part-list/></score-partwise>");
    QTest::newRow("other document") << QByteArray("<html><body>page</body></html>");
    // These bytes are a marker for the test, not file content: no file is written for this row.
    QTest::newRow("missing") << QByteArray("missing");
}

void TestFileViewers::refusedFilesGetANameCell()
{
    QFETCH(QByteArray, bytes);
    ScriptedPrompter prompter;
    const QString path = bytes == "missing" ? home(QStringLiteral("v/gone.vtcx"))
                                            : writeFile(QStringLiteral("v/broken.vtcx"), bytes);
    const int before = livingScores();
    FileView view;
    view.setScale(0.2);
    view.setFilePath(path);
    // A refused file leaves the pixmap null but still gets its label, "broken" or "gone", without
    // a question to the user and without a Score left alive.
    QVERIFY(view.pixmap.isNull());
    QCOMPARE(view.labelFilePath->text(), QFileInfo(path).baseName());
    QVERIFY(prompter.asked.isEmpty());
    QCOMPARE(livingScores(), before);
}

void TestFileViewers::clickOpens()
{
    ScriptedPrompter prompter;
    MainWindow window;
    window.recentFiles.append(scoreFile(QStringLiteral("v/click.vtcx"), 1, true));
    DialogViewFile dialog(true, &window);
    FileView *view = thumbnails(dialog).first();
    QTest::mouseClick(view, Qt::LeftButton);
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("click"));
    // The press lands on the picture label inside the view, and with the right button, yet it
    // opens the file as well. The file is already open in a tab, and a second tab is added all the
    // same.
    QTest::mouseClick(view->labelPixmap, Qt::RightButton);
    QCOMPARE(window.tabWidget->count(), 2);
    // A double click opens once: its first press does, the double-click event nothing.
    QTest::mousePress(view, Qt::LeftButton);
    QTest::mouseRelease(view, Qt::LeftButton);
    QTest::mouseDClick(view, Qt::LeftButton);
    QCOMPARE(window.tabWidget->count(), 3);
}

void TestFileViewers::commandsRunAndDelete()
{
    ScriptedPrompter prompter;
    MainWindow window;
    window.recentFiles.append(scoreFile(QStringLiteral("v/cmd.vtcx"), 1, true));
    // A QPointer turns null when its dialog is destroyed, so the deletion can be checked at the
    // end without touching freed memory.
    QList<QPointer<QDialog>> shown;
    prompter.onDialog = [&shown](QDialog *dialog) {
        shown.append(dialog);
        // On failure this returns from the lambda only, before the click; the test is marked as
        // failed but the function around it goes on.
        QVERIFY(qobject_cast<DialogViewFile *>(dialog));
        qobject_cast<DialogViewFile *>(dialog)->pushButtonClose->click();
    };
    window.findChild<QAction *>(QStringLiteral("actionViewRecent"))->trigger();
    // Replaced before the second trigger, so this dialog is closed through reject() where the
    // first was closed by its own button. Both ways have to end in deletion.
    prompter.onDialog = [&shown](QDialog *dialog) {
        shown.append(dialog);
        dialog->reject();
    };
    window.findChild<QAction *>(QStringLiteral("actionViewSamples"))->trigger();
    QCOMPARE(prompter.dialogs.size(), 2);
    QCOMPARE(prompter.dialogs[0].title, QStringLiteral("Kolvarine: Recently Opened Files"));
    QCOMPARE(prompter.dialogs[1].title, QStringLiteral("Kolvarine: Sample Files"));
    QCOMPARE(shown.size(), 2);
    // Deferred deletions wait for an event loop, and none gets to run before the checks below, so
    // they are delivered by hand here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(shown[0].isNull());
    QVERIFY(shown[1].isNull());
}

QTEST_MAIN(TestFileViewers)
#include "tst_fileviewers.moc"
