#ifndef ITEMTAGS_H
#define ITEMTAGS_H

#include "model/scoretypes.h"

#include <QVariant>

#include <initializer_list>
#include <utility>

class QGraphicsItem;

// The tags of a scene item, by ItemDataKey: its kind and the indices that lead back to the
// model. They are kept as one small value under one item data key, since Qt keeps every key
// of every item as a node of one global map.

// Adds the tags to those the item carries; an item carries one list index at most, so a list
// index replaces the one it had.
void setItemTags(QGraphicsItem *item, std::initializer_list<std::pair<ItemDataKey, int>> tags);

// The tag as an int, or an invalid value when the item does not carry it. The keys after the
// list indices are marks: setting one with any value sets it, and it reads as 1.
QVariant itemTag(const QGraphicsItem *item, ItemDataKey key);

// Gives `to` the tags `from` carries, and only those.
void copyItemTags(const QGraphicsItem *from, QGraphicsItem *to);

#endif
