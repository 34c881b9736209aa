#include "scene/itemref.h"

#include "scene/itemtags.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

#include <algorithm>

namespace {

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

QList<SymbolRef> selectedSymbolRefs(const QGraphicsScene &scene)
{
    QList<SymbolRef> refs;
    const QList<QGraphicsItem *> items = scene.selectedItems();
    for (const QGraphicsItem *item : items)
        refs.append(symbolRefOf(item));
    return refs;
}

QList<SymbolRef> selectedSymbolRefs(const QGraphicsScene &scene, GraphicsItemType kind)
{
    QList<SymbolRef> refs = selectedSymbolRefs(scene);
    refs.erase(std::remove_if(refs.begin(), refs.end(), [kind](const SymbolRef &ref) { return ref.type != kind; }),
               refs.end());
    return refs;
}
