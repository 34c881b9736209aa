/*
 * Exercises settings changes on a score by comparing text snapshots of its model and scene. The
 * page, style and part tests load a fixture score, duplicate its settings, alter one field in the
 * duplicate and pass the apply call to checkApply, which inspects the undo stack, then undoes and
 * redoes. Their data functions build the rows through addFlowRows, so that each edit runs in both
 * writing directions. The remaining tests call the score or the main window directly, where
 * ownership of the copies, several steps in a row or a rebuilt model matter.
 */
#include "editfixture.h"
#include "model/part.h"
#include "model/style.h"
#include "scene/scene.h"
#include "shell/mainwindow.h"
#include "shell/partdialog.h"
#include "testsupport.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// Edited copies of the page, style and part settings entering a shown score: when a step is
// taken and the score laid out again, what the step changes, and undo and redo giving back
// exactly the model and scene before and after; the multi-measure-rests switch and the clean
// refresh.
class TestSettingsPush : public QObject
{
    Q_OBJECT
private slots:
    void pageApply_data();
    void pageApply();
    void styleApply_data();
    void styleApply();
    void partChanged_data();
    void partChanged();
    void partStepsHandOverNoCallerPart();
    void dupValuePartsCopiesEverySetting();
    void multiMeasureRestsTwice();
    void cleanRefreshKeepsSteps();
    void partDialogApplyIsOneStep();

private:
    // Built with the test object, so it exists before a test makes its view or window.
    ScriptedPrompter prompter;
};

namespace {

// True for an empty list as well, so an apply that changed nothing passes here; checkApply tests
// emptiness separately.
bool allStartWith(const QStringList &lines, const QString &prefix)
{
    return std::all_of(lines.begin(), lines.end(), [&](const QString &line) { return line.startsWith(prefix); });
}

// One settings apply on a shown score, checked as a step: what `apply` should change is named
// by the prefix of the model lines it may touch; without a change, nothing happens.
void checkApply(edit::View &view, const std::function<void()> &apply, const QString &text, const QString &prefix,
                bool changes)
{
    // Snapshots are text, not pointers, because an apply may replace the model's objects, as it
    // does with the parts. The view must come with an empty undo stack, since the counts below are
    // absolute.
    const QStringList modelBefore = edit::modelLines(*view);
    const QStringList sceneBefore = edit::sceneLines(*view);
    // A QPointer turns null once its object is destroyed, so this tells afterwards whether the
    // scene contents were rebuilt or left alone.
    const QPointer<QGraphicsObject> watcher = view->scene->watcher;
    apply();
    const QStringList modelAfter = edit::modelLines(*view);
    const QStringList sceneAfter = edit::sceneLines(*view);
    const QStringList changed = edit::changedLines(modelBefore, modelAfter);
    // Fails both ways: when an intended edit leaves no trace in the model, and when an unedited
    // copy alters something.
    QCOMPARE(changed.isEmpty(), !changes);
    // A page step that also touched a "part " line would fail here, and the message lists the
    // lines that changed.
    QVERIFY2(allStartWith(changed, prefix), qPrintable(changed.join(QLatin1Char('\n'))));
    if (!changes) {
        QCOMPARE(view->undoStack->count(), 0);
        QVERIFY(!watcher.isNull());
        QCOMPARE(sceneAfter, sceneBefore);
        return;
    }
    QCOMPARE(view->undoStack->count(), 1);
    QCOMPARE(view->undoStack->undoText(), text);
    QVERIFY(watcher.isNull());

    // Undo is compared with the snapshots from before the apply, redo with those from after it.
    // The score is left in the redone state, which is what the callers go on to read.
    view->undo();
    QCOMPARE(edit::modelLines(*view), modelBefore);
    QCOMPARE(edit::sceneLines(*view), sceneBefore);
    view->redo();
    QCOMPARE(edit::modelLines(*view), modelAfter);
    QCOMPARE(edit::sceneLines(*view), sceneAfter);
}

// Doubles the rows: the five page rows become ten, with names such as "top margin horizontal" and
// "top margin vertical". An empty second string marks the row in which nothing is edited.
void addFlowRows(const QList<QPair<const char *, QString>> &rows)
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("change");
    for (const bool horizontal : {true, false}) {
        for (const auto &row : rows)
            QTest::addRow("%s %s", row.first, horizontal ? "horizontal" : "vertical") << horizontal << row.second;
    }
}

} // namespace

