#include "layout/dynamicstext.h"

#include "layout/flow.h"
#include "layout/markrules.h"
#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "score.h"

#include <QSvgRenderer>

#include <algorithm>

namespace DynamicsText {

bool hasGlyph(const QString &text)
{
    static const QStringList glyphs = {
        QStringLiteral("ppp"), QStringLiteral("pp"),   QStringLiteral("p"),    QStringLiteral("mp"),
        QStringLiteral("mf"),  QStringLiteral("f"),    QStringLiteral("ff"),   QStringLiteral("fff"),
        QStringLiteral("fp"),  QStringLiteral("sf"),   QStringLiteral("sfz"),  QStringLiteral("sff"),
        QStringLiteral("sffz"), QStringLiteral("sfp"), QStringLiteral("sfpp"), QStringLiteral("rfz"),
        QStringLiteral("rf"),  QStringLiteral("fz"),
    };
    return glyphs.contains(text);
}

QFont font(const Score &score, const Part &part)
{
    const Page &page = *score.page;
    // The letters stand as tall as the glyph of an f, which reaches from the dynamics' highest
    // ascender to their lowest descender; without the glyphs, as tall as the part's note-font
    // size.
    const double glyphHeight = score.commonRenderer
        ? score.commonRenderer->boundsOnElement(QStringLiteral("f")).height() * page.glyphScale
        : page.pixelPerMillimeter;
    const double pixels =
        glyphHeight * part.noteFontSize * MarkRules::dynamicsSize(*score.style, part.notationstyle);
    QFont face = score.style->textFont;
    face.setItalic(true);
    face.setBold(true);
    face.setPixelSize(std::max(1, qRound(pixels)));
    return face;
}

bool turned(const Score &score)
{
    return !score.page->flow().horizontal();
}

QSizeF plainSize(const Score &score, const Part &part, const QString &text)
{
    const QFont face = font(score, part);
    // A text of the file's own may break into lines, each a line's depth below the one before.
    const QStringList lines = text.split(QLatin1Char('\n'));
    double longest = 0.0;
    for (const QString &line : lines)
        longest = std::max(longest, MarkRules::textLineLength(face, line));
    const QSizeF drawn(longest, lines.size() * MarkRules::textLineDepth(face));
    return turned(score) ? drawn.transposed() : drawn;
}

} // namespace DynamicsText
