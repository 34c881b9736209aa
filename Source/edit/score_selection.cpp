#include "score.h"

#include "model/direction.h"
#include "model/measure.h"
#include "model/notation.h"
#include "model/note.h"
#include "scene/itemref.h"
#include "scene/scene.h"

#include <QGraphicsItem>

// Selection records: what is selected, kept by model indices across a regeneration, which
// discards every scene item, and selected again on the items that show the same records.

namespace {

// Adds an item to the selection; an item that the current scene does not show is passed over.
void selectShown(const QGraphicsScene *scene, QGraphicsItem *item)
{
    if (item && item->scene() == scene)
        item->setSelected(true);
}

} // namespace

void Score::setSelectedMeasures()
{
    selectedMeasures.clear();
    for (const SymbolRef &ref : selectedSymbolRefs(*scene, ItemMeasure))
        selectedMeasures.append(ref.measure);
}

void Score::reselectMeasures()
{
    for (const int index : std::as_const(selectedMeasures)) {
        if (const Measure *measure = measuresGen.value(index))
            selectShown(scene, measure->measureItem);
    }
}

void Score::setSelectedNotes()
{
    selectedNotes = selectedSymbolRefs(*scene, ItemNote);
}

void Score::reselectNoteItems()
{
    for (const SymbolRef &ref : std::as_const(selectedNotes)) {
        // A note is shown by the glyph of its top align item.
        const Note *note = noteAt(ref);
        if (note)
            selectShown(scene, measureAt(ref)->getItem(ref.part, ref.voice, note->topNoteItem));
    }
}

void Score::setSelectedNotationItems()
{
    selectedNotations = selectedSymbolRefs(*scene, ItemNotation);
}

void Score::reselectNotationItems()
{
    for (const SymbolRef &ref : std::as_const(selectedNotations)) {
        if (const Notation *notation = notationAt(ref))
            selectShown(scene, notation->item);
    }
}

void Score::setSelectedDirections()
{
    selectedDirections = selectedSymbolRefs(*scene, ItemDirection);
}

void Score::reselectDirectionItems()
{
    for (const SymbolRef &ref : std::as_const(selectedDirections)) {
        if (const Direction *direction = directionAt(ref))
            selectShown(scene, direction->item);
    }
}
