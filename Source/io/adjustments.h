#ifndef ADJUSTMENTS_H
#define ADJUSTMENTS_H

#include "model/scoretypes.h"

#include <QDomElement>
#include <QFont>
#include <QPointF>

class Direction;
class Notation;
struct OffsetRatio;

// What the user set by hand on one symbol, beside what the symbol says: where it was moved,
// how a slur's two ends were shifted, its own font, its rotation, its scale and whether it
// shows. The score file keeps each in a "vorne-" child of the element the symbol was read
// from (a dynamics mark's own element for a dynamic). Every direction, spanner end and
// notation is read and written through the one pair below, whole: a kind holds what its
// record holds, and none keeps a subset of its own.
struct Adjustments
{
    bool moved = false;
    QPointF offset;
    QPointF slurShift;
    bool ownFont = false;
    QFont font;
    Rotation rotation = RotationDefault;
    double scale = 1.0;
    ItemVisibility visibility = VisibilityDefault;
};

namespace SymbolAdjust {

// The adjustments of a record, and a record given them; each kind takes those it holds.
Adjustments of(const Direction &record);
Adjustments of(const Notation &record);
void apply(Direction &record, const Adjustments &adjustments);
void apply(Notation &record, const Adjustments &adjustments);

// `start` with what the children of `holder` state put over it: an element left out, or a
// word that names nothing, leaves its value as it was. A scale is read from its attribute,
// or from its text where the attribute is empty or left out. A symbol that a file from
// elsewhere hides in MusicXML's own terms reads as hidden by the user.
Adjustments read(const QDomElement &holder, Adjustments start);

// Appends to `holder` the child of every adjustment that differs from its default, in one
// fixed order: offset, slur ends, font, rotation, scale, visibility.
void write(QDomElement &holder, const Adjustments &adjustments);

// Reads the adjustments of `holder` into the record.
template<typename Record>
void readInto(Record &record, const QDomElement &holder)
{
    apply(record, read(holder, of(record)));
}

template<typename Record>
void writeFrom(QDomElement &holder, const Record &record)
{
    write(holder, of(record));
}

// The offset alone, for the symbols that have no other adjustment (lyrics, fingerings,
// technical marks).
void readOffset(OffsetRatio &record, const QDomElement &holder);

} // namespace SymbolAdjust

#endif
