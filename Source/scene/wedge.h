#ifndef WEDGE_H
#define WEDGE_H

#include "layout/markrules.h"
#include "scene/directionline.h"
#include "scene/spannerstarts.h"

#include <QList>
#include <QObject>
#include <QRectF>

#include <array>

class Direction;
class Measure;
class Part;
class QGraphicsItem;
class QGraphicsItemGroup;
class Score;

// Draws the crescendo and diminuendo wedges of a part. A begin remembers the start in the slot
// of the direction's number; the stop draws the whole wedge, one piece per system crossed, the
// first piece with a handle that stands for the start direction.
class Wedge : public QObject, public DirectionLine, public SpannerStarts<MarkRules::wedgeSlots>
{
    Q_OBJECT
public:

    Wedge(Score *openScore, Part *linePart, QObject *parent = nullptr);

    // Empties every slot: a build never draws from a start of an earlier one.
    void clear();
    void wedgeBegin(Measure *measure, int voice, Direction *direction, double startLocation,
                    bool crescendo);
    // Draws the wedge of the stop's slot up to `stopLocation` (mm along time) in `measure`;
    // false when the slot holds no start of this score.
    bool wedgeStop(Measure *measure, Direction *direction, double stopLocation);
    // The two lines of one piece, `from` to `to` along time (mm), opening from `s0` to `s1`
    // either side of the centre line (mm), stroked for a wedge of size `size` (mm: the note-font
    // size at the wedge's scale).
    void drawWedge(QGraphicsItemGroup *group, double from, double to, double s0, double s1, double size) const;

    // Draws a piece's lines again, `length` mm long, opening from `s0` to `s1`, where it stands.
    void redrawWedge(QGraphicsItemGroup *group, double length, double s0, double s1, double size) const;

    std::array<bool, SlotCount> crescendo {};

    // A hairpin as the file writes it: where its start and its stop live.
    struct Written
    {
        SymbolRef start;
        SymbolRef stop;
    };
    // The hairpins of the part of the dynamic `dynamic` (a direction's place) that run over its
    // measure and are drawn after it, in the order the build draws them: each starts and ends
    // beside the dynamic where it is drawn, so a moved dynamic moves those ends.
    static QList<Written> drawnBeside(const Score &score, const SymbolRef &dynamic);
    // The items of the pieces the stop `stop` drew, in the order it drew them.
    QList<QGraphicsItem *> drawnBy(const Direction *stop) const;
    // Deletes the pieces the stop `stop` drew.
    void dropDrawn(const Direction *stop);

    // A piece drawn: the measures of its line it runs over, its scene outline, where the
    // stop that drew it lives (measure, voice, index in the voice's list; voice MaxVoices where
    // no voice lists it), and the measure its start lives in. Words of the part placed after it
    // keep clear of it, and it of the words and tempo marks placed before it in the measures it
    // runs over; the part's dynamics from its start's measure to its stop's decide where it
    // starts and ends.
    struct DrawnPiece
    {
        QList<int> measures;
        QRectF outline;
        SymbolRef stop;
        const Direction *stopDirection;
        int startMeasure;
        // The piece's item, which the scene owns.
        QGraphicsItem *item;
    };
    QList<DrawnPiece> drawnPieces;
};

#endif
