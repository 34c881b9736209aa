/*
 * Takes a shown score through select, record, regenerate and reselect, and checks both the stored
 * indices and the items selected at each stage. Recording copies the scene's current selection
 * into lists on the Score; regeneration leaves nothing selected, so those lists carry the choice
 * over to the new items. The symbol kinds share their test bodies, which reach the Score through
 * tables of member pointers, while measure frames use a plain list of indices. The paint tests
 * render one item into an image and compare pixels.
 */
#include "editfixture.h"
#include "scene/breakitem.h"
#include "scene/itemref.h"
#include "scene/itemtags.h"
#include "scene/measureitem.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <algorithm>

// The selection records of a shown score: what the user selected is kept by model indices
// and selected again on the items of the next regeneration; and the two editing items that
// carry no music, the measure frame and the break marker, as they paint.
class TestSelection : public QObject
{
    Q_OBJECT
private slots:
    // QTest treats a slot ending in _data as the row source of the slot named without that ending,
    // and runs the latter once per row, so each pair has to keep matching names.
    void emptySelectionRecordsNothing_data();
    void emptySelectionRecordsNothing();
    void measuresKeepOnlyFrames_data();
    void measuresKeepOnlyFrames();
    void measuresReselectedOnNewFrames_data();
    void measuresReselectedOnNewFrames();
    void symbolsReselected_data();
    void symbolsReselected();
    void secondRecordReplacesFirst_data();
    void secondRecordReplacesFirst();
    void unresolvedRecordsPassedOver_data();
    void unresolvedRecordsPassedOver();
    void measureFramePaint();
    void breakMarkerPaint_data();
    void breakMarkerPaint();
    void nonfitPageBreakMarker_data();
    void nonfitPageBreakMarker();
};

namespace {

// One kind of symbol record: the kind its items carry, the score's list and its two operations.
struct SymbolRecords
{
    GraphicsItemType kind;
    // Pointers to members are bound to no score, so one constant table serves every row; each test
    // applies them to the score of its own view.
    QList<SymbolRef> Score::*list;
    void (Score::*record)();
    void (Score::*reselect)();
};

const SymbolRecords noteRecords{ItemNote, &Score::selectedNotes, &Score::setSelectedNotes,
                                &Score::reselectNoteItems};
const SymbolRecords notationRecords{ItemNotation, &Score::selectedNotations, &Score::setSelectedNotationItems,
                                    &Score::reselectNotationItems};
const SymbolRecords directionRecords{ItemDirection, &Score::selectedDirections, &Score::setSelectedDirections,
                                     &Score::reselectDirectionItems};

const SymbolRecords &recordsOf(int kind)
{
    // Every kind that is neither note nor notation ends at the direction records, so a further
    // kind added to addKinds also needs a branch here, or its rows would run against the direction
    // list.
    return kind == ItemNote ? noteRecords : kind == ItemNotation ? notationRecords : directionRecords;
}

void addDirections()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("vertical") << false;
    QTest::newRow("horizontal") << true;
}

// Each symbol kind in both writing directions.
void addKinds()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("kind");
    for (const bool horizontal : {false, true}) {
        const char *direction = horizontal ? "horizontal" : "vertical";
        // The kind is cast to int because QTest checks each streamed value against the declared
        // type of its column, and the test fetches it back as int.
        QTest::addRow("notes %s", direction) << horizontal << int(ItemNote);
        QTest::addRow("notations %s", direction) << horizontal << int(ItemNotation);
        QTest::addRow("directions %s", direction) << horizontal << int(ItemDirection);
    }
}

// The references of the selected items of a kind, in whatever order the scene gives them.
QList<SymbolRef> selectedOfKind(const Score &score, int kind)
{
    QList<SymbolRef> refs;
    const QList<QGraphicsItem *> selected = score.scene->selectedItems();
    for (const QGraphicsItem *item : selected) {
        if (symbolRefOf(item).type == kind)
            refs.append(symbolRefOf(item));
    }
    return refs;
}

QStringList describe(const QList<SymbolRef> &refs)
{
    // Plain text lets QCOMPARE compare references and print the ones that differ. A reference with
    // type 4, measure 2, part 0, voice 1, note 5 and index -1 becomes "4 2/0/1/5 -1".
    QStringList lines;
    for (const SymbolRef &ref : refs)
        lines.append(QStringLiteral("%1 %2/%3/%4/%5 %6")
                         .arg(ref.type)
                         .arg(ref.measure)
                         .arg(ref.part)
                         .arg(ref.voice)
                         .arg(ref.note)
                         .arg(ref.index));
    return lines;
}

QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

