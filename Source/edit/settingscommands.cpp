/*
 * Reads, writes and compares the settings that swap commands exchange with the score, and builds
 * each command around its new value. Page and style values are copied, whereas parts change hands
 * as pointers, owned by either the score or the command.
 */
#include "edit/settingscommands.h"

#include "model/page.h"
#include "model/part.h"
#include "model/style.h"

#include <algorithm>

std::shared_ptr<Page> PageAccess::get(const Page *page)
{
    return std::shared_ptr<Page>(page->dupPageValues());
}

void PageAccess::set(Page *page, const std::shared_ptr<Page> &values)
{
    page->storePageValues(values.get());
}

bool PageAccess::same(const std::shared_ptr<Page> &a, const std::shared_ptr<Page> &b)
{
    return !a->pageValuesDifferFrom(b.get());
}

std::shared_ptr<Style> StyleAccess::get(const Style *style)
{
    return std::shared_ptr<Style>(style->dupStyleValues());
}

void StyleAccess::set(Style *style, const std::shared_ptr<Style> &values)
{
    style->storeStyleValues(values.get());
}

bool StyleAccess::same(const std::shared_ptr<Style> &a, const std::shared_ptr<Style> &b)
{
    return !a->styleValuesDifferFrom(b.get());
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
    // Nothing is deleted here: the swap has already fetched the outgoing pointers and keeps them.
    score->parts = parts;
    score->numParts = int(parts.size());
}

bool PartListAccess::same(const QList<Part *> &a, const QList<Part *> &b)
{
    // Lists of different lengths compare unequal.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const Part *x, const Part *y) { return !x->partValuesDifferFrom(y); });
}

// The temporary unique_ptr frees only the list object; its parts pass to the command.
UpdatePart::UpdatePart(Score *score, const QList<Part *> *parts)
    : SwapCommand(score, SymbolRef(), *std::unique_ptr<QList<Part *>>(score->dupValueParts(parts)))
{
}

UpdatePart::~UpdatePart()
{
    // Frees the old parts after a redo, the new ones after an undo.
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

// With the setting on, the command starts out holding false.
MultiMeasureRests::MultiMeasureRests(Score *score)
    : SwapCommand(score, SymbolRef(), !MultiMeasureRestsAccess::get(score->style))
{
}
