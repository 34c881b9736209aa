/*
 * Boils the layout state of a run of measures down to one 64-bit number, so that two layouts can
 * be compared without keeping a copy of the first. The walk goes measure by measure, then part by
 * part and voice by voice, feeding a single running digest whose result depends on the order of
 * the values. Numbers enter by their bits, with no tolerance, so the smallest shift in a place
 * changes the result.
 */
#include "layout/pagelayouthash.h"

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/voice.h"
#include "score.h"

#include <QRectF>

#include <cstring>

namespace {

// Mixes in the values a 64-bit word at a time (FNV-1a over words, with a final shift so that
// the high bits spread down).
class Digest
{
public:
    template<typename T>
    void add(const T &value)
    {
        static_assert(sizeof(T) <= sizeof(quint64), "one word at a time");
        // Zeroed first because a short value fills only some of the bytes: a one-byte bool would
        // leave the other seven undefined, and equal values could then hash differently.
        quint64 word = 0;
        std::memcpy(&word, &value, sizeof(T));
        hash = (hash ^ word) * 1099511628211ULL;
        hash ^= hash >> 29;
    }
    // A rectangle is wider than one word and would fail the template's assertion, so it goes in as
    // four numbers.
    void add(const QRectF &rect)
    {
        add(rect.x());
        add(rect.y());
        add(rect.width());
        add(rect.height());
    }
    quint64 value() const { return hash; }

private:
    quint64 hash = 14695981039346656037ULL;
};

void addAligner(Digest &digest, const Aligner &aligner)
{
    digest.add(aligner.getStartPad());
    digest.add(aligner.getEndPad());
    digest.add(aligner.getMaxWidth());
    digest.add(aligner.getScale());
    for (const TickMark &tick : aligner.tickMarks) {
        digest.add(tick.scaledLoc);
        digest.add(tick.level);
    }
}

void addVoice(Digest &digest, const Voice &voice)
{
    for (const AlignItem *item : voice.alignItems) {
        digest.add(item->location);
        digest.add(item->scaledLoc);
        digest.add(item->itemSizeMain);
        digest.add(item->glyphAlong);
    }
}

} // namespace

quint64 pageLayoutHash(const Score &score, int first, int end)
{
    Digest digest;
    // The range is clipped to the list: first -1 and end 5 over three measures visit 0, 1 and 2.
    for (int j = std::max(0, first); j < end && j < score.measuresGen.size(); ++j) {
        const Measure *measure = score.measuresGen[j];
        // The address itself is mixed in, so digests compare only within one run of the program.
        digest.add(measure);
        digest.add(measure->userScale);
        digest.add(measure->userBreakType);
        digest.add(measure->lineNumber);
        digest.add(measure->lineBreak);
        digest.add(measure->pageBreak);
        digest.add(measure->measureRect);
        digest.add(score.lineSizes.value(measure->lineNumber));
        if (measure->aligner)
            addAligner(digest, *measure->aligner);
        for (int p = 0; p < measure->meParts.size(); ++p) {
            const MePart *mePart = measure->meParts[p];
            if (!mePart)
                continue;
            digest.add(mePart->restOnlyLine);
            digest.add(mePart->partOrigin);
            digest.add(mePart->partWidth);
            // The count goes ahead of the centres, so lists of different lengths differ before
            // their values are read.
            digest.add(int(mePart->staffCentres.size()));
            for (const double centre : mePart->staffCentres)
                digest.add(centre);
            digest.add(mePart->lyricShift);
            digest.add(mePart->barReachFirst);
            digest.add(mePart->barReachLast);
            digest.add(mePart->barsByStaff);
            for (int v = 0; v < MaxVoices; ++v) {
                if (const Voice *slot = measure->voice(p, v))
                    addVoice(digest, *slot);
            }
        }
    }
    return digest.value();
}
