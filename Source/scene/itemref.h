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

// The references of the scene's selected items, in the order the scene gives them; with a
// kind, of the items of that kind only.
QList<SymbolRef> selectedSymbolRefs(const QGraphicsScene &scene);
QList<SymbolRef> selectedSymbolRefs(const QGraphicsScene &scene, GraphicsItemType kind);

#endif
