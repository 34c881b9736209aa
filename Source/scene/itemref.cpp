/*
 * Turns the tags of scene items into symbol references and gives the selection a repeatable order.
 * The kind is read first and decides which other tags are looked up; the fields a kind does not
 * use keep the reference's defaults. The same reference, followed by the scene position and the z
 * value, forms the sort key, so the lists of items and of references come out in the same order.
 */
#include "scene/itemref.h"

#include "scene/itemtags.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A tag the item does not carry is an invalid variant and reads as 0 here, not as the -1 of a
// field that its kind does not use.
int key(const QGraphicsItem *item, ItemDataKey which)
{
    return itemTag(item, which).toInt();
}

// The data key of the list index each kind carries; -1 for kinds without one.
int indexKey(int kind)
{
    switch (kind) {
    case ItemNotation:
        return KeyNotation;
    case ItemDirective:
        return KeyDirective;
    case ItemDirection:
        return KeyDirection;
    case ItemCredit:
        return KeyCredit;
    case ItemLyric:
        return KeyLyric;
    case ItemFingering:
        return KeyFingering;
    default:
        return -1;
    }
}

bool namesNote(int kind)
{
    switch (kind) {
    case ItemNotation:
    case ItemDirective:
    case ItemOctaveInstruction:
    case ItemNote:
    case ItemLyric:
    case ItemFingering:
    case ItemHarmonic:
    case ItemUpBow:
    case ItemStopped:
        return true;
    default:
        return false;
    }
}

// Where an item stands in the selection's order: its symbol, then its place.
using OrderKey = std::tuple<int, int, int, int, int, int, qreal, qreal, qreal>;

OrderKey orderKey(const QGraphicsItem *item)
{
    // Tuples compare from left to right: a note in measure 2 at x 300 comes before a note in
    // measure 3 at x 10, since position counts only when all six symbol fields agree.
    const SymbolRef ref = symbolRefOf(item);
    const QPointF at = item->scenePos();
    return {ref.type, ref.measure, ref.part, ref.voice, ref.note, ref.index, at.x(), at.y(), item->zValue()};
}

} // namespace

SymbolRef symbolRefOf(const QGraphicsItem *item)
{
    SymbolRef ref;
    const QVariant kind = item ? itemTag(item, KeyItemType) : QVariant();
    if (!kind.isValid())
        return ref;
    ref.type = kind.toInt();
    if (ref.type != ItemCredit)
        ref.measure = key(item, KeyMeasure);
    // A direction is tied to a part and a voice but to no note, so its note stays unset.
    if (namesNote(ref.type) || ref.type == ItemDirection) {
        ref.part = key(item, KeyPart);
        ref.voice = key(item, KeyVoice);
    }
    if (namesNote(ref.type))
        ref.note = key(item, KeyNote);
    if (const int which = indexKey(ref.type); which >= 0)
        ref.index = key(item, ItemDataKey(which));
    return ref;
}

QList<QGraphicsItem *> selectedItemsInOrder(const QGraphicsScene &scene)
{
    const QList<QGraphicsItem *> selected = scene.selectedItems();
    std::vector<std::pair<OrderKey, QGraphicsItem *>> keyed;
    keyed.reserve(selected.size());
    for (QGraphicsItem *item : selected)
        keyed.emplace_back(orderKey(item), item);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QGraphicsItem *> items;
    items.reserve(selected.size());
    for (const auto &entry : keyed)
        items.append(entry.second);
    return items;
}

QList<SymbolRef> selectedSymbolRefs(const QGraphicsScene &scene)
{
    QList<SymbolRef> refs;
    const QList<QGraphicsItem *> items = selectedItemsInOrder(scene);
    for (const QGraphicsItem *item : items)
        refs.append(symbolRefOf(item));
    return refs;
}

QList<SymbolRef> selectedSymbolRefs(const QGraphicsScene &scene, GraphicsItemType kind)
{
    QList<SymbolRef> refs = selectedSymbolRefs(scene);
    // remove_if moves the kept references forward without changing their order, so the filtered
    // list stays sorted.
    refs.erase(std::remove_if(refs.begin(), refs.end(), [kind](const SymbolRef &ref) { return ref.type != kind; }),
               refs.end());
    return refs;
}
