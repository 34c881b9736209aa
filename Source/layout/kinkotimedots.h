#ifndef KINKOTIMEDOTS_H
#define KINKOTIMEDOTS_H

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class Measure;
class Note;
class Score;

// No note draws more dots than this, whatever its duration says.
constexpr int KinkoMostDots = 128;

// One mark of a Kinko voice's time count: a run of white and black dots beside a note, or,
// where a note starts off the eighth-note clock, a circle or triangle between the note before
// it (`note`) and the one after (`next`). The clock's parity sets the side of the column it
// stands on.
struct KinkoTimeDots
{
    const Note *note = nullptr;
    const Note *next = nullptr;
    bool right = false;
    qint64 white = 0;
    qint64 black = 0;

    bool betweenNotes() const { return next != nullptr; }
};

// The time marks of a voice's notes, counted in eighths of `eighth` divisions, in their order.
QList<KinkoTimeDots> kinkoTimeDots(const QList<Note *> &notes, int eighth);

// Whether the scene draws time dots beside the notes of voice `v` of part `p` in `measure`.
bool drawsKinkoTimeDots(const Score &score, const Measure &measure, int p, int v);

// One time-dot glyph: its name and where its corner stands (mm), along as the places of the
// note glyphs it was set by run and across from the part's centre. It is as long as it is
// deep, `KinkoDotDepth` note-font sizes.
struct KinkoDotGlyph
{
    // The note it counts: for a circle or triangle, the note before it.
    const Note *note = nullptr;
    QString name;
    double along = 0.0;
    double across = 0.0;
    // The place along it moves with where a line spreads the notes apart: its note's, or for a
    // circle or triangle halfway between the two notes it stands between.
    double movesWith = 0.0;
};

// Where a glyph of the voice starts along and how long it is (mm); none where it is not placed.
using KinkoGlyphPlace = std::function<std::optional<std::pair<double, double>>(int item)>;

// The time-dot glyphs of voice `v` of part `p` in `measure`, set by its notes' glyphs as
// `placeOf` reads them: the scene draws them where the final places say, the row fitting
// forecasts them from the natural ones. None where the scene draws none.
QList<KinkoDotGlyph> kinkoDotGlyphs(const Score &score, const Measure &measure, int p, int v,
                                    const KinkoGlyphPlace &placeOf);

// The same where the scene draws them, by the note glyphs' final places: across from the
// page's edge rather than from the part's centre.
QList<KinkoDotGlyph> placedKinkoDots(const Score &score, const Measure &measure, int p, int v);

#endif