// The generated-list indices of the selected measure frames, ascending.
QList<int> selectedFrames(const Score &score)
{
    QList<int> indices;
    for (const SymbolRef &ref : selectedOfKind(score, ItemMeasure))
        indices.append(ref.measure);
    std::sort(indices.begin(), indices.end());
    return indices;
}

// Paints an item into a transparent image of its size, selected or not.
QImage paintItem(QGraphicsItem &item, bool selected)
{
    // Only the size of the bounds is used and the painter is not translated, so an item has to
    // draw from its local origin for its pixels to land in the image.
    const QRect bounds = item.boundingRect().toRect();
    QImage image(bounds.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this fill, the check that an unselected frame
    // paints nothing would read garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The pen and brush do two jobs: they are what an item draws with if it sets none of its own,
    // and they are the values looked for again after painting.
    painter.setPen(QPen(Qt::blue, 1));
    painter.setBrush(Qt::green);
    QStyleOptionGraphicsItem option;
    // The selected state travels in the style option, so an item can be painted as selected
    // without being in a scene.
    option.state = selected ? QStyle::State_Selected : QStyle::State_None;
    item.paint(&painter, &option, nullptr);
    // What was set before the item painted is in force again.
    if (painter.brush() != QBrush(Qt::green) || painter.pen() != QPen(Qt::blue, 1))
        image = QImage();
    // A null image tells the caller that the item left the painter with another pen or brush.
    return image;
}

QColor centre(const QImage &image)
{
    // For a 40 by 30 frame this is pixel (20, 15), for a 20 by 20 marker (10, 10), both well
    // inside the outline.
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

void TestSelection::emptySelectionRecordsNothing_data()
{
    addDirections();
}

void TestSelection::emptySelectionRecordsNothing()
{
    QFETCH(bool, horizontal);
    edit::View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    QVERIFY(view.select({view.first(ItemMeasure), view.first(ItemNote), view.first(ItemNotation),
                         view.first(ItemDirection)}));
    // The lists are filled first, so that finding them empty later proves they were cleared and
    // not merely never written.
    view->setSelectedMeasures();
    view->setSelectedNotes();
    view->setSelectedNotationItems();
    view->setSelectedDirections();
    QCOMPARE(view->selectedNotes.size(), 1);

    view->scene->clearSelection();
    // Recording an empty selection has to overwrite the earlier lists; otherwise the old choice
    // would come back after the next regeneration.
    view->setSelectedMeasures();
    view->setSelectedNotes();
    view->setSelectedNotationItems();
    view->setSelectedDirections();
    QVERIFY(view->selectedMeasures.isEmpty());
    QVERIFY(view->selectedNotes.isEmpty());
    QVERIFY(view->selectedNotations.isEmpty());
    QVERIFY(view->selectedDirections.isEmpty());

    view->generateScore();
    view->reselectMeasures();
    view->reselectNoteItems();
    view->reselectNotationItems();
    view->reselectDirectionItems();
    QVERIFY(view->scene->selectedItems().isEmpty());
}

void TestSelection::measuresKeepOnlyFrames_data()
{
    addDirections();
}

void TestSelection::measuresKeepOnlyFrames()
{
    QFETCH(bool, horizontal);
    edit::View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<QGraphicsItem *> frames = view.itemsOfKind(ItemMeasure);
    QVERIFY(frames.size() >= 4);
    // The frames are given in descending order with a note between them, so the expected 1, 3
    // shows both that the record is sorted and that other kinds are left out.
    QVERIFY(view.select({frames[3], view.first(ItemNote), frames[1]}));
    // Comparing item pointers works here because the score is not regenerated before the second
    // look.
    const QList<QGraphicsItem *> before = selectedItemsInOrder(*view->scene);

    view->setSelectedMeasures();

    QCOMPARE(view->selectedMeasures, (QList<int>{1, 3}));
    QCOMPARE(selectedFrames(*view), (QList<int>{1, 3}));
    // Recording leaves the selection alone.
    QCOMPARE(selectedItemsInOrder(*view->scene), before);
}

void TestSelection::measuresReselectedOnNewFrames_data()
{
    addDirections();
}

void TestSelection::measuresReselectedOnNewFrames()
{
    QFETCH(bool, horizontal);
    edit::View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<QGraphicsItem *> frames = view.itemsOfKind(ItemMeasure);
    QVERIFY(view.select({frames[3], frames[0]}));
    view->setSelectedMeasures();

    // The pointers in frames belong to the items from before this call and are not used after it;
    // the new frames are reached through measuresGen.
    view->generateScore();
    QVERIFY(view->scene->selectedItems().isEmpty());
    // Reselecting adds to what is selected.
    QGraphicsItem *note = view.first(ItemNote);
    note->setSelected(true);
    view->reselectMeasures();

    QCOMPARE(selectedFrames(*view), (QList<int>{0, 3}));
    QVERIFY(note->isSelected());
    // Two frames and the note.
    QCOMPARE(view->scene->selectedItems().size(), 3);
    for (const int index : {0, 3})
        QVERIFY(view->measuresGen[index]->measureItem->isSelected());
}

void TestSelection::symbolsReselected_data()
{
    addKinds();
}

void TestSelection::symbolsReselected()
{
    QFETCH(bool, horizontal);
    QFETCH(int, kind);
    const SymbolRecords &records = recordsOf(kind);
    edit::View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<QGraphicsItem *> items = view.itemsOfKind(kind);
    // With two or more items, first and last differ, so the order check below has something to
    // tell apart.
    QVERIFY(items.size() >= 2);
    // A symbol of another kind goes into the selection with a measure frame, to show that the
    // recorder picks out its own kind only.
    const int other = kind == ItemNote ? ItemLyric : ItemNote;
    QVERIFY(view.select({items.last(), view.first(other), items.first(), view.first(ItemMeasure)}));

    ((*view).*records.record)();
    // This is a copy, so the last comparison can show that reselecting leaves the score's list
    // unchanged.
    const QList<SymbolRef> recorded = (*view).*records.list;
    // In the order of the symbols, whatever order they were selected in.
    QCOMPARE(describe(recorded), describe({symbolRefOf(items.first()), symbolRefOf(items.last())}));

    view->generateScore();
    ((*view).*records.reselect)();

    // Four items were selected, but only the two of this kind were recorded, so the other symbol
    // and the frame do not come back.
    QCOMPARE(view->scene->selectedItems().size(), 2);
    // Both sides are sorted because the scene gives its selected items in no fixed order.
    QCOMPARE(sorted(describe(selectedOfKind(*view, kind))), sorted(describe(recorded)));
    QCOMPARE(describe((*view).*records.list), describe(recorded));
}

void TestSelection::secondRecordReplacesFirst_data()
{
    addKinds();
}

void TestSelection::secondRecordReplacesFirst()
{
    QFETCH(bool, horizontal);
    QFETCH(int, kind);
    const SymbolRecords &records = recordsOf(kind);
    edit::View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    const QList<QGraphicsItem *> items = view.itemsOfKind(kind);
    QVERIFY(view.select({items.first()}));
    ((*view).*records.record)();
    // The expected result needs select to drop the earlier selection as well as the recorder to
    // replace its list.
    QVERIFY(view.select({items.last()}));
    ((*view).*records.record)();

    QCOMPARE(describe((*view).*records.list), describe({symbolRefOf(items.last())}));

    // Measures follow the same rule: after 0, 2 and then 1, the list holds 1 alone, not 0, 1, 2.
    const QList<QGraphicsItem *> frames = view.itemsOfKind(ItemMeasure);
    QVERIFY(view.select({frames[0], frames[2]}));
    view->setSelectedMeasures();
    QVERIFY(view.select({frames[1]}));
    view->setSelectedMeasures();
    QCOMPARE(view->selectedMeasures, QList<int>{1});
}

void TestSelection::unresolvedRecordsPassedOver_data()
{
    addKinds();
}

void TestSelection::unresolvedRecordsPassedOver()
{
    QFETCH(bool, horizontal);
    QFETCH(int, kind);
    const SymbolRecords &records = recordsOf(kind);
    edit::View view(QStringLiteral("edit-symbols.xml"), horizontal);
    QVERIFY(view.exposed);
    QGraphicsItem *item = view.first(kind);
    QVERIFY(view.select({item, view.first(ItemMeasure)}));
    ((*view).*records.record)();
    view->setSelectedMeasures();
    const SymbolRef kept = ((*view).*records.list).first();

    // Records that lead to no model object: past the measures, the parts, the voice slots,
    // and past the lists that the kind indexes.
    QList<int SymbolRef::*> fields{&SymbolRef::measure, &SymbolRef::part, &SymbolRef::voice};
    // A negative note or index is taken as unused by this kind, so only fields that hold a real
    // index are put out of range.
    if (kept.note >= 0)
        fields.append(&SymbolRef::note);
    if (kept.index >= 0)
        fields.append(&SymbolRef::index);
    // A reference, so the records added below go straight into the score's own list.
    QList<SymbolRef> &list = (*view).*records.list;
    for (int SymbolRef::*field : fields) {
        // Each bad record differs from the good one in a single field, so every lookup step is
        // tried while the others still resolve.
        SymbolRef gone = kept;
        gone.*field = 99;
        // Bad records go in front of the good one; a reselect that stopped at the first failure
        // would never reach it.
        list.prepend(gone);
    }
    // The list becomes 99, 0, -1, which places the valid index between one too large and one
    // negative.
    view->selectedMeasures.prepend(99);
    view->selectedMeasures.append(-1);

    view->generateScore();
    ((*view).*records.reselect)();
    view->reselectMeasures();

    QCOMPARE(describe(selectedOfKind(*view, kind)), describe({kept}));
    QCOMPARE(selectedFrames(*view), QList<int>{0});
    // The kept symbol and frame 0, with nothing added by the bad records.
    QCOMPARE(view->scene->selectedItems().size(), 2);
}

void TestSelection::measureFramePaint()
{
    MeasureItem frame(nullptr, 40, 30);
    QCOMPARE(frame.boundingRect(), QRectF(0, 0, 40, 30));

    const QImage unselected = paintItem(frame, false);
    QVERIFY(!unselected.isNull());
    for (int y = 0; y < unselected.height(); ++y) {
        for (int x = 0; x < unselected.width(); ++x)
            QCOMPARE(unselected.pixelColor(x, y).alpha(), 0);
    }

    const QImage selected = paintItem(frame, true);
    QVERIFY(!selected.isNull());
    QCOMPARE(centre(selected), QColor(250, 250, 200));
    // The thin outline is black.
    const QColor edge = selected.pixelColor(0, 15);
    QVERIFY2(edge.red() < 128 && edge.green() < 128 && edge.blue() < 128, qPrintable(edge.name()));
}

void TestSelection::breakMarkerPaint_data()
{
    QTest::addColumn<int>("breakMark");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("line") << int(BreakLine) << false << QColor(100, 240, 240);
    // Each nonfit row expects the colour of its plain counterpart.
    QTest::newRow("line nonfit") << int(BreakLineNonFit) << false << QColor(100, 240, 240);
    QTest::newRow("page") << int(BreakPage) << false << QColor(240, 0, 100);
    QTest::newRow("page nonfit") << int(BreakPageNonFit) << false << QColor(240, 0, 100);
    QTest::newRow("white page") << int(BreakWhitePage) << false << QColor(100, 100, 100);
    QTest::newRow("white page nonfit") << int(BreakWhitePageNonFit) << false << QColor(100, 100, 100);
    QTest::newRow("none") << int(BreakNone) << false << QColor(240, 240, 240);
    // Selection overrides the colour of the kind, so both selected rows expect the same one, which
    // is also the fill of a selected measure frame.
    QTest::newRow("line selected") << int(BreakLine) << true << QColor(250, 250, 200);
    QTest::newRow("page selected") << int(BreakPage) << true << QColor(250, 250, 200);
}

void TestSelection::breakMarkerPaint()
{
    QFETCH(int, breakMark);
    QFETCH(bool, selected);
    QFETCH(QColor, colour);
    // The marker is built from the result of kindOf, not from the break mark itself, so the rows
    // test that mapping together with the painting.
    BreakItem marker(BreakKind(BreakItem::kindOf(BreakKind(breakMark))), 0, 0, 20, 20);
    const QImage image = paintItem(marker, selected);
    QVERIFY(!image.isNull());
    QCOMPARE(centre(image), colour);
    // Outlined with the painter's pen.
    QCOMPARE(image.pixelColor(0, 10), QColor(Qt::blue));
}

void TestSelection::nonfitPageBreakMarker_data()
{
    addDirections();
}

// Measure 3 of the fixture holds a nonfit page break: its marker shows a page break.
void TestSelection::nonfitPageBreakMarker()
{
    QFETCH(bool, horizontal);
    edit::View view(QStringLiteral("edit-symbols.xml"), horizontal);
    // The index is zero-based, so measure 3 is entry 2, and the marker is looked up below by that
    // same number.
    QCOMPARE(int(view->measures[2]->userBreakType), int(BreakPageNonFit));
    QGraphicsItem *found = nullptr;
    // The scene holds items of many types, so the cast picks out break markers before the measure
    // tag is compared.
    for (QGraphicsItem *item : view->scene->items()) {
        if (dynamic_cast<BreakItem *>(item) && itemTag(item, KeyMeasure).toInt() == 2)
            found = item;
    }
    QVERIFY(found);
    // The dynamic_cast in the loop has already established the type.
    auto *marker = static_cast<BreakItem *>(found);
    QCOMPARE(marker->kind, 2);
    // The measure keeps its nonfit break type, while the marker's tag and colour are those of a
    // page break.
    QCOMPARE(itemTag(found, KeyItemType).toInt(), int(ItemPageBreak));
    QCOMPARE(centre(paintItem(*marker, false)), QColor(240, 0, 100));
}

// The test class is declared in this source file, so the moc output has to be included here for
// its Q_OBJECT code to be built.
QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
