#include "layout/markplacement.h"

#include "layout/markrules.h"

#include <algorithm>

bool MarkPlacement::alongside(const Box &box, const Mark &mark) const
{
    const double air = box.air - 2.0 * box.graze;
    const double from = box.placed ? mark.from + mark.inset.first : mark.from;
    const double to = box.placed ? mark.to - mark.inset.second : mark.to;
    return box.from < to + air && from < box.to + air;
}

double MarkPlacement::place(const Mark &mark)
{
    QList<const Box *> covered;
    for (const Box &box : std::as_const(boxes)) {
        if (alongside(box, mark))
            covered.append(&box);
    }
    double near = mark.resting;
    // Each round moves the letters past at least one of what they cover for good.
    for (int round = 0; round <= covered.size(); ++round) {
        const double letters = near + mark.letters;
        double clear = letters;
        for (const Box *box : std::as_const(covered)) {
            const double cover = box->air - 2.0 * box->graze;
            if (letters < box->high + cover && letters + mark.depth > box->low - cover)
                clear = std::max(clear, box->high + box->air);
        }
        if (clear == letters)
            break;
        near = clear - mark.letters;
    }
    const double letters = near + mark.letters;
    boxes.append({mark.from, mark.to, letters, letters + mark.depth, MarkRules::markAir, 0.0, true});
    // The box keeps the air off the row's edge; its letters, a drop past it, may take that air
    // but reach no further.
    farthest = std::max({farthest, near + mark.depth + MarkRules::edgeAir, letters + mark.depth});
    inked = std::max(inked, letters + mark.depth);
    return letters;
}

double MarkPlacement::framedReach() const
{
    return inked > 0.0 ? std::max(farthest, inked + MarkRules::edgeAir) : farthest;
}
