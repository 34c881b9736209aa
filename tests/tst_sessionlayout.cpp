// The same file imported with the same settings gives the same pages, whatever the session did
// before: other scores opened, drawn in other notations and closed, settings changed, the
// language switched, pages exported.

#include "testsupport.h"

#include "model/measure.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "score.h"
#include "scene/notefontface.h"
#include "scene/scene.h"
#include "shell/dialogcontroller.h"
#include "shell/dialogstyle.h"
#include "shell/mainwindow.h"
#include "shell/pagedialog.h"
#include "shell/partdialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsItem>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Every item of the scene, by kind, place and size, in a fixed order; and the measures' lines
// and pages.
QStringList pictureOf(const Score &score)
{
    QStringList lines;
    const QList<QGraphicsItem *> items = score.scene->items();
    for (const QGraphicsItem *item : items) {
        const QRectF bounds = item->sceneBoundingRect();
        lines.append(QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(item->type())
                         .arg(bounds.x(), 0, 'f', 2)
                         .arg(bounds.y(), 0, 'f', 2)
                         .arg(bounds.width(), 0, 'f', 2)
                         .arg(bounds.height(), 0, 'f', 2)
                         .arg(int(item->isVisible())));
    }
    lines.sort();
    QStringList measures;
    for (const Measure *measure : std::as_const(score.measuresGen))
        measures.append(QString::number(measure->lineNumber));
    lines.prepend(QStringLiteral("pages %1; measures %2").arg(score.page->nPages).arg(measures.join(QLatin1Char(' '))));
    return lines;
}

// Imports `path` from the menu as the user does, confirming the part dialog that follows with
// OK after `adjust` has acted on it.
Score *importFromMenu(MainWindow &window, ScriptedPrompter &prompter, const QString &path,
                      const std::function<void(QDialog *)> &adjust = {})
{
    prompter.fileNames = {path};
    prompter.onDialog = [adjust](QDialog *dialog) {
        if (adjust)
            adjust(dialog);
        if (auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK")))
            ok->click();
    };
    const int before = window.tabWidget->count();
    window.importNew();
    prompter.onDialog = {};
    return window.tabWidget->count() > before ? window.curScore() : nullptr;
}

// Every input of `dialog` given another value, as a user trying other settings does.
void changeEveryInput(QWidget *dialog)
{
    for (QComboBox *box : dialog->findChildren<QComboBox *>())
        box->setCurrentIndex((box->currentIndex() + 1) % std::max(1, box->count()));
    for (QDoubleSpinBox *box : dialog->findChildren<QDoubleSpinBox *>())
        box->setValue(box->value() * 1.5 + 0.5);
    for (QSpinBox *box : dialog->findChildren<QSpinBox *>())
        box->setValue(box->value() + 1);
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
        box->toggle();
    for (QRadioButton *button : dialog->findChildren<QRadioButton *>()) {
        if (!button->isChecked())
            button->click();
    }
}

void click(QWidget *dialog, const char *button)
{
    if (auto *found = dialog->findChild<QPushButton *>(QLatin1String(button)))
        found->click();
}

void trigger(MainWindow &window, const char *action)
{
    if (auto *found = window.findChild<QAction *>(QLatin1String(action)))
        found->trigger();
}

// The page, style, part dialogs and the layout controller, opened from the menu on the
// current score, every input changed and applied; each tab of a dialog visited. The dialogs
// stay open.
void tryOtherSettings(MainWindow &window)
{
    trigger(window, "actionPageMeasure");
    trigger(window, "actionStyle");
    trigger(window, "actionSetPart");
    trigger(window, "actionLayoutController");
    for (QDialog *dialog : {static_cast<QDialog *>(window.findChild<PageDialog *>()),
                            static_cast<QDialog *>(window.findChild<DialogStyle *>())}) {
        if (auto *tabs = dialog->findChild<QTabWidget *>()) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                tabs->setCurrentIndex(tab);
        }
        changeEveryInput(dialog);
        click(dialog, "pushButtonApply");
    }
    auto *parts = window.findChild<PartDialog *>();
    click(parts, "pushButtonMore");
    changeEveryInput(parts);
    click(parts, "pushButtonApply");
    auto *controller = window.findChild<DialogController *>();
    for (QPushButton *button : controller->findChildren<QPushButton *>()) {
        if (button->objectName() != QLatin1String("pushButtonClose"))
            button->click();
    }
    trigger(window, "actionCopySettings");
}

