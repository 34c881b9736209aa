/*
 * Maps a part's glyph tables to along and across.
 */
#include "layout/flow.h"

#include "model/part.h"

GlyphTables Flow::glyphTables(const Part &part) const
{
    if (horizontalQ)
        return {part.noteFontHorFrameSize, part.noteFontHorOffsetX, part.noteFontHorOffsetY};
    // Time runs along y, so Y comes first.
    return {part.noteFontVerFrameSize, part.noteFontVerOffsetY, part.noteFontVerOffsetX};
}
