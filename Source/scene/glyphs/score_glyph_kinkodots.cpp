#include "score.h"

#include "layout/kinkotimedots.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/voice.h"
#include "scene/glyphitem.h"
#include "scene/scene.h"

#include <algorithm>

QList<KinkoDotGlyph> Score::placedKinkoDots(const Measure *measure, int part, int voice) const
{
    const Flow flow = page->flow();
    const double centre = measure->partCenter(part);
    QList<KinkoDotGlyph> glyphs = kinkoDotGlyphs(*this, *measure, part, voice, [&](int item) {
        return measure->alignItemExists(part, voice, item)
            ? std::optional(std::pair(flow.along(measure->getItemFinalPosFrame(part, voice, item)),
                                      flow.along(measure->getItemSize(part, voice, item))))
            : std::nullopt;
    });
    for (KinkoDotGlyph &glyph : glyphs)
        glyph.across += centre;
    return glyphs;
}

void Score::generateKinkoTradDots(Measure *measure, int part, int voice)
{
    const Voice *slot = measure->voice(part, voice);
    if (!drawsKinkoTimeDots(*this, *measure, part, voice))
        return;
    const int index = measureIndex(measures, measure);
    for (const KinkoTimeDots &mark : kinkoTimeDots(slot->notes, measure->partDivisions(part))) {
        if (mark.white + mark.black > KinkoMostDots)
            appendLog(QStringLiteral("Time dots cut to %1 (Measure: %2)\n").arg(KinkoMostDots).arg(index));
    }
    const Part *partObj = parts[part];
    const double scale = partObj->noteFontSize * page->glyphScale;
    for (const KinkoDotGlyph &dot : placedKinkoDots(measure, part, voice)) {
        FontGlyphItem *glyph = makeFontGlyph(partObj, commonRenderer, false, dot.name);
        glyph->setTransform(QTransform::fromScale(scale, scale));
        glyph->setPos(page->flow().point(dot.along, dot.across) * page->pixelPerMillimeter);
        // Drawn for their note: what keeps clear of its glyphs keeps clear of them.
        const auto note = std::find(slot->notes.cbegin(), slot->notes.cend(), dot.note);
        setItemDataNote(glyph, index, part, voice, int(note - slot->notes.cbegin()));
        scene->addItem(glyph);
    }
}
