#ifndef OFFSETRATIO_H
#define OFFSETRATIO_H

// The user's displacement of a movable symbol, as ratios to the part's size unit.
// The pair counts only while `edited` is set; setting it always marks the record edited,
// even for (0, 0), so that a symbol moved back onto its default place stays pinned.
struct OffsetRatio
{
    bool edited = false;
    double offsetRatioX = 0.0;
    double offsetRatioY = 0.0;

    void setOffsetRatio(double x, double y)
    {
        offsetRatioX = x;
        offsetRatioY = y;
        edited = true;
    }
};

#endif