// What a long session does between two imports of the same file; the count of scores it
// opened.
int otherWork(MainWindow &window, ScriptedPrompter &prompter)
{
    for (const QString &sample : QDir(QStringLiteral(":/samples")).entryList(QDir::Files)) {
        window.openFile2(QStringLiteral(":/samples/") + sample);
        if (Score *score = window.curScore()) {
            score->page->scoreHorizontalQ = !score->page->scoreHorizontalQ;
            score->generateScore();
        }
    }
    // Other pieces, given another notation, another note size and other widths in the part
    // dialog, and exported.
    for (const char *fixture : {"import-three-parts.musicxml", "lyrics-crowded.xml", "song-credits.xml"}) {
        Score *score = importFromMenu(window, prompter, testDataPath(QLatin1String(fixture)), changeEveryInput);
        if (!score)
            continue;
        score->generateScore();
        score->exportPdfFile(QDir::homePath() + QStringLiteral("/other.pdf"));
        score->exportSvgFile(QDir::homePath() + QStringLiteral("/other.svg"));
        tryOtherSettings(window);
    }
    // Every note font's twin, which PDF pages draw with, loaded into the font database.
    QDirIterator fonts(QStringLiteral(":/notefonts"), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (fonts.hasNext())
        NoteFontFace::of(fonts.next());
    trigger(window, "actionJapanese");
    trigger(window, "actionOutlineNoteFonts");
    trigger(window, "actionOutlineNoteFonts");
    trigger(window, "actionEnglish");
    const int opened = window.tabWidget->count();
    while (window.tabWidget->count() > 0)
        window.closeFileForced();
    return opened;
}

} // namespace

class TestSessionLayout : public QObject
{
    Q_OBJECT
private slots:
    void sameImportSamePages_data();
    void sameImportSamePages();
    void newImportTakesNoEnvironmentFile_data();
    void newImportTakesNoEnvironmentFile();
};

void TestSessionLayout::sameImportSamePages_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("song with verses") << testDataPath(QStringLiteral("lied-verses.xml"));
    QTest::newRow("credits") << testDataPath(QStringLiteral("shell-import.musicxml"));
    const QString corpus = corpusPath();
    if (corpus.isEmpty())
        return;
    for (const char *name : {"41c-StaffGroups.xml", "01a-Pitches-Pitches.xml", "61h-Lyrics-BeamsMelismata.xml",
                             "31a-Directions.xml", "32a-Notations.xml"})
        QTest::newRow(name) << QDir(corpus).filePath(QLatin1String(name));
}

void TestSessionLayout::sameImportSamePages()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    MainWindow window;
    window.show();
    const Score *first = importFromMenu(window, prompter, path);
    QVERIFY(first);
    const QStringList before = pictureOf(*first);
    window.closeFileForced();
    QCOMPARE(otherWork(window, prompter), QDir(QStringLiteral(":/samples")).entryList(QDir::Files).size() + 3);
    // Another score stays open, and with it the dialogs that were working on it.
    window.openFile2(QStringLiteral(":/samples/") + QDir(QStringLiteral(":/samples")).entryList(QDir::Files).value(0));
    const Score *other = window.curScore();
    QVERIFY(other);
    const std::unique_ptr<Page> page(other->page->dupPageValues());
    tryOtherSettings(window);
    // The dialogs did change that score.
    QVERIFY(other->page->pageValuesDifferFrom(page.get()));
    QVERIFY(other->style->styleValuesDifferFrom(other->defaultStyle));
    const Score *again = importFromMenu(window, prompter, path);
    QVERIFY(again);
    const QStringList after = pictureOf(*again);
    QCOMPARE(after.first(), before.first());
    QCOMPARE(after, before);
}

void TestSessionLayout::newImportTakesNoEnvironmentFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("song with verses") << testDataPath(QStringLiteral("lied-verses.xml"));
    QTest::newRow("three parts") << testDataPath(QStringLiteral("import-three-parts.musicxml"));
}

// The environment file is shared by every run of the program: another run's imitating import
// writes it at any time, and a file that could not be removed stays. A new import takes the
// defaults whatever the file holds.
void TestSessionLayout::newImportTakesNoEnvironmentFile()
{
    QFETCH(QString, path);
    ScriptedPrompter prompter;
    MainWindow window;
    window.show();
    Score *first = window.importIntoNewTab(path, false, false, nullptr);
    QVERIFY(first);
    first->generateScore();
    const QStringList before = pictureOf(*first);
    // The file that an imitating import of a score with other settings leaves.
    first->page->scoreHorizontalQ = !first->page->scoreHorizontalQ;
    for (Part *part : std::as_const(first->parts))
        part->noteFontSize *= 1.5;
    window.writeKolvarineEnv();
    QVERIFY(QFile::exists(QDir::homePath() + QStringLiteral("/KolvarineEnv.xml")));
    window.closeFileForced();
    Score *again = window.importIntoNewTab(path, false, false, nullptr);
    QVERIFY(again);
    again->generateScore();
    const QStringList after = pictureOf(*again);
    QCOMPARE(after.first(), before.first());
    QCOMPARE(after, before);
}

QTEST_MAIN(TestSessionLayout)
#include "tst_sessionlayout.moc"
