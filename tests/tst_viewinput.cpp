// The score view's keys, wheel, zoom, dropped files, log, undo relay and action texts, on the
// shown view.

#include "edit/offsetcommands.h"
#include "editsteps.h"
#include "model/notation.h"

#include <QAction>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace edit;

namespace {

// The slur shift a key gave the first selected slur: (first point, second point).
QPointF slurShift(const Score &score, const SymbolRef &ref)
{
    // The point only packs two numbers: x is the shift of the slur's first end and y that of its
    // second, so QPointF(0, 5) means the second end moved by 5. The notation is read without a
    // null check, so ref must name one that exists.
    const Notation *slur = score.notationAt(ref);
    return {slur->slurShiftY1, slur->slurShiftY2};
}

// Sends one wheel turn to the middle of the viewport, synchronously, so the caller can check the
// view right after. The test slot of the same name hides this function inside the class, hence the
// calls as ::wheel.
void wheel(const View &view, int dy, Qt::KeyboardModifiers modifiers)
{
    QWidget *viewport = view->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // The empty point is the pixel delta and (0, dy) the angle delta, in eighths of a degree: 120
    // is one notch of a common mouse wheel.
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

// Plays the enter and drop events of a drag and expects both to be accepted. The events only point
// to the data, which stays the caller's and may live on its stack, as sendEvent returns after the
// handling. A failed check leaves this helper only, not the calling test.
void drop(const View &view, QMimeData *data)
{
    QWidget *viewport = view->viewport();
    const QPointF at(20, 20);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent event(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
    QVERIFY(event.isAccepted());
}

// An absolute tolerance, fit for the scales compared here, from about 0.5 to 1.05: products of the
// same factors can differ in their last bits with the order of multiplication.
bool fuzzy(double a, double b)
{
    return std::abs(a - b) < 1e-12;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a slot once for each row
// of its _data partner. Each test opens its own view on a fixture, so no selection, zoom or undo
// step passes from one row to the next. The tests send input or call the view directly, then read
// the view's state, its undo stack or the signals caught by a spy.
class TestViewInput : public QObject
{
    Q_OBJECT

private slots:
    void slurKeys_data();
    void slurKeys();
    void arrowsScrollWithoutSelection_data();
    void arrowsScrollWithoutSelection();
    void tieKeys_data();
    void tieKeys();
    void wheel_data();
    void wheel();
    void zoom();
    void zoomStaysBounded();
    void navigator();
    void drops();
    void log();
    void undoRelay();
    void actionTexts();
};

// Control moves the slur's first end and Alt its second, by 5 a key press. Horizontal writing
// takes Up and Down for this, vertical writing Right and Left. A row with an empty shift expects
// the key to change nothing and push no undo step.
void TestViewInput::slurKeys_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPointF>("shift");
    const int control = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    QTest::newRow("Control+Up, horizontal") << true << int(Qt::Key_Up) << control << QPointF(5, 0);
    QTest::newRow("Control+Down, horizontal") << true << int(Qt::Key_Down) << control << QPointF(-5, 0);
    QTest::newRow("Alt+Up, horizontal") << true << int(Qt::Key_Up) << alt << QPointF(0, 5);
    QTest::newRow("Alt+Down, horizontal") << true << int(Qt::Key_Down) << alt << QPointF(0, -5);
    // With both modifiers Control wins: the first end moves and the second stays, so (5, 0) and
    // not (5, 5).
    QTest::newRow("Control+Alt+Up, horizontal") << true << int(Qt::Key_Up) << (control | alt) << QPointF(5, 0);
    QTest::newRow("Control+Right, horizontal") << true << int(Qt::Key_Right) << control << QPointF();
    QTest::newRow("Control+Right, vertical") << false << int(Qt::Key_Right) << control << QPointF(5, 0);
    QTest::newRow("Control+Left, vertical") << false << int(Qt::Key_Left) << control << QPointF(-5, 0);
    QTest::newRow("Alt+Right, vertical") << false << int(Qt::Key_Right) << alt << QPointF(0, 5);
    QTest::newRow("Alt+Left, vertical") << false << int(Qt::Key_Left) << alt << QPointF(0, -5);
    QTest::newRow("Control+Up, vertical") << false << int(Qt::Key_Up) << control << QPointF();
}

void TestViewInput::slurKeys()
{
    QFETCH(bool, horizontal);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPointF, shift);
    View view(QStringLiteral("edit-slurs.xml"), horizontal);
    QVERIFY(view.exposed);
    QGraphicsItem *slur = view.first(ItemNotation);
    QVERIFY(view.click(slur));
    const SymbolRef ref = symbolRefOf(slur);
    // Items of the notation kind can stand for other notations too, so the type is checked before
    // the slur shifts are read.
    QCOMPARE(view->notationAt(ref)->notationType, int(Slur));
    // The expected shift is added to the one read here, so the check does not depend on the
    // fixture's slur starting at zero.
    const QPointF was = slurShift(*view, ref);
    const QTransform view0 = view->transform();
    QTest::keyClick(view.operator->(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(slurShift(*view, ref), was + shift);
    QCOMPARE(view->undoStack->count(), shift.isNull() ? 0 : 1);
    // With the slur selected the key must not scroll the view, not even in the rows where it
    // leaves the slur alone.
    QCOMPARE(view->transform(), view0);
}

void TestViewInput::arrowsScrollWithoutSelection_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QPointF>("scroll");
    QTest::newRow("up") << int(Qt::Key_Up) << QPointF(0, -30);
    QTest::newRow("down") << int(Qt::Key_Down) << QPointF(0, 30);
    QTest::newRow("left") << int(Qt::Key_Left) << QPointF(-30, 0);
    QTest::newRow("right") << int(Qt::Key_Right) << QPointF(30, 0);
}

void TestViewInput::arrowsScrollWithoutSelection()
{
    QFETCH(int, key);
    QFETCH(QPointF, scroll);
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    view->scene->clearSelection();
    QTest::keyClick(view.operator->(), Qt::Key(key));
    // The translation is compared with the scroll itself, not with a difference, so this also
    // relies on the view opening with no translation.
    QCOMPARE(QPointF(view->transform().dx(), view->transform().dy()), scroll);
    QCOMPARE(view->undoStack->count(), 0);
}

void TestViewInput::tieKeys_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::newRow("X") << int(Qt::NoModifier);
    QTest::newRow("Shift+X") << int(Qt::ShiftModifier);
}

void TestViewInput::tieKeys()
{
    QFETCH(int, modifiers);
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    // The eighth note is a tied note of the staff-notation part, whose ties the key reverses.
    QVERIFY(view.click(view.itemsOfKind(ItemNote).value(7)));
    QTest::keyClick(view.operator->(), Qt::Key_X, Qt::KeyboardModifiers(modifiers));
    // An empty stack has an empty undo text, so this also shows that the key pushed a command.
    // Shift makes no difference to the text.
    QCOMPARE(view->undoStack->undoText(), QStringLiteral("tieReverseUser"));
}

// Without Control the wheel scrolls by 30, and Alt turns the scroll sideways with the sign
// reversed: 120 gives dy 30, but dx -30 with Alt. Control alone zooms; together with Alt it
// scrolls.
void TestViewInput::wheel_data()
{
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("scroll");
    const int control = Qt::ControlModifier;
    QTest::newRow("forward") << 120 << int(Qt::NoModifier) << 1.0 << QPointF(0, 30);
    QTest::newRow("back") << -120 << int(Qt::NoModifier) << 1.0 << QPointF(0, -30);
    QTest::newRow("Alt forward") << 120 << int(Qt::AltModifier) << 1.0 << QPointF(-30, 0);
    QTest::newRow("Alt+Control back") << -120 << int(Qt::AltModifier | control) << 1.0 << QPointF(30, 0);
    QTest::newRow("Control forward") << 120 << control << 1.05 << QPointF();
    // A turn of zero zooms out one step, to 1 / 1.05, about 0.952.
    QTest::newRow("Control, no turn") << 0 << control << 1 / 1.05 << QPointF();
}

void TestViewInput::wheel()
{
    QFETCH(int, dy);
    QFETCH(int, modifiers);
    QFETCH(double, scale);
    QFETCH(QPointF, scroll);
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    // From scale 1 the expected scale is the zoom factor itself.
    view->setupMatrix(1.0);
    ::wheel(view, dy, Qt::KeyboardModifiers(modifiers));
    QVERIFY(fuzzy(view->zoomScale, scale));
    QVERIFY(fuzzy(view->transform().m11(), scale));
    // In the zoom rows the empty point means that the translation is not checked, not that it must
    // be zero.
    if (!scroll.isNull())
        QCOMPARE(QPointF(view->transform().dx(), view->transform().dy()), scroll);
}

void TestViewInput::zoom()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    view->zoomReset();
    QCOMPARE(view->zoomScale, 0.6);
    for (int i = 0; i < 3; ++i)
        ::wheel(view, 120, Qt::ControlModifier);
    QVERIFY(fuzzy(view->zoomScale, 0.6 * 1.05 * 1.05 * 1.05));
    // A zoom sets a pure scale: the key's scrolling is dropped.
    view->scene->clearSelection();
    QTest::keyClick(view.operator->(), Qt::Key_Down);
    // Makes sure there is a translation to lose; without one the comparison after zoomIn would
    // prove nothing about it.
    QVERIFY(view->transform().dy() != 0.0);
    const double before = view->zoomScale;
    view->zoomIn();
    // Comparing whole transforms also demands a zero translation. The step here is 1.02, not the
    // wheel's 1.05: 0.694575 becomes about 0.708467.
    QCOMPARE(view->transform(), QTransform::fromScale(before * 1.02, before * 1.02));
    // Zooming out has to divide by 1.02; multiplying by 0.98 would give about 0.6943 and miss the
    // starting scale.
    view->zoomOut();
    QVERIFY(fuzzy(view->zoomScale, before));
}

void TestViewInput::zoomStaysBounded()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    // 1.02 to the power 400 is about 2750, so even a start at the upper bound of 20 would sink to
    // about 0.007 if nothing stopped it at 0.05.
    for (int i = 0; i < 400; ++i)
        view->zoomOut();
    QCOMPARE(view->zoomScale, 0.05);
    QVERIFY(view->transform().isInvertible());
    // A scale out of range is brought to the nearest bound, not refused.
    view->setupMatrix(1000.0);
    QCOMPARE(view->zoomScale, 20.0);
}

