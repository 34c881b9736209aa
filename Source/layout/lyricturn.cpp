#include "layout/lyricturn.h"

#include "layout/flow.h"
#include "model/lyrics.h"

#include <algorithm>

bool latinText(const QString &text)
{
    // East Asian characters start at the CJK radicals; the marks of the staff-note lyric font
    // lie between the two and count as neither.
    const auto eastAsian = [](QChar c) { return c.unicode() >= 0x2E80; };
    const auto asciiLetter = [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); };
    return std::any_of(text.cbegin(), text.cend(), asciiLetter)
        && std::none_of(text.cbegin(), text.cend(), eastAsian);
}

bool lyricsTurned(const QList<Lyrics *> &lyrics, const Flow &flow, bool rotate)
{
    if (flow.horizontal())
        return false;
    return rotate || std::any_of(lyrics.cbegin(), lyrics.cend(), [](const Lyrics *lyric) {
               return !lyric->deleted && latinText(lyric->text);
           });
}

double syllableScale(double scale)
{
    return std::clamp(scale, 0.05, 1.0);
}
