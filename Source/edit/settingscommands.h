#ifndef SETTINGSCOMMANDS_H
#define SETTINGSCOMMANDS_H

#include "edit/scorecommand.h"

#include <QList>

#include <memory>

class Page;
class Part;
class Style;

struct PageAccess
{
    using Value = std::shared_ptr<Page>;
    static Page *resolve(const Score &score, const SymbolRef &) { return score.page; }
    static Value get(const Page *page);
    static void set(Page *page, const Value &values);
    static bool same(const Value &a, const Value &b);
};

struct StyleAccess
{
    using Value = std::shared_ptr<Style>;
    static Style *resolve(const Score &score, const SymbolRef &) { return score.style; }
    static Value get(const Style *style);
    static void set(Style *style, const Value &values);
    static bool same(const Value &a, const Value &b);
};

// Replaces the score's page settings by a copy of the given page's.
class UpdatePage : public SwapCommand<PageAccess>
{
public:
    UpdatePage(Score *score, const Page *page);
};

// Replaces the score's style settings by a copy of the given style's.
class UpdateStyle : public SwapCommand<StyleAccess>
{
public:
    UpdateStyle(Score *score, const Style *style);
};

// The score's part list as a whole. The list a step takes out of the score lives in the
// command until the step is taken back or the command goes.
struct PartListAccess
{
    using Value = QList<Part *>;
    static Score *resolve(const Score &score, const SymbolRef &) { return const_cast<Score *>(&score); }
    static Value get(const Score *score) { return score->parts; }
    static void set(Score *score, const Value &parts);
    // Parts alike in their names, staves and settings, in the same order.
    static bool same(const Value &a, const Value &b);
};

// Replaces the score's parts by copies of the given parts' settings.
class UpdatePart : public SwapCommand<PartListAccess>
{
public:
    UpdatePart(Score *score, const QList<Part *> *parts);
    ~UpdatePart() override;
};

struct MultiMeasureRestsAccess
{
    using Value = bool;
    static Style *resolve(const Score &score, const SymbolRef &) { return score.style; }
    static Value get(const Style *style);
    static void set(Style *style, Value on);
};

// Switches the multi-measure rests to their other setting.
class MultiMeasureRests : public SwapCommand<MultiMeasureRestsAccess>
{
public:
    explicit MultiMeasureRests(Score *score);
};

#endif