void TestViewInput::navigator()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    view->setupMatrix(0.5);
    view->navigateMagnify(true);
    QVERIFY(fuzzy(view->zoomScale, 0.5 * 1.05));
    view->navigateMagnify(false);
    QVERIFY(fuzzy(view->zoomScale, 0.5));

    const QPointF target = view->sceneRect().center();
    view->navigatePos(target);
    const QPointF middle = view->mapToScene(view->viewport()->rect().center());
    // At scale 0.5 one pixel covers 2 scene units, so a tolerance of 3 allows for rounding to a
    // whole pixel.
    QVERIFY(std::abs(middle.x() - target.x()) < 3 && std::abs(middle.y() - target.y()) < 3);

    QSignalSpy repainted(view.operator->(), &Score::sigScoreRepainted);
    // Unlike update(), repaint() paints at once, so the spy already holds the signal on the next
    // line.
    view->viewport()->repaint();
    QVERIFY(!repainted.isEmpty());
    const QRectF shown = repainted.last().at(0).toRectF();
    // The corners come from the size of the view widget, not of its viewport.
    QCOMPARE(shown, QRectF(view->mapToScene(0, 0), view->mapToScene(view->width(), view->height())));
}

void TestViewInput::drops()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    QVERIFY(view.exposed);
    QSignalSpy dropped(view.operator->(), &Score::sigDropFile);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a score.musicxml")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt")),
                   QUrl(QStringLiteral("https://example.invalid/x.xml"))});
    drop(view, &files);
    // One signal for each local file, in the order of the list and whatever its suffix; the web
    // address brings none.
    QCOMPARE(dropped.size(), 2);
    QCOMPARE(dropped.at(0).at(0).toString(), QStringLiteral("/tmp/a score.musicxml"));
    QCOMPARE(dropped.at(1).at(0).toString(), QStringLiteral("/tmp/notes.txt"));

    QMimeData text;
    text.setText(QStringLiteral("a selection of text"));
    drop(view, &text);
    // Dropped text is accepted, as drop() checks, but announces no file.
    QCOMPARE(dropped.size(), 2);
}