void TestSettingsPush::pageApply_data()
{
    // The second string selects the branch in pageApply. One that matched no branch would leave
    // the copy unedited while a change is expected, so checkApply would fail rather than pass
    // unnoticed.
    addFlowRows({{"unchanged", QString()},
                 {"measures per line", QStringLiteral("measuresPerLine")},
                 {"writing direction", QStringLiteral("horizontal")},
                 {"top margin", QStringLiteral("marginTop")},
                 {"top margin far out", QStringLiteral("marginTopFar")}});
}

void TestSettingsPush::pageApply()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, change);

    edit::View view(QStringLiteral("edit-symbols.xml"), horizontal);
    // The duplicate starts out equal to the score's page, so the "unchanged" rows hand over
    // identical values and must produce no step.
    const std::unique_ptr<Page> edited(view->page->dupPageValues());
    if (change == QLatin1String("measuresPerLine"))
        edited->measuresPerLine = 2;
    else if (change == QLatin1String("horizontal"))
        edited->scoreHorizontalQ = !edited->scoreHorizontalQ;
    else if (change == QLatin1String("marginTop"))
        edited->marginTop = 20;
    else if (change == QLatin1String("marginTopFar"))
        edited->marginTop = 1e9;
    checkApply(
        view, [&] { view->pageApply(edited.get()); }, QStringLiteral("UpdatePage"), QStringLiteral("page "),
        !change.isEmpty());
    // The caller's copy is its own: the step copied it.
    QVERIFY(edited->parent() == nullptr);
    // A value far out of range enters at its bound, with a log line.
    if (change == QLatin1String("marginTopFar")) {
        // The 1e9 set above has become 99.99. As checkApply ended with a redo, this also shows
        // that redo brings back the bounded value, not the raw one.
        QCOMPARE(view->page->marginTop, 99.99);
        QVERIFY(view->logText.contains(QLatin1String("\"margin top\"")));
    }
}

void TestSettingsPush::styleApply_data()
{
    addFlowRows({{"unchanged", QString()},
                 {"slur offset", QStringLiteral("slurOffset")},
                 {"text font", QStringLiteral("textFont")},
                 {"stage line width far out", QStringLiteral("stageLineWidthFar")}});
}

void TestSettingsPush::styleApply()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, change);

    edit::View view(QStringLiteral("edit-symbols.xml"), horizontal);
    const std::unique_ptr<Style> edited(view->style->dupStyleValues());
    // The font grows by 4 from its present size and so differs whatever the score starts with. The
    // other two values are fixed and count as a change only while the loaded style holds something
    // else.
    if (change == QLatin1String("slurOffset"))
        edited->slurOffset = -1.0;
    else if (change == QLatin1String("textFont"))
        edited->textFont.setPointSizeF(edited->textFont.pointSizeF() + 4);
    else if (change == QLatin1String("stageLineWidthFar"))
        edited->stageLineWidth = 1e12;

    checkApply(
        view, [&] { view->styleApply(edited.get()); }, QStringLiteral("UpdateStyle"), QStringLiteral("style "),
        !change.isEmpty());
    if (change == QLatin1String("stageLineWidthFar")) {
        // 1e12 is cut to the upper bound of 20.
        QCOMPARE(view->style->stageLineWidth, 20.0);
        QVERIFY(view->logText.contains(QLatin1String("\"stage-line-width\"")));
    }
}

void TestSettingsPush::partChanged_data()
{
    addFlowRows({{"unchanged", QString()},
                 {"note font size", QStringLiteral("noteFontSize")},
                 {"part width scale", QStringLiteral("partWidthScale")},
                 {"note font size far out", QStringLiteral("noteFontSizeFar")}});
}

void TestSettingsPush::partChanged()
{
    QFETCH(bool, horizontal);
    QFETCH(QString, change);

    edit::View view(QStringLiteral("edit-symbols.xml"), horizontal);
    // One copy for each part, in score order, because edits and results are matched by index. The
    // list holds plain pointers, so the test has to delete the copies itself.
    QList<Part *> edited;
    for (const Part *part : std::as_const(view->parts))
        edited.append(part->dupPartValues());
    // The edits fall on different parts, the width scale on the first and the font size on the
    // second, so a step that handled only one position would be noticed.
    if (change == QLatin1String("noteFontSize"))
        edited[1]->noteFontSize = 7.0;
    else if (change == QLatin1String("partWidthScale"))
        edited[0]->partWidthScale = 1.5;
    else if (change == QLatin1String("noteFontSizeFar"))
        edited[1]->noteFontSize = 1e9;

    checkApply(
        view, [&] { view->partChanged(&edited); }, QStringLiteral("UpdatePart"), QStringLiteral("part "),
        !change.isEmpty());
    if (change == QLatin1String("noteFontSizeFar")) {
        QCOMPARE(view->parts[1]->noteFontSize, 50.0);
        QVERIFY(view->logText.contains(QLatin1String("\"note-font-size\"")));
    }
    // The copies outlive the undo and redo in checkApply; partStepsHandOverNoCallerPart covers
    // deleting them earlier.
    qDeleteAll(edited);
}

