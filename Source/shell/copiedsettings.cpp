/*
 * Fills the settings snapshot with copies that the score's page, style and parts make of their own
 * values.
 */
#include "shell/copiedsettings.h"

#include "model/page.h"
#include "model/part.h"
#include "model/style.h"
#include "score.h"

// Defined here, where Page, Style and Part are complete types, as unique_ptr needs them to be for
// deleting.
CopiedSettings::CopiedSettings() = default;
CopiedSettings::~CopiedSettings() = default;

void CopiedSettings::take(const Score &score)
{
    sourcePath = score.getFilePath().isEmpty() ? score.getXmlFilePath() : score.getFilePath();
    page.reset(score.page->dupPageValues());
    style.reset(score.style->dupStyleValues());
    partCount = score.numParts;
    parts.clear();
    for (int i = 0; i < partCount && i < maxParts && i < score.parts.size(); ++i)
        parts.emplace_back(score.parts[i]->dupPartValues());
}