void TestViewInput::log()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    // Cleared before the spies exist, so neither earlier log text nor this call's own signal
    // enters the checks.
    view->clearLog();
    QSignalSpy refreshed(view.operator->(), &Score::sigRefreshLog);
    QSignalSpy appended(view.operator->(), &Score::sigLogAppended);
    view->appendLog(QStringLiteral("a"));
    view->appendLog(QStringLiteral("b\n"));
    // Taken as it is: the caller ends its lines; a view is told what is added.
    QCOMPARE(view->logText, QStringLiteral("ab\n"));
    QCOMPARE(appended.size(), 2);
    QCOMPARE(appended.at(0).at(0).toString(), QStringLiteral("a"));
    QCOMPARE(appended.at(1).at(0).toString(), QStringLiteral("b\n"));
    view->clearLog();
    QCOMPARE(refreshed.last().at(0).toString(), QString());
}

// Every change of the undo stack's index asks for an autosave, even after a save cleared the
// modified flag; the stack's can-undo and can-redo states go on to the main window.
void TestViewInput::undoRelay()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    QSignalSpy canUndo(view.operator->(), &Score::sigCanUndo);
    QSignalSpy canRedo(view.operator->(), &Score::sigCanRedo);
    const SymbolRef ref = symbolRefOf(view.first(ItemDirection));
    const auto step = [&](const std::function<void()> &act) {
        // Both flags are reset before each action, so the autosave flag found afterwards can only
        // come from that action.
        view->setScoreModified(false);
        view->modifiedAfterAutoSave = false;
        act();
        QVERIFY(view->modifiedAfterAutoSave);
    };
    // Pushing a command also runs it, and the stack takes ownership of it.
    step([&] { view->undoStack->push(new DirectionMove(view.operator->(), ref, QPointF(1, 1))); });
    QCOMPARE(canUndo.last().at(0).toBool(), true);
    step([&] { view->undo(); });
    QCOMPARE(canRedo.last().at(0).toBool(), true);
    step([&] { view->redo(); });
    QCOMPARE(canRedo.last().at(0).toBool(), false);
    QVERIFY(view->canUndoFlag && !view->canRedoFlag);
}

