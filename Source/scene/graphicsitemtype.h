#ifndef GRAPHICSITEMTYPE_H
#define GRAPHICSITEMTYPE_H

#include "model/scoretypes.h"

#include <QMetaType>

// The kind of a selectable scene item travels through queued editing slots.
Q_DECLARE_METATYPE(GraphicsItemType)

#endif
