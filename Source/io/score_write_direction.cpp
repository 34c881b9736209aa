#include "score.h"

#include "io/xmlcounting.h"
#include "io/xmlwrite.h"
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

void writeAdjustments(const Direction *record, QDomElement &holder)
{
    if (record->edited)
        XmlWrite::appendOffset(holder, record->offsetFontRatioX, record->offsetFontRatioY);
    if (record->ownFont) {
        QDomElement font = XmlWrite::append(holder, QStringLiteral("vorne-font"));
        font.setAttribute(QStringLiteral("font"), XmlWrite::font(record->font));
    }
    if (record->rotation != RotationDefault)
        XmlWrite::appendWordElement(holder, QStringLiteral("vorne-rotation"), QStringLiteral("rotation"),
                                    XmlWrite::rotationWord(record->rotation));
    if (XmlWrite::differs(record->scale, 1.0)) {
        QDomElement scale = XmlWrite::append(holder, QStringLiteral("vorne-scale"));
        scale.setAttribute(QStringLiteral("scale"), XmlWrite::decimal(record->scale));
    }
    if (record->visibility != VisibilityDefault)
        XmlWrite::appendWordElement(holder, QStringLiteral("vorne-visibility"), QStringLiteral("visibility"),
                                    XmlWrite::visibilityWord(record->visibility));
}

} // namespace

int Score::updateDirection(const Score *source, QDomElement &direction, int m, int partNo, int voiceNo, int dirNo)
{
    const QList<Direction *> *records = directionList(source, m, partNo, voiceNo);
    const auto record = [&](int count) -> const Direction * {
        return records ? records->value(dirNo + count) : nullptr;
    };
    int count = 0;
    for (QDomElement type = direction.firstChildElement(QStringLiteral("direction-type")); !type.isNull();
         type = type.nextSiblingElement(QStringLiteral("direction-type"))) {
        for (QDomElement child = type.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.tagName() == QLatin1String("dynamics")) {
                for (QDomElement mark = child.firstChildElement(); !mark.isNull(); mark = mark.nextSiblingElement()) {
                    if (!XmlCount::isDynamicsMark(mark.tagName()))
                        continue;
                    const Direction *found = record(count++);
                    if (found && found->edited)
                        XmlWrite::appendOffset(mark, found->offsetFontRatioX, found->offsetFontRatioY);
                }
            } else if (XmlCount::isCountedDirectionChild(child)) {
                if (const Direction *found = record(count))
                    writeAdjustments(found, child);
                ++count;
            }
        }
    }
    return count;
}
