#ifndef PARTNAME_H
#define PARTNAME_H

#include "model/part.h"

#include <QString>

// The name a part shows where its abbreviation stands: the abbreviation, or the full name of a
// part that has none, so that every part is named.
inline QString shownAbbreviation(const Part &part)
{
    return part.partabbre.isEmpty() ? part.partName : part.partabbre;
}

#endif