// The score never holds the caller's parts; undo gives back parts with the settings before,
// redo parts with the applied settings.
void TestSettingsPush::partStepsHandOverNoCallerPart()
{
    edit::View view(QStringLiteral("edit-symbols.xml"), true);
    // Copies the list of pointers, not the parts. After the apply these are only compared as
    // addresses, never dereferenced, since the old parts may be gone.
    const QList<Part *> before = view->parts;
    QList<Part *> edited;
    for (const Part *part : before)
        edited.append(part->dupPartValues());
    edited[0]->noteFontSize = 6.0;
    view->partChanged(&edited);
    // Reads the score's part list at the time of the call, so the checks below see the list as the
    // apply left it.
    const auto holdsNone = [&](const QList<Part *> &list) {
        return std::none_of(list.begin(), list.end(), [&](Part *part) { return view->parts.contains(part); });
    };
    QVERIFY(holdsNone(edited));
    QVERIFY(holdsNone(before));
    QCOMPARE(view->parts.size(), 2);
    QCOMPARE(view->numParts, 2);
    QCOMPARE(view->parts[0]->noteFontSize, 6.0);
    // The replacement part must point back to this score.
    QCOMPARE(view->parts[0]->score, &*view);
    // Deleted before undo and redo on purpose: a step that still leaned on the caller's parts
    // would now reach freed memory.
    qDeleteAll(edited);
    view->undo();
    QCOMPARE(view->parts[0]->noteFontSize, 5.0);
    view->redo();
    QCOMPARE(view->parts[0]->noteFontSize, 6.0);
    QCOMPARE(view->parts[1]->notationstyle, StaffNotation);
}

void TestSettingsPush::dupValuePartsCopiesEverySetting()
{
    edit::View view(QStringLiteral("edit-symbols.xml"), true);
    Part *source = view->parts[0];
    // Moves the listed fields of the first part away from their loaded values, so that a field the
    // duplication skips shows up as a difference. The style, font and names set by hand below are
    // compared one by one further down.
    changeFields(source, Part::textFields());
    changeFields(source, Part::boolFields());
    changeFields(source, Part::intFields());
    changeFields(source, Part::doubleFields());
    source->notationstyle = KotoIkuta;
    source->lyricsFont.setPointSizeF(17.0);
    source->partName = QStringLiteral("Edited");
    source->partabbre = QStringLiteral("Ed.");

    // The unique_ptr frees the list but not the parts in it, hence the qDeleteAll at the end.
    const std::unique_ptr<QList<Part *>> copies(view->dupValueParts(&view->parts));
    QCOMPARE(copies->size(), view->parts.size());
    for (int p = 0; p < copies->size(); ++p) {
        const Part *copy = copies->at(p);
        const Part *original = view->parts[p];
        QVERIFY(copy != original);
        QVERIFY(copy->parent() == nullptr);
        QCOMPARE(copy->score, &*view);
        // The copy knows its score but takes over no renderer: it carries values only.
        QVERIFY(!copy->renderer);
        // Yields the names of fields that differ, so a failure says which setting was missed.
        QCOMPARE(differingFields(copy, original, Part::textFields()), QStringList());
        QCOMPARE(differingFields(copy, original, Part::boolFields()), QStringList());
        QCOMPARE(differingFields(copy, original, Part::intFields()), QStringList());
        QCOMPARE(differingFields(copy, original, Part::doubleFields()), QStringList());
        QCOMPARE(copy->notationstyle, original->notationstyle);
        QCOMPARE(copy->lyricsFont, original->lyricsFont);
        QCOMPARE(copy->partName, original->partName);
        QCOMPARE(copy->partabbre, original->partabbre);
    }
    qDeleteAll(*copies);
}

