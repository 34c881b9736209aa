// Every text of the window and its dialogs shown whole, in each language the program speaks:
// at the size each one starts with on the smallest screen the program is made for (1366 by
// 768 pixels at 100 %), no label, button, check box or group heading is narrower or lower than
// its text asks, and the palette's group headings fit its pane. With KOLVARINE_SHOTS set to a
// folder, each window is also written there as a picture, to be looked at as a user sees it.

#include "score.h"
#include "shell/dialogabout.h"
#include "shell/mainwindow.h"
#include "shell/notenamedialog.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

// Where a text is cut: the widget, its text, what it asks and what it has.
QString cutText(const QWidget *widget, const QString &text, QSize asked)
{
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(widget->objectName(), text)
        .arg(asked.width())
        .arg(asked.height())
        .arg(widget->width())
        .arg(widget->height());
}

// What a push button's text needs: the text itself, its icon and the style's margins. The
// button's own size hint adds a width that the style gives every button, not its text.
QSize buttonTextSize(const QAbstractButton *button)
{
    const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return {text.width() + icon + margin, text.height()};
}

// The width of `widget` that its parents up to `top` leave in sight: a scroll area's view or
// a narrower parent hides the rest. Heights are not cut this way, since a scroll area is
// scrolled up and down to what it hides.
int widthInSight(const QWidget *widget, const QWidget *top)
{
    int left = 0;
    int right = widget->width();
    for (const QWidget *child = widget; child != top && child->parentWidget(); child = child->parentWidget()) {
        const int x = child->x();
        left = std::max(left + x, 0);
        right = std::min(right + x, child->parentWidget()->width());
    }
    return std::max(0, right - left);
}

// The texts of `top` that its widgets cut.
QStringList cutTexts(QWidget *top)
{
    QStringList cuts;
    const auto shown = [top](const QWidget *widget) { return widget->isVisibleTo(top) && widget->width() > 0; };
    const auto narrowed = [top](const QWidget *widget, QSize asked) {
        return asked.width() > widthInSight(widget, top) || asked.height() > widget->height();
    };
    for (QLabel *label : top->findChildren<QLabel *>()) {
        if (!shown(label) || label->text().isEmpty())
            continue;
        const QSize asked = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
        if (narrowed(label, asked))
            cuts.append(cutText(label, label->text(), asked));
    }
    for (QAbstractButton *button : top->findChildren<QAbstractButton *>()) {
        if (!shown(button) || button->text().isEmpty())
            continue;
        const bool box = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        const QSize asked = box ? button->sizeHint() : buttonTextSize(button);
        if (narrowed(button, asked))
            cuts.append(cutText(button, button->text(), asked));
    }
    for (QGroupBox *group : top->findChildren<QGroupBox *>()) {
        if (shown(group) && !group->title().isEmpty() && narrowed(group, QSize(group->minimumSizeHint().width(), 0)))
            cuts.append(cutText(group, group->title(), group->minimumSizeHint()));
    }
    return cuts;
}

// The palette's group headings that its pane cuts.
QStringList cutHeadings(MainWindow &window)
{
    QStringList cuts;
    QTreeView *tree = window.palleteTree;
    const int room = tree->viewport()->width();
    const QAbstractItemModel *model = tree->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const int asked = tree->indentation() * (tree->rootIsDecorated() ? 1 : 0)
                        + tree->itemDelegate()->sizeHint(QStyleOptionViewItem(), index).width();
        if (asked > room)
            cuts.append(QStringLiteral("palette \"%1\": needs %2, has %3").arg(index.data().toString()).arg(asked).arg(room));
    }
    return cuts;
}

void keepPicture(QWidget *widget, const QString &language)
{
    const QString folder = qEnvironmentVariable("KOLVARINE_SHOTS");
    if (!folder.isEmpty())
        widget->grab().save(folder + QLatin1Char('/') + language + QLatin1Char('-') + widget->objectName()
                            + QStringLiteral(".png"));
}

