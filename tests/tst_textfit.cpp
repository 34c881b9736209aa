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
#include <QGuiApplication>
#include <QHeaderView>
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

void keepPicture(QWidget *widget, const QString &language)
{
    const QString folder = qEnvironmentVariable("KOLVARINE_SHOTS");
    if (folder.isEmpty())
        return;
    // Under a real window manager the whole screen is kept, with the window's frame on it.
    const QPixmap picture = QGuiApplication::platformName() == QLatin1String("xcb")
        ? widget->screen()->grabWindow(0)
        : widget->grab();
    picture.save(folder + QLatin1Char('/') + language + QLatin1Char('-') + widget->objectName() + QStringLiteral(".png"));
}

// The view's own options for its rows, which QTreeView keeps to itself.
class PaletteView : public QTreeView
{
public:
    void viewItemOption(QStyleOptionViewItem *option) const { initViewItemOption(option); }
};

// The palette's rows that its pane cuts: the group headings, and each section's entries with
// that section open, its scroll bar taking its part of the pane.
QStringList cutPaletteRows(MainWindow &window, const QString &language)
{
    QStringList cuts;
    QTreeView *tree = window.palleteTree;
    const QAbstractItemModel *model = tree->model();
    // What a row asks, wrapped where the view wraps its rows, at the width its row has.
    const auto check = [&cuts, tree](const QModelIndex &index) {
        QStyleOptionViewItem option;
        static_cast<PaletteView *>(tree)->viewItemOption(&option);
        const QRect rect = tree->visualRect(index);
        option.rect = QRect(0, rect.top(), tree->header()->sectionSize(0), rect.height());
        if (tree->wordWrap())
            option.features |= QStyleOptionViewItem::WrapText;
        const QSize asked = tree->itemDelegate()->sizeHint(option, index);
        const int room = tree->viewport()->width() - rect.left();
        if (asked.width() > room || asked.height() > rect.height())
            cuts.append(QStringLiteral("palette \"%1\": needs %2x%3, has %4x%5")
                            .arg(index.data().toString())
                            .arg(asked.width())
                            .arg(asked.height())
                            .arg(room)
                            .arg(rect.height()));
    };
    for (int row = 0; row < model->rowCount(); ++row)
        check(model->index(row, 0));
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex section = model->index(row, 0);
        tree->collapseAll();
        tree->expand(section);
        QCoreApplication::processEvents();
        keepPicture(&window, language + QStringLiteral("-palette") + QString::number(row));
        for (int entry = 0; entry < model->rowCount(section); ++entry)
            check(model->index(entry, 0, section));
        check(section);
    }
    tree->collapseAll();
    cuts.removeDuplicates();
    return cuts;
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

// Where `widget`'s window, with the frame of a window manager, leaves the screen, or where
// the widget lies outside the screen's part that the window shows. The headless platform
// knows no frames: there the window gets openbox's 25-pixel title bar above its contents.
QStringList onScreen(const QWidget *widget)
{
    const QWidget *window = widget->window();
    const QRect screen = window->screen()->availableGeometry();
    QRect frame = window->frameGeometry();
    if (frame.size() == window->size())
        frame.setHeight(frame.height() + 25);
    QStringList off;
    if (!screen.contains(frame))
        off.append(QStringLiteral("%1: its frame %2,%3 %4x%5 leaves the screen")
                       .arg(window->objectName())
                       .arg(frame.x())
                       .arg(frame.y())
                       .arg(frame.width())
                       .arg(frame.height()));
    const QRect shown(frame.topLeft() + widget->mapTo(window, QPoint(0, 0)) + QPoint(0, frame.height() - window->height()),
                      widget->size());
    if (widget != window && !screen.contains(shown))
        off.append(QStringLiteral("%1 lies off the screen").arg(widget->objectName()));
    return off;
}

// Checks that `shown` cuts none of its texts on any page of any tab, as the user turns to it,
// and that it stands whole on the screen with the frame a window manager puts round it.
void checkWhole(QDialog *shown, const QString &picture)
{
    QStringList cuts;
    QList<QTabWidget *> tabWidgets = shown->findChildren<QTabWidget *>();
    if (tabWidgets.isEmpty())
        tabWidgets.append(nullptr);
    for (QTabWidget *tabs : std::as_const(tabWidgets)) {
        for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
            if (tabs)
                tabs->setCurrentIndex(page);
            QTest::qWait(50);
            keepPicture(shown, picture + (tabs ? QString::number(page) : QString()));
            cuts += cutTexts(shown);
        }
    }
    cuts.removeDuplicates();
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
    QCOMPARE(shown->screen()->availableGeometry().size(), QSize(1366, 768));
    // A real window manager places the frame a moment after the window asked for its place.
    QTRY_VERIFY2_WITH_TIMEOUT(onScreen(shown).isEmpty(), qPrintable(onScreen(shown).join(QLatin1Char('\n'))), 2000);
}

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
    checkWhole(shown, language);
    if (QTest::currentTestFailed())
        return;
    // The part dialog's further settings widen it where it stands, here at the screen's right.
    if (dialog == QLatin1String("PartDialog")) {
        auto *more = shown->findChild<QAbstractButton *>(QStringLiteral("pushButtonMore"));
        QVERIFY(more);
        shown->move(shown->screen()->availableGeometry().right() - shown->frameGeometry().width() - 20, shown->y());
        QCoreApplication::processEvents();
        more->click();
        QCoreApplication::processEvents();
        checkWhole(shown, language + QStringLiteral("-more"));
        const QStringList off = onScreen(more);
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1Char('\n'))));
    }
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
    cuts += cutPaletteRows(window, language);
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