// On a score with rests in a row, which the setting joins.
void TestSettingsPush::multiMeasureRestsTwice()
{
    edit::View view(QStringLiteral("edit-rests.xml"), false);
    // Taken from the score instead of assumed, so the test holds whether the switch starts on or
    // off.
    const bool before = view->style->multiMeasureRestsOn;
    const QStringList modelBefore = edit::modelLines(*view);
    const QStringList sceneBefore = edit::sceneLines(*view);
    view->multiMeasureRests();
    QCOMPARE(view->style->multiMeasureRestsOn, !before);
    view->multiMeasureRests();
    QCOMPARE(view->style->multiMeasureRestsOn, before);
    // Two switches cancel out in the model yet stay two separate steps; merging them would break
    // the one-at-a-time undo below.
    QCOMPARE(view->undoStack->count(), 2);
    QCOMPARE(view->undoStack->text(0), QStringLiteral("MultiMeasureRests"));
    QCOMPARE(view->undoStack->text(1), QStringLiteral("MultiMeasureRests"));
    QCOMPARE(edit::modelLines(*view), modelBefore);
    QCOMPARE(edit::sceneLines(*view), sceneBefore);

    view->undo();
    QCOMPARE(view->style->multiMeasureRestsOn, !before);
    view->undo();
    QCOMPARE(view->style->multiMeasureRestsOn, before);
    QCOMPARE(edit::modelLines(*view), modelBefore);
    QCOMPARE(edit::sceneLines(*view), sceneBefore);
    view->redo();
    QCOMPARE(view->style->multiMeasureRestsOn, !before);
}

// The rebuilt model equals the one before, and the steps taken before it still undo and redo.
void TestSettingsPush::cleanRefreshKeepsSteps()
{
    edit::View view(QStringLiteral("edit-symbols.xml"), true);
    const QStringList modelStart = edit::modelLines(*view);
    // Three steps of different kinds are taken before the refresh: a line break, a scaling and a
    // part change. The first two work on the selection, so each selects its measure first.
    QVERIFY(view.select({view.first(ItemMeasure)}));
    view->insertLineBreak();
    QVERIFY(view.select({view.itemsOfKind(ItemMeasure).value(3)}));
    view->scaleSelectedItems(true, false);
    QList<Part *> edited;
    for (const Part *part : std::as_const(view->parts))
        edited.append(part->dupPartValues());
    edited[1]->noteFontSize = 6.0;
    view->partChanged(&edited);
    qDeleteAll(edited);
    const QStringList modelEdited = edit::modelLines(*view);
    const QStringList sceneEdited = edit::sceneLines(*view);
    // The records of the model before the refresh go with it.
    const QPointer<Measure> firstBefore = view->measures.first();

    view->cleanRefresh();
    QVERIFY(firstBefore.isNull());
    // The refresh adds no step of its own and leaves the stack at its top, so three undos lead
    // back to the start.
    QCOMPARE(view->undoStack->count(), 3);
    QCOMPARE(view->undoStack->index(), 3);
    QCOMPARE(edit::modelLines(*view), modelEdited);
    QCOMPARE(edit::sceneLines(*view), sceneEdited);

    // These steps were recorded against measures that the refresh has destroyed, so they must find
    // their targets in the rebuilt model.
    for (int i = 0; i < 3; ++i)
        view->undo();
    QCOMPARE(edit::modelLines(*view), modelStart);
    for (int i = 0; i < 3; ++i)
        view->redo();
    QCOMPARE(edit::modelLines(*view), modelEdited);
    QCOMPARE(edit::sceneLines(*view), sceneEdited);
}

// The main window hands the part dialog's edited copies to the current score.
void TestSettingsPush::partDialogApplyIsOneStep()
{
    // The window works on a copy in a temporary folder, leaving the test data untouched. Declared
    // before the window, the folder is removed only after the window is destroyed.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("song.vtcx"));
    QVERIFY(QFile::copy(testDataPath(QStringLiteral("shell-song.vtcx")), path));
    MainWindow window;
    window.openFile2(path);
    Score *score = window.curScore();
    QVERIFY(score);
    // Has to come first, as the lines below need a filled partCopies and an existing partDialog.
    window.setPart();
    window.partCopies.first()->noteFontSize = 6.5;
    // Emitting the dialog's signal directly tests the window's connection to it without any
    // clicking.
    emit window.partDialog->sigPartApply();
    QCOMPARE(score->parts.first()->noteFontSize, 6.5);
    // The window keeps its own copies; the score took the value, not the object.
    QVERIFY(!score->parts.contains(window.partCopies.first()));
    QCOMPARE(score->undoStack->undoText(), QStringLiteral("UpdatePart"));
}

QTEST_MAIN(TestSettingsPush)
#include "tst_settingspush.moc"
