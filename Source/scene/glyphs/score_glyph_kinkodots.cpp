/*
 * Draws the time dots of one voice in Kinko notation. The dots are worked out twice: once per note
 * to log those with too many, then as placed glyphs, which are scaled, tied to their note and
 * added to the scene.
 */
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

void Score::generateKinkoTradDots(Measure *measure, int part, int voice)
{
    const Voice *slot = measure->voice(part, voice);
    // The voice and the part are used without further checks below, so this test has to come
    // first.
    if (!drawsKinkoTimeDots(*this, *measure, part, voice))
        return;
    const int index = measureIndex(measures, measure);
    for (const KinkoTimeDots &mark : kinkoTimeDots(slot->notes, measure->partDivisions(part))) {
        // White and black dots count together towards the limit. Going over it only writes a log
        // line; drawing carries on.
        if (mark.white + mark.black > KinkoMostDots)
            appendLog(QStringLiteral("Time dots cut to %1 (Measure: %2)\n").arg(KinkoMostDots).arg(index));
    }
    const Part *partObj = parts[part];
    const double scale = partObj->noteFontSize * page->glyphScale;
    for (const KinkoDotGlyph &dot : placedKinkoDots(*this, *measure, part, voice)) {
        FontGlyphItem *glyph = makeFontGlyph(partObj, commonRenderer, false, dot.name);
        glyph->setTransform(QTransform::fromScale(scale, scale));
        glyph->setPos(page->flow().point(dot.along, dot.across) * page->pixelPerMillimeter);
        // Drawn for their note: what keeps clear of its glyphs keeps clear of them.
        const auto note = std::find(slot->notes.cbegin(), slot->notes.cend(), dot.note);
        // The distance from the list's start is the note's index, so the fourth note gives 3.
        // dot.note has to be an entry of this same voice's list.
        setItemDataNote(glyph, index, part, voice, int(note - slot->notes.cbegin()));
        scene->addItem(glyph);
    }
}
