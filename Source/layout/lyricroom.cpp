#include "layout/lyricroom.h"

#include "layout/lyricturn.h"
#include "model/lyrics.h"
#include "model/note.h"
#include "model/part.h"
#include "score.h"

namespace {

// The gap before the next syllable of a line, in line heights: a word's next syllable stands
// further, past the hyphen that joins them and its air.
constexpr double syllableGap = 0.3;
constexpr double hyphenGap = 0.9;

// A lyric's syllabic code as the reader stores it: a word begins or goes on after it.
bool wordGoesOn(const Lyrics &lyric)
{
    return lyric.syllabic == 1 || lyric.syllabic == 2;
}

} // namespace

LyricRoom::LyricRoom(const Part &owner, const Flow &direction, bool rotateLyrics, double ppm)
    : part(owner), flow(direction), rotate(rotateLyrics), pixelsPerMm(ppm), metrics(owner.lyricsFont)
{
}

bool LyricRoom::shown() const
{
    return part.partOutput && part.lyricsOutput;
}

double LyricRoom::of(const Note &note, int line) const
{
    if (note.lyrics.isEmpty() || !shown() || note.grace || note.inLongRepeat)
        return 0.0;
    const std::pair<const Note *, int> key(&note, line);
    const auto found = known.constFind(key);
    if (found != known.cend())
        return *found;
    const double room = measure(note, line);
    known.insert(key, room);
    return room;
}

double LyricRoom::measure(const Note &note, int line) const
{
    const bool turned = lyricsTurned(note.lyrics, flow, rotate);
    double widest = 0.0;
    double gap = syllableGap;
    for (const Lyrics *lyric : note.lyrics) {
        if (lyric->deleted || lyric->edited || lyric->line != line || lyric->text.isEmpty())
            continue;
        // Upright columns give each character a line; text runs its width, turned or not.
        const double extent = flow.horizontal() || turned
            ? metrics.horizontalAdvance(Score::lyricStringIn(flow, part.lyricsFont, lyric->text))
            : metrics.height() * double(lyric->text.size());
        widest = std::max(widest, extent);
        if (wordGoesOn(*lyric))
            gap = hyphenGap;
    }
    if (widest <= 0.0)
        return 0.0;
    return (widest + gap * metrics.height()) / pixelsPerMm;
}