// A change of language sets the texts of all the context menu's actions again.
void TestViewInput::actionTexts()
{
    View view(QStringLiteral("edit-symbols.xml"), true);
    const QList<QAction *> actions = view->findChildren<QAction *>();
    // The placeholder marks each action: one that retranslateUi() does not set again keeps the
    // dash and is left out of the list below.
    for (QAction *action : actions)
        action->setText(QStringLiteral("-"));
    view->retranslateUi();
    QStringList texts;
    for (QAction *action : actions) {
        if (action->text() != QLatin1String("-"))
            texts.append(action->text());
    }
    texts.sort();
    // Both lists are sorted, so the order of the actions does not matter, but repeats do:
    // "Default" stands twice because two actions bear that text. An action added to the menu needs
    // its text here too.
    QStringList expected {QStringLiteral("Delete"),
                          QStringLiteral("Change Fitting"),
                          QStringLiteral("Font Property"),
                          QStringLiteral("Reset Position"),
                          QStringLiteral("Set Font"),
                          QStringLiteral("Default Font"),
                          QStringLiteral("Horizontal"),
                          QStringLiteral("Vertical"),
                          QStringLiteral("Vertical Writing"),
                          QStringLiteral("Default"),
                          QStringLiteral("Horizontally"),
                          QStringLiteral("Vertically"),
                          QStringLiteral("Default"),
                          QStringLiteral("Visible"),
                          QStringLiteral("Invisible"),
                          QStringLiteral("Change Otsu to \""),
                          QStringLiteral("Change \" to Otsu"),
                          QStringLiteral("Reset Scale"),
                          QStringLiteral("Change Note Name"),
                          QStringLiteral("Reset Note Shift"),
                          QStringLiteral("Edit Scale"),
                          QStringLiteral("Enter Transpose Steps")};
    expected.sort();
    QCOMPARE(texts, expected);
}

// The macro supplies a main() that creates the application and runs the class. The moc output is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestViewInput)
#include "tst_viewinput.moc"
