// The score view's context menu, opened by a right click on the shown view: its entries by the
// kind of the first selected symbol, their enabled states, and an entry chosen.

#include "editsteps.h"
#include "model/direction.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTranslator>
#include <QTest>

using namespace edit;

namespace {

// Records the menus shown, one line per entry ("Submenu/Entry"; " (off)" after a disabled one),
// and chooses the entry named `choice`, if any, as the user would.
class MenuPrompter : public ScriptedPrompter
{
public:
    QList<QStringList> menus;
    QString choice;

    QAction *menu(QMenu *menu, const QPoint &) override
    {
        QStringList lines;
        QAction *chosen = nullptr;
        record(*menu, QString(), lines, chosen);
        menus.append(lines);
        if (chosen)
            chosen->trigger();
        return chosen;
    }

private:
    void record(const QMenu &menu, const QString &prefix, QStringList &lines, QAction *&chosen) const
    {
        for (QAction *action : menu.actions()) {
            if (action->menu()) {
                record(*action->menu(), prefix + action->text() + QLatin1Char('/'), lines, chosen);
                continue;
            }
            const QString path = prefix + action->text();
            lines.append(path + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
            if (path == choice)
                chosen = action;
        }
    }
};

void rightClick(const View &view)
{
    QWidget *viewport = view->viewport();
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
}

// Selects the shown items of the picks (the first movable one where a kind has several) in
// order.
void selectPicks(const View &view, const QList<Pick> &picks)
{
    view->scene->clearSelection();
    for (QGraphicsItem *item : itemsOf(view, picks))
        item->setSelected(true);
}

const QStringList visibility {QStringLiteral("Set Visibility/Default"), QStringLiteral("Set Visibility/Visible"),
                              QStringLiteral("Set Visibility/Invisible")};
const QStringList align {QStringLiteral("Align/Horizontally"), QStringLiteral("Align/Vertically")};
const QStringList textDirections {QStringLiteral("Direction/Horizontal"), QStringLiteral("Direction/Vertical"),
                                  QStringLiteral("Direction/Vertical Writing"), QStringLiteral("Direction/Default")};
const QString reset = QStringLiteral("Reset Position");

Pick wedge(const View &view)
{
    const QList<QGraphicsItem *> directions = view.itemsOfKind(ItemDirection);
    for (int i = 0; i < directions.size(); ++i) {
        const int type = view->directionAt(symbolRefOf(directions[i]))->directionType;
        if (type == DirectionWedgeCrescendo || type == DirectionWedgeDiminuendo)
            return {ItemDirection, i};
    }
    return {};
}

Pick noteOfStyle(const View &view, bool staff)
{
    const QList<QGraphicsItem *> notes = view.itemsOfKind(ItemNote);
    for (int i = 0; i < notes.size(); ++i) {
        if ((view->parts[symbolRefOf(notes[i]).part]->notationstyle == StaffNotation) == staff)
            return {ItemNote, i};
    }
    return {};
}

} // namespace

class TestContextMenu : public QObject
{
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void firstSelectedWins();
    void resetPositionFollowsTheDirection();
    void nothingSelected();
    void deleteMarker();
    void directiveEntries();
    void textsInTheChosenLanguage_data();
    void textsInTheChosenLanguage();
};

void TestContextMenu::entries_data()
{
    QTest::addColumn<QList<Pick>>("picks");
    QTest::addColumn<QStringList>("expected");
    const Pick credit {ItemCredit, 0};
    QTest::newRow("measure") << QList<Pick> {{ItemMeasure, 0}} << QStringList {QStringLiteral("Reset Scale")};
    QTest::newRow("line break and more") << QList<Pick> {{ItemLineBreak, 0}}
                                         << QStringList {QStringLiteral("Delete"), QStringLiteral("Change Fitting")};
    QTest::newRow("page break") << QList<Pick> {{ItemPageBreak, 0}}
                                << QStringList {QStringLiteral("Delete"), QStringLiteral("Change Fitting")};
    QTest::newRow("one credit") << QList<Pick> {credit}
                                << QStringList {QStringLiteral("Font Property"), reset} + textDirections;
    QTest::newRow("two credits") << QList<Pick> {credit, {ItemCredit, 1}}
                                 << QStringList {QStringLiteral("Font Property"), reset} + align + textDirections;
    QTest::newRow("words") << QList<Pick> {{ItemDirection, 0}}
                           << QStringList {reset + QStringLiteral(" (off)"), QStringLiteral("Font/Set Font"),
                                           QStringLiteral("Font/Default Font (off)")}
            + textDirections + visibility;
    QTest::newRow("notation") << QList<Pick> {{ItemNotation, 0}} << QStringList {reset} + visibility;
    for (const auto &[name, kind] : {std::pair {"lyric", ItemLyric},
                                     {"ending", ItemEnding},
                                     {"fingering", ItemFingering},
                                     {"harmonic", ItemHarmonic},
                                     {"up-bow", ItemUpBow},
                                     {"stopped", ItemStopped}}) {
        QTest::addRow("%s", name) << QList<Pick> {{kind, 0}} << QStringList {reset};
        // The credit comes first in the selection's order, whose kinds come before these, and
        // chooses the menu.
        QTest::addRow("%s and a credit", name) << QList<Pick> {{kind, 0}, credit}
                                               << QStringList {QStringLiteral("Font Property"), reset} + align
                + textDirections;
    }
}

void TestContextMenu::entries()
{
    QFETCH(QList<Pick>, picks);
    QFETCH(QStringList, expected);
    // The menu is the same in both writing directions.
    for (const bool horizontal : {true, false}) {
        View view(QStringLiteral("edit-symbols.xml"), horizontal);
        QVERIFY(view.exposed);
        MenuPrompter prompter;
        selectPicks(view, picks);
        QCOMPARE(view->scene->selectedItems().size(), picks.size());
        rightClick(view);
        QCOMPARE(prompter.menus.size(), 1);
        QCOMPARE(prompter.menus.first(), expected);
        QCOMPARE(view->undoStack->count(), 0);
    }
}

// With a note and a direction selected the menu follows the first in the selection's order: the
// direction, whose kind comes first, whatever order they were selected in.
void TestContextMenu::firstSelectedWins()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    MenuPrompter prompter;
    // The words' own menu, with the alignment of the two symbols.
    const QStringList words = QStringList {reset + QStringLiteral(" (off)")} + align
        + QStringList {QStringLiteral("Font/Set Font"), QStringLiteral("Font/Default Font (off)")} + textDirections
        + visibility;
    const Pick staffNote = noteOfStyle(view, true);
    const Pick dolce {ItemDirection, 0};
    selectPicks(view, {staffNote, dolce});
    rightClick(view);
    QCOMPARE(prompter.menus.size(), 1);
    QCOMPARE(prompter.menus.last(), words);
    selectPicks(view, {dolce, staffNote});
    rightClick(view);
    QCOMPARE(prompter.menus.size(), 2);
    QCOMPARE(prompter.menus.last(), words);
    // A staff note alone offers only the reset of its shift; another note its name and directives.
    selectPicks(view, {noteOfStyle(view, true)});
    rightClick(view);
    QCOMPARE(prompter.menus.last(), QStringList {QStringLiteral("Reset Note Shift")});
    selectPicks(view, {noteOfStyle(view, false)});
    rightClick(view);
    QCOMPARE(prompter.menus.last(), (QStringList {QStringLiteral("Change Note Name"), QStringLiteral("Inhibit Note Repeat"),
                                                  QStringLiteral("Add Long Repeat 1")}));
}

