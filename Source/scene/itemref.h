#ifndef ITEMREF_H
#define ITEMREF_H

#include "score.h"

#include <QList>

class QGraphicsItem;
class QGraphicsScene;

// The symbol a tagged scene item shows, by the indices its item data carries: its kind, and
// the measure, part, voice, note and list index that its kind uses (-1 for the others). A
// measure frame names its entry of the generated measure list; every other item names
// measures of the full list. An item without a kind gives a reference of kind -1.
SymbolRef symbolRefOf(const QGraphicsItem *item);

// The scene's selected items in the order of the symbols they show (by kind, then measure, part,
// voice, note and list index), and of their places where two show the same symbol. The scene
// keeps its selection in a hash, whose order changes from run to run and can change between two
// calls: the item that comes first decides a menu or an alignment, and must not depend on it.
QList<QGraphicsItem *> selectedItemsInOrder(const QGraphicsScene &scene);

// The references of the scene's selected items, in that order; with a kind, of the items of
// that kind only.
QList<SymbolRef> selectedSymbolRefs(const QGraphicsScene &scene);
QList<SymbolRef> selectedSymbolRefs(const QGraphicsScene &scene, GraphicsItemType kind);

#endif