// Lays out a shown window as the event loop would before the user sees it.
void settle(QWidget *widget)
{
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

const QStringList windowDialogs = {"DialogController", "PageDialog",         "PartDialog",
                                   "DialogStyle",      "DialogPasteSettings", "DialogMSPlugin",
                                   "DialogLog",        "DialogConvertNoteName", "DialogDeleteLyrics",
                                   "DialogMoveLyricsSN", "DialogImportExport"};

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT
private slots:
    void dialogs_data();
    void dialogs();
    void mainWindow_data();
    void mainWindow();
};

namespace {

void addLanguageColumns()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("entry");
}

const QList<std::pair<const char *, const char *>> languages = {
    {"en", "actionEnglish"}, {"ja", "actionJapanese"}, {"zh", "actionChinese"}};

} // namespace

void TestTextFit::dialogs_data()
{
    addLanguageColumns();
    QTest::addColumn<QString>("dialog");
    QStringList names = windowDialogs;
    names << QStringLiteral("NoteNameDialog") << QStringLiteral("DialogTranspose") << QStringLiteral("DialogAbout");
    for (const auto &[language, entry] : languages) {
        for (const QString &name : std::as_const(names))
            QTest::addRow("%s %s", language, qPrintable(name)) << language << entry << name;
    }
}

// Each dialog as it first opens over a score, in each language; none is higher than the
// smallest screen the program is made for.
void TestTextFit::dialogs()
{
    QFETCH(QString, language);
    QFETCH(QString, entry);
    QFETCH(QString, dialog);
    ScriptedPrompter prompter;
    MainWindow window;
    window.findChild<QAction *>(entry)->trigger();
    window.show();
    QVERIFY(window.importXmlFile2(false, testDataPath(QStringLiteral("shell-import.musicxml"))));
    window.updateDialogs();
    Score *score = window.curScore();
    QVERIFY(score);

    std::unique_ptr<DialogAbout> about;
    QDialog *shown = nullptr;
    if (dialog == QLatin1String("DialogAbout")) {
        about = std::make_unique<DialogAbout>(QStringLiteral("5.0.8"), QStringLiteral("Dec 14 2026"), QString());
        shown = about.get();
    } else {
        shown = score->findChild<QDialog *>(dialog);
        if (!shown)
            shown = window.findChild<QDialog *>(dialog);
    }
    QVERIFY2(shown, qPrintable(dialog));
    settle(shown);
    // Every page of every tab, as the user turns to it.
    QStringList cuts;
    QList<QTabWidget *> tabWidgets = shown->findChildren<QTabWidget *>();
    if (tabWidgets.isEmpty())
        tabWidgets.append(nullptr);
    for (QTabWidget *tabs : std::as_const(tabWidgets)) {
        for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
            if (tabs)
                tabs->setCurrentIndex(page);
            QTest::qWait(50);
            keepPicture(shown, language + (tabs ? QString::number(page) : QString()));
            cuts += cutTexts(shown);
        }
    }
    cuts.removeDuplicates();
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
    // A window manager's title bar takes about 30 pixels of the screen.
    const QRect screen = shown->screen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(1366, 768));
    QVERIFY2(shown->minimumSizeHint().height() <= 738 && shown->frameGeometry().height() <= 768,
             qPrintable(QStringLiteral("%1 px high, at least %2").arg(shown->frameGeometry().height())
                            .arg(shown->minimumSizeHint().height())));
    shown->close();
}

void TestTextFit::mainWindow_data()
{
    addLanguageColumns();
    for (const auto &[language, entry] : languages)
        QTest::newRow(language) << language << entry;
}

// The window at its start size: its own texts and the palette's group headings.
void TestTextFit::mainWindow()
{
    QFETCH(QString, language);
    QFETCH(QString, entry);
    ScriptedPrompter prompter;
    MainWindow window;
    window.findChild<QAction *>(entry)->trigger();
    settle(&window);
    keepPicture(&window, language);
    QStringList cuts = cutTexts(&window);
    cuts += cutHeadings(window);
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
}

// The headless platform's own screen is smaller than any the program is made for; it is given
// the laptop screen's size before the application starts.
int main(int argc, char **argv)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        const QString config = QDir::homePath() + QStringLiteral("/textfit-screen.json");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    }
    QApplication app(argc, argv);
    TestTextFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_textfit.moc"
