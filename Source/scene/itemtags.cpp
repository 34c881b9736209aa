#include "scene/itemtags.h"

#include <QGraphicsItem>

#include <algorithm>

// The tags an item carries: a bit per ItemDataKey says which. The measure, part, voice and
// note have a place each; the list indices (notation to fingering) share the last one; the
// keys after them are marks without a value.
struct ItemTags
{
    qint32 values[5] = {};
    qint16 kind = 0;
    quint16 carried = 0;
};
Q_DECLARE_METATYPE(ItemTags)

// Kept inside the QVariant itself: no allocation besides Qt's map node.
static_assert(QVariant::Private::CanUseInternalSpace<ItemTags>);

namespace {

constexpr int tagsKey = 0;
constexpr quint16 listIndexBits = quint16((~0u << KeyNotation) & ~(~0u << (KeyFingering + 1)));

bool isMark(ItemDataKey key)
{
    return key > KeyFingering;
}

// The place of a tag other than the kind.
int slot(ItemDataKey key)
{
    return std::min(int(key), int(KeyNotation)) - KeyMeasure;
}

} // namespace

void setItemTags(QGraphicsItem *item, std::initializer_list<std::pair<ItemDataKey, int>> tags)
{
    const QVariant stored = item->data(tagsKey);
    ItemTags all = stored.isValid() ? stored.value<ItemTags>() : ItemTags();
    for (const auto &[key, value] : tags) {
        if (key == KeyItemType)
            all.kind = qint16(value);
        else if (!isMark(key))
            all.values[slot(key)] = value;
        if (key >= KeyNotation && !isMark(key))
            all.carried &= ~listIndexBits;
        all.carried |= quint16(1u << key);
    }
    item->setData(tagsKey, QVariant::fromValue(all));
}

void copyItemTags(const QGraphicsItem *from, QGraphicsItem *to)
{
    to->setData(tagsKey, from->data(tagsKey));
}

QVariant itemTag(const QGraphicsItem *item, ItemDataKey key)
{
    const QVariant stored = item->data(tagsKey);
    if (!stored.isValid())
        return {};
    const ItemTags tags = stored.value<ItemTags>();
    if (!(tags.carried & (1u << key)))
        return {};
    if (isMark(key))
        return 1;
    return key == KeyItemType ? int(tags.kind) : tags.values[slot(key)];
}
