#ifndef ITEMREF_H
#define ITEMREF_H

#include "score.h"

class QGraphicsItem;

// The symbol a tagged scene item shows, by the indices its item data carries: its kind, and
// the measure, part, voice, note and list index that its kind uses (-1 for the others). A
// measure frame names its entry of the generated measure list; every other item names
// measures of the full list. An item without a kind gives a reference of kind -1.
SymbolRef symbolRefOf(const QGraphicsItem *item);

#endif
