#include "scene/wavyline.h"

#include "layout/aligner.h"
#include "model/measure.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/mypath.h"
#include "scene/scene.h"
#include "scene/watcheritem.h"
#include "score.h"

#include <QCursor>

// The values the pieces of one line share, from its start.
struct WaveLine::Walk
{
    Flow flow;
    double k;
    double unit;
    int startIndex;
    int partIndex;
    int voice;
    // The note whose first item the line starts over: the chord's top note above the notes in
    // horizontal writing, the start note itself beside them in vertical writing.
    const Note *reference;
    bool visible;
    double startLoc;
};

WaveLine::WaveLine(Score *owner, Part *ofPart, QObject *parent)
    : QObject(parent), score(owner), part(ofPart)
{
}

void WaveLine::reset()
{
    startMeasure = nullptr;
    startNote = nullptr;
    startNotation = nullptr;
    stageLoc = 0.0;
}

void WaveLine::waveLineBegin(Measure *measure, Note *note, Notation *notation, double beginLoc)
{
    startMeasure = measure;
    startNote = note;
    startNotation = notation;
    stageLoc = beginLoc;
}

bool WaveLine::waveLineStop(Measure *measure, Note *note)
{
    const int startIndex = measureIndex(score->measures, startMeasure);
    const int stopIndex = measureIndex(score->measures, measure);
    const int partIndex = int(score->parts.indexOf(part));
    const int voiceIndex = startNote ? startNote->voice - 1 : -1;
    const Voice *voice = startMeasure ? startMeasure->voice(partIndex, voiceIndex) : nullptr;
    // No start of this build, a start or stop measure gone from the list, or a stop before the
    // start: nothing to draw. The stop closes the line either way.
    if (voice && note && startNotation && startIndex >= 0 && stopIndex >= startIndex) {
        const Flow flow = score->page->flow();
        const bool above = flow.horizontal();
        Walk walk {flow,
                   score->page->pixelPerMillimeter,
                   part->noteFontSize,
                   startIndex,
                   partIndex,
                   voiceIndex,
                   above ? voice->topChordNote(startNote) : startNote,
                   shownAsSet(!startNote->inLongRepeat && !note->inLongRepeat),
                   0.0};
        walk.startLoc = startNotation->edited
            ? flow.along(startMeasure->getItemFinalPosFrame(partIndex, voiceIndex, startNote->topNoteItem))
                + startNotation->offsetRatioX * walk.unit
            : startMeasure->getFinalLocation(partIndex, voiceIndex, walk.reference->topNoteItem);
        drawPieces(walk, stopIndex, measure, note);
    }
    reset();
    return true;
}

void WaveLine::drawPieces(Walk &walk, int stopIndex, Measure *stopMeasure, Note *stopNote)
{
    const Flow &flow = walk.flow;
    const double f = walk.unit;
    const bool edited = startNotation->edited;
    // Without a move of its own the line stands above the notes (horizontal writing) or to
    // their right (vertical writing).
    const double clearance = flow.horizontal() ? -0.8 : 1.8;
    int pieces = 0;
    for (int m = walk.startIndex; m <= stopIndex; ++m) {
        Measure *measure = score->measures[m];
        double end = 0.0;
        if (m == stopIndex) {
            const int v = stopNote->voice - 1;
            const int main = stopNote->mainNoteItem;
            const double location = edited
                ? flow.along(stopMeasure->getItemFinalPosFrame(walk.partIndex, v, main))
                    + startNotation->offsetRatioX * f
                : stopMeasure->getFinalLocation(walk.partIndex, v, main);
            end = location + flow.along(stopMeasure->getItemSize(walk.partIndex, v, main));
        } else if (measure->lineBreak) {
            end = flow.end(measure->measureRect);
        } else {
            continue;
        }
        ++pieces;
        double length = end - walk.startLoc;
        if (m == stopIndex)
            length *= startNotation->scale;
        auto *piece = new MyPath;
        piece->draw(PathFilledWave, length * walk.k, true, f * walk.k);
        piece->setOpacity(startNotation->visible ? 1.0 : 0.5);
        // The wave is drawn along x; down the page it is turned.
        if (!flow.horizontal())
            piece->setRotation(90);
        piece->setVisible(walk.visible);
        score->scene->addItemOnLineOf(piece, *measure);
        if (pieces == 1)
            makeSelectable(piece, walk);
        double across = 0.0;
        if (edited) {
            across = measure->partCenter(walk.partIndex) + stageLoc + startNotation->offsetRatioY * f;
        } else {
            across = flow.across(startMeasure->getItemFinalPosFrame(walk.partIndex, walk.voice,
                                                                     walk.reference->topNoteItem));
            if (pieces > 1)
                across += measure->partCenter(walk.partIndex) - startMeasure->partCenter(walk.partIndex);
            across += (startNotation->offsetRatioY + clearance) * f;
        }
        piece->setPos(flow.point(walk.startLoc * walk.k, across * walk.k));
        // The next system's piece begins where its notes begin.
        if (measure->lineBreak && m + 1 < score->measures.size()) {
            const Measure *next = score->measures[m + 1];
            walk.startLoc = flow.start(next->measureRect) + (next->aligner ? next->aligner->getStartPad() : 0.0);
        }
    }
}

bool WaveLine::shownAsSet(bool byRepeat) const
{
    const ItemVisibility set = startNotation->visibility;
    startNotation->visible = set == VisibilityDefault ? byRepeat : set == VisibilityVisible;
    if (set != VisibilityInvisible)
        return startNotation->visible;
    // A line the user hid stays on screen, dimmed, so that it can be picked and shown again;
    // exported pages leave it out.
    if (!score->cleanOutput)
        return true;
    ++score->scene->screenOnly;
    return false;
}

void WaveLine::makeSelectable(MyPath *piece, const Walk &walk)
{
    startNotation->item = piece;
    piece->setAcceptHoverEvents(true);
    piece->setCursor(Qt::ArrowCursor);
    const Voice *voice = startMeasure->voice(walk.partIndex, walk.voice);
    Score::setItemDataNotation(piece, walk.startIndex, walk.partIndex, walk.voice,
                               int(voice->notes.indexOf(startNote)),
                               int(startNote->notations.indexOf(startNotation)));
    // The piece is in the scene already, as the watcher needs.
    Scene::watch(piece);
    piece->setFlag(QGraphicsItem::ItemIsSelectable);
    piece->setFlag(QGraphicsItem::ItemIsMovable);
    piece->setZValue(ZSymbol);
}
