/*
 * Writes the adjustments of a voice's direction records back into one direction element. Records
 * and marks pair by position alone: dirNo is the record of the element's first counted mark, and
 * the returned count tells how many places the element used. Counting must therefore stay in step
 * with the order of the records.
 */
#include "score.h"

#include "io/adjustments.h"
#include "io/xmlcounting.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/voice.h"

namespace {

// The direction records of one voice of `source`; null where the model holds no such voice.
const QList<Direction *> *directionList(const Score *source, int m, int partNo, int voiceNo)
{
    const Measure *measure = source->measures.value(m);
    const MePart *mePart = measure ? measure->meParts.value(partNo) : nullptr;
    const Voice *voice = mePart ? mePart->voices.value(voiceNo) : nullptr;
    return voice ? &voice->directions : nullptr;
}

} // namespace

int Score::updateDirection(const Score *source, QDomElement &direction, int m, int partNo, int voiceNo, int dirNo)
{
    const QList<Direction *> *records = directionList(source, m, partNo, voiceNo);
    // With dirNo 3, the second counted mark has count 1 and takes record 4; past the end of the
    // list the result is null and the mark stays unchanged.
    const auto record = [&](int count) -> const Direction * {
        return records ? records->value(dirNo + count) : nullptr;
    };
    int count = 0;
    for (QDomElement type = direction.firstChildElement(QStringLiteral("direction-type")); !type.isNull();
         type = type.nextSiblingElement(QStringLiteral("direction-type"))) {
        for (QDomElement child = type.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.tagName() == QLatin1String("dynamics")) {
                // Each counted mark inside a dynamics element uses a record of its own, while the
                // children handled below use one for the whole element.
                for (QDomElement mark = child.firstChildElement(); !mark.isNull(); mark = mark.nextSiblingElement()) {
                    if (!XmlCount::isDynamicsMark(mark))
                        continue;
                    // The count rises even when no record is found, so later marks keep their
                    // places.
                    if (const Direction *found = record(count++))
                        SymbolAdjust::writeFrom(mark, *found);
                }
            } else if (XmlCount::isCountedDirectionChild(child)) {
                if (const Direction *found = record(count))
                    SymbolAdjust::writeFrom(child, *found);
                ++count;
            }
        }
    }
    return count;
}