void TestContextMenu::resetPositionFollowsTheDirection()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    MenuPrompter prompter;
    const Pick spanning = wedge(view);
    QVERIFY(spanning.kind == ItemDirection);
    selectPicks(view, {spanning});
    rightClick(view);
    QCOMPARE(prompter.menus.last(), QStringList {reset + QStringLiteral(" (off)")} + visibility);
    selectPicks(view, {{ItemNotation, 0}});
    rightClick(view);
    QCOMPARE(prompter.menus.last().first(), reset);
    // A moved direction can be put back.
    view->directionAt(refsOf(view, {spanning}).first())->edited = true;
    selectPicks(view, {spanning});
    rightClick(view);
    QCOMPARE(prompter.menus.last().first(), reset);
}

void TestContextMenu::nothingSelected()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    MenuPrompter prompter;
    view->scene->clearSelection();
    rightClick(view);
    QVERIFY(prompter.menus.isEmpty());
}

// "Delete" on a break marker runs the score's delete command, undone as one step.
void TestContextMenu::deleteMarker()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    MenuPrompter prompter;
    prompter.choice = QStringLiteral("Delete");
    selectPicks(view, {{ItemLineBreak, 0}});
    const Snapshot before = snapshot(*view);
    rightClick(view);
    QCOMPARE(view->undoStack->count(), 1);
    QVERIFY(modelLines(*view) != before.model);
    view->undo();
    QCOMPARE(modelLines(*view), before.model);
    QCOMPARE(sceneLines(*view), before.scene);
}

// The note menu's two directive entries carry the directive that their slot adds.
void TestContextMenu::directiveEntries()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    MenuPrompter prompter;
    selectPicks(view, {noteOfStyle(view, false)});
    rightClick(view);
    QCOMPARE(view->directiveActions.value(0)->data().toString(), QStringLiteral(".noPrev"));
    QCOMPARE(view->directiveActions.value(1)->data().toString(), QStringLiteral(".longRepeat{1}"));
}

void TestContextMenu::textsInTheChosenLanguage_data()
{
    addLanguageRows();
}

// The menu is made afresh at each right click, so its directive entries and submenu titles are
// in the language chosen since.
void TestContextMenu::textsInTheChosenLanguage()
{
    QFETCH(QString, file);
    const ExpectedTexts translated(file);
    QVERIFY(translated.loaded);
    QTranslator translator;
    QVERIFY(translator.load(file));
    QCoreApplication::installTranslator(&translator);
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    MenuPrompter prompter;
    selectPicks(view, {noteOfStyle(view, false)});
    rightClick(view);
    selectPicks(view, {{ItemDirection, 0}});
    rightClick(view);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(prompter.menus.size(), 2);
    for (const char *entry : {"Inhibit Note Repeat", "Add Long Repeat 1"}) {
        QVERIFY(translated("Score", entry) != QLatin1String(entry));
        QVERIFY2(prompter.menus.first().contains(translated("Score", entry)), entry);
    }
    const QString visibility = translated("Score", "Set Visibility");
    QVERIFY(visibility != QLatin1String("Set Visibility"));
    const QRegularExpression inSubmenu(QLatin1Char('^') + QRegularExpression::escape(visibility) + QLatin1Char('/'));
    QVERIFY2(!prompter.menus.last().filter(inSubmenu).isEmpty(), qPrintable(prompter.menus.last().join(QLatin1String("; "))));
}

QTEST_MAIN(TestContextMenu)
#include "tst_contextmenu.moc"
