#ifndef SLURRULES_H
#define SLURRULES_H

#include <QList>
#include <QPointF>

#include <utility>

class Measure;
class Note;

// How the slurs of a part pair their starts with their stops: the build draws each slur from
// the start to the stop these rules pair, and the line's placement keeps the marks beside its
// notes clear of the slur they draw. A start is its own voice's to stop unless another voice
// starts the same number first; a stop its own voice holds no open start for takes the latest
// start of its number another voice of the part leaves open.
namespace SlurRules {

// Where a note stands in its measure's time, a grace note before the note it leads to.
std::pair<int, int> timeOf(const Note &note);

// Whether the slur of slot `index` that `note` of voice `voice` of part `part` starts in
// measure `m` of `measures` is stopped by that same voice before any other voice of the part
// starts that slot again.
bool stopsInVoice(const QList<Measure *> &measures, int m, int part, int voice, const Note &note, int index);

// A slur of slot `slot` that note `start` of voice `startVoice` starts and note `stop` of voice
// `stopVoice` stops, both in one measure.
struct CrossPair
{
    int slot;
    int startVoice;
    qsizetype start;
    int stopVoice;
    qsizetype stop;
};

// How a slur's curve is drawn along the straight line from its start to its end (its chord):
// both control points stand this share of its length in from its ends, as far out towards its
// bow as `controlBow` gives.
constexpr double controlShare = 0.2;

// How far out from its chord (scene units) the control points of a slur `length` long (scene
// units) stand, for a slur that bows `height` once long enough: a short one bows less.
double controlBow(double length, double height);

// Where the curve of a slur stands at `t` (0 at its start, 1 at its end): along, the share of its
// chord's length from its start; out, the share of its control points' bow.
QPointF curveShare(double t);

// The slurs of part `part` that one voice starts and another stops within measure `m` of
// `measures`, as the build pairs them.
QList<CrossPair> crossVoicePairs(const QList<Measure *> &measures, int m, int part);

} // namespace SlurRules

#endif
