#include "edit/settingscommands.h"

#include "model/page.h"
#include "model/part.h"
#include "model/style.h"

std::shared_ptr<Page> PageAccess::get(const Page *page)
{
    return std::shared_ptr<Page>(page->dupPageValues());
}

void PageAccess::set(Page *page, const std::shared_ptr<Page> &values)
{
    page->storePageValues(values.get());
}

std::shared_ptr<Style> StyleAccess::get(const Style *style)
{
    return std::shared_ptr<Style>(style->dupStyleValues());
}

void StyleAccess::set(Style *style, const std::shared_ptr<Style> &values)
{
    style->storeStyleValues(values.get());
}

UpdatePage::UpdatePage(Score *score, const Page *page)
    : SwapCommand(score, SymbolRef(), PageAccess::get(page))
{
}

UpdateStyle::UpdateStyle(Score *score, const Style *style)
    : SwapCommand(score, SymbolRef(), StyleAccess::get(style))
{
}

void PartListAccess::set(Score *score, const QList<Part *> &parts)
{
    score->parts = parts;
    score->numParts = int(parts.size());
}

UpdatePart::UpdatePart(Score *score, const QList<Part *> *parts)
    : SwapCommand(score, SymbolRef(), *std::unique_ptr<QList<Part *>>(score->dupValueParts(parts)))
{
}

UpdatePart::~UpdatePart()
{
    qDeleteAll(keptValue());
}

bool MultiMeasureRestsAccess::get(const Style *style)
{
    return style->multiMeasureRestsOn;
}

void MultiMeasureRestsAccess::set(Style *style, bool on)
{
    style->multiMeasureRestsOn = on;
}

MultiMeasureRests::MultiMeasureRests(Score *score)
    : SwapCommand(score, SymbolRef(), !MultiMeasureRestsAccess::get(score->style))
{
}
