#include "score.h"

#include "layout/layouter.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/scene.h"

#include <QSvgRenderer>

#include <algorithm>

namespace {

// Where across the note column the dots of one side lie: the voice's block edge and a small
// offset in units of the note-font size.
double dotAcross(const Score &score, Measure *measure, int part, int voice, qreal x, bool right)
{
    const bool horizontal = score.page->flow().horizontal();
    // In horizontal writing the right-hand side of the column lies above the notes.
    const bool side = horizontal ? !right : right;
    const double b = measure->layouter->voiceBeamLocation(part, voice, side);
    // Those on the near side stand in by their depth, so that both sides keep the same gap.
    const double c = side ? KinkoDotGap : -(KinkoDotGap + KinkoDotDepth);
    return x + b + c * score.parts[part]->noteFontSize;
}

void addDotGlyph(Score &score, int part, const QString &name, double along, double across)
{
    const Part *partObj = score.parts[part];
    const Flow flow = score.page->flow();
    FontGlyphItem *glyph = makeFontGlyph(partObj, score.commonRenderer, false, name);
    const double scale = partObj->noteFontSize * score.page->glyphScale;
    glyph->setTransform(QTransform::fromScale(scale, scale));
    glyph->setPos(flow.point(along, across) * score.page->pixelPerMillimeter);
    score.scene->addItem(glyph);
}

// No note draws more dots than this, whatever its duration says.
constexpr int MaxDots = 128;

// The sum of the durations of the tuplet that starts at note `n`, through its stop note.
qint64 tupletDuration(const QList<Note *> &notes, int n)
{
    qint64 sum = 0;
    for (int i = n; i < notes.size(); ++i) {
        sum += notes[i]->duration;
        if (notes[i]->tuplet[0] == 2)
            break;
    }
    return sum;
}

} // namespace

bool Score::generateKinkoTradDots(Measure *measure, int part, int voice)
{
    const MePart *contents = measure->meParts.value(part);
    const Voice *slot = measure->voice(part, voice);
    if (measure->multiMeasureRestsJS >= 2 || !contents || contents->restOnlyLine || !slot)
        return true;
    // A part without divisions has no eighth-note clock to count; each part counts in its own.
    const int eighth = measure->partDivisions(part);
    if (eighth <= 0)
        return true;
    const qreal x = measure->partCenter(part);
    // Counted in 64 bits: durations read from a file may be far beyond a measure.
    qint64 clock = 0;
    qint64 time = 0;
    Note *prev = nullptr;
    const QList<Note *> &notes = slot->notes;
    const auto drawDots = [&](Note *note, bool right, qint64 white, qint64 black) {
        if (white + black > MaxDots) {
            appendLog(QStringLiteral("Time dots cut to %1 (Measure: %2)\n")
                          .arg(MaxDots)
                          .arg(measureIndex(measures, measure)));
            white = std::min<qint64>(white, MaxDots);
            black = std::min<qint64>(black, MaxDots - white);
        }
        drawKinkoTradDots(measure, part, voice, note, x, right, int(white), int(black));
    };
    for (int i = 0; i < notes.size(); ++i) {
        Note *note = notes[i];
        if (note->chord)
            continue;
        qint64 d = note->duration;
        if (note->tremoloType == 1)
            d *= 2;
        else if (note->tremoloType == 2)
            d = 0;
        if (!note->grace && note->tremoloType != 2) {
            if (clock * eighth < time && prev) {
                const int next = int(notes.indexOf(prev)) + 1;
                drawKinkoTradTriCircle(measure, part, voice, prev, notes.value(next, note), x,
                                       clock % 2 == 0);
                ++clock;
            }
            if (time % eighth == 0) {
                const bool right = clock % 2 == 0;
                qint64 n = 2 * d / eighth;
                if (note->tuplet[0] == 1) {
                    n = 2 * tupletDuration(notes, i) / eighth;
                    drawDots(note, right, n / 2, n % 2);
                    clock += n;
                } else if (n < 1) {
                    drawDots(note, right, 0, 1);
                    clock += 1;
                } else {
                    const int black = int(n % 2);
                    drawDots(note, right, n / 2, black);
                    // An even count started off the beat ends one eighth short of the clock.
                    clock += right || black == 1 ? n : n - 1;
                }
            }
        }
        time += 2 * d;
        if (!note->grace)
            prev = note;
    }
    return true;
}

void Score::drawKinkoTradDots(Measure *measure, int part, int voice, Note *note, qreal x,
                              bool right, int nWhite, int nBlack)
{
    // A note without placed glyphs has nothing to set its dots against.
    if (!note || !measure->alignItemExists(part, voice, note->topNoteItem)
        || !measure->alignItemExists(part, voice, note->mainNoteItem))
        return;
    nWhite = std::clamp(nWhite, 0, MaxDots);
    nBlack = std::clamp(nBlack, 0, MaxDots - nWhite);
    const Flow flow = page->flow();
    const double fs = parts[part]->noteFontSize;
    const double p = flow.along(measure->getItemFinalPosFrame(part, voice, note->topNoteItem));
    const double s = flow.along(measure->getItemSize(part, voice, note->mainNoteItem));
    const double w = note->tremoloType == 1 ? noteThinnerRatioLevel(part, note->normalNote)
                                            : noteThinnerRatioPart(part, note->type);
    const double across = dotAcross(*this, measure, part, voice, x, right);
    for (int k = 0; k < nWhite + nBlack; ++k) {
        const double along = p + 0.5 * s - 0.2 * fs + 0.35 * k * w * fs;
        addDotGlyph(*this, part, k < nWhite ? QStringLiteral("DotWhite") : QStringLiteral("DotBlack"),
                    along, across);
    }
}

void Score::drawKinkoTradTriCircle(Measure *measure, int part, int voice, Note *prev, Note *next,
                                   qreal x, bool right)
{
    if (!prev || !next || !measure->alignItemExists(part, voice, prev->topNoteItem)
        || !measure->alignItemExists(part, voice, next->topNoteItem))
        return;
    const Flow flow = page->flow();
    const double fs = parts[part]->noteFontSize;
    const double p1 = flow.along(measure->getItemFinalPosFrame(part, voice, prev->topNoteItem));
    const double s1 = flow.along(measure->getItemSize(part, voice, prev->topNoteItem));
    const double p2 = flow.along(measure->getItemFinalPosFrame(part, voice, next->topNoteItem));
    const double a = p1 + 0.7 * s1;
    const double along = a + ((p2 - a) - 0.1 * fs) * 0.5;
    addDotGlyph(*this, part, right ? QStringLiteral("DotCircle") : QStringLiteral("DotTri"), along,
                dotAcross(*this, measure, part, voice, x, right));
}
