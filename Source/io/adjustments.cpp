/*
 * Carries the hand-made settings of a symbol between its record in the model and the child
 * elements that store them in the file. Reading starts from the record's present values, lays over
 * them what the element states and puts the result back; writing takes the record's values and
 * appends an element for each that needs one. Both record kinds pass through the same Adjustments
 * value, so the file format is handled in one place, and only the copying to and from the record
 * differs by kind.
 */
#include "io/adjustments.h"

#include "io/hiddenmarks.h"
#include "io/xmlvalues.h"
#include "io/xmlwrite.h"
#include "model/direction.h"
#include "model/notation.h"

namespace SymbolAdjust {

// A direction has no slur ends here, so slurShift keeps its zero default and write leaves that
// element out.
Adjustments of(const Direction &record)
{
    Adjustments adjustments;
    adjustments.moved = record.edited;
    adjustments.offset = QPointF(record.offsetFontRatioX, record.offsetFontRatioY);
    adjustments.ownFont = record.ownFont;
    adjustments.font = record.font;
    adjustments.rotation = record.rotation;
    adjustments.scale = record.scale;
    adjustments.visibility = record.visibility;
    return adjustments;
}

// Font and rotation stay at their defaults for a notation, so write adds neither element for one.
Adjustments of(const Notation &record)
{
    Adjustments adjustments;
    adjustments.moved = record.edited;
    adjustments.offset = QPointF(record.offsetRatioX, record.offsetRatioY);
    adjustments.slurShift = QPointF(record.slurShiftY1, record.slurShiftY2);
    adjustments.scale = record.scale;
    adjustments.visibility = record.visibility;
    return adjustments;
}

void apply(Direction &record, const Adjustments &adjustments)
{
    record.edited = adjustments.moved;
    record.offsetFontRatioX = adjustments.offset.x();
    record.offsetFontRatioY = adjustments.offset.y();
    record.ownFont = adjustments.ownFont;
    record.font = adjustments.font;
    record.rotation = adjustments.rotation;
    record.scale = adjustments.scale;
    record.visibility = adjustments.visibility;
}

// A font or rotation that read found in the element is dropped here, as this function copies
// neither into a notation.
void apply(Notation &record, const Adjustments &adjustments)
{
    record.edited = adjustments.moved;
    record.offsetRatioX = adjustments.offset.x();
    record.offsetRatioY = adjustments.offset.y();
    record.slurShiftY1 = adjustments.slurShift.x();
    record.slurShiftY2 = adjustments.slurShift.y();
    record.scale = adjustments.scale;
    record.visibility = adjustments.visibility;
}

// The start value comes in by copy, so the caller's own stays untouched and the changed copy is
// returned.
Adjustments read(const QDomElement &holder, Adjustments start)
{
    Adjustments &read = start;
    // The element's presence alone marks the symbol as moved, even when it states an offset of 0,
    // 0.
    if (const QDomElement offset = holder.firstChildElement(QStringLiteral("vorne-offset")); !offset.isNull()) {
        read.moved = true;
        read.offset = QPointF(XmlValue::attributeNumber(offset, "x"), XmlValue::attributeNumber(offset, "y"));
    }
    if (const QDomElement ends = holder.firstChildElement(QStringLiteral("vorne-slur-control")); !ends.isNull())
        read.slurShift = QPointF(XmlValue::attributeNumber(ends, "y1"), XmlValue::attributeNumber(ends, "y2"));
    // A font element makes the font the symbol's own even where its description is refused.
    if (const QDomElement font = holder.firstChildElement(QStringLiteral("vorne-font")); !font.isNull()) {
        read.ownFont = true;
        XmlValue::applyFont(&read.font, font.attribute(QStringLiteral("font")));
    }
    // No null check is needed: a missing element gives an empty attribute, and a negative result
    // leaves the rotation as it was.
    const QDomElement rotation = holder.firstChildElement(QStringLiteral("vorne-rotation"));
    if (const int turned = XmlValue::rotation(rotation.attribute(QStringLiteral("rotation"))); turned >= 0)
        read.rotation = Rotation(turned);
    if (const QDomElement scale = holder.firstChildElement(QStringLiteral("vorne-scale")); !scale.isNull()) {
        const QString value = scale.attribute(QStringLiteral("scale"));
        read.scale = XmlValue::number(value.isEmpty() ? scale.text() : value);
    }
    // This goes before the symbol's own visibility word so that the word has the last say: a mark
    // hidden by the file but marked "visible" below ends up visible.
    if (HiddenMarks::hiddenByFile(holder))
        read.visibility = VisibilityInvisible;
    const QString shown =
        holder.firstChildElement(QStringLiteral("vorne-visibility")).attribute(QStringLiteral("visibility"));
    if (shown == QLatin1String("visible"))
        read.visibility = VisibilityVisible;
    else if (shown == QLatin1String("invisible"))
        read.visibility = VisibilityInvisible;
    return read;
}

// The children are appended without a look for earlier ones, while read takes the first of each
// name, so a holder that already has them would keep giving its old values.
void write(QDomElement &holder, const Adjustments &adjustments)
{
    // The flag decides, not the numbers: a symbol moved to exactly 0, 0 still gets its element,
    // and so reads back as moved.
    if (adjustments.moved)
        XmlWrite::appendOffset(holder, adjustments.offset.x(), adjustments.offset.y());
    // One shifted end is enough to write both, since read takes the two from the same element:
    // shifts of 0 and 3 are stored as the pair.
    if (XmlWrite::differs(adjustments.slurShift.x(), 0.0) || XmlWrite::differs(adjustments.slurShift.y(), 0.0)) {
        QDomElement ends = XmlWrite::append(holder, QStringLiteral("vorne-slur-control"));
        XmlWrite::setPair(ends, QStringLiteral("y1"), adjustments.slurShift.x(), QStringLiteral("y2"),
                          adjustments.slurShift.y());
    }
    // A font kept in the record while the style's is in use is not written, because reading the
    // element would turn the flag on.
    if (adjustments.ownFont) {
        QDomElement font = XmlWrite::append(holder, QStringLiteral("vorne-font"));
        font.setAttribute(QStringLiteral("font"), XmlWrite::font(adjustments.font));
    }
    if (adjustments.rotation != RotationDefault)
        XmlWrite::appendWordElement(holder, QStringLiteral("vorne-rotation"), QStringLiteral("rotation"),
                                    XmlWrite::rotationWord(adjustments.rotation));
    // The scale stands in the attribute, where directions have always kept it, and in the
    // text, where notations have: a file reads the same to every reader of either.
    if (XmlWrite::differs(adjustments.scale, 1.0)) {
        const QString scale = XmlWrite::decimal(adjustments.scale);
        XmlWrite::appendText(holder, QStringLiteral("vorne-scale"), scale).setAttribute(QStringLiteral("scale"), scale);
    }
    // Only the default is left out; a symbol set to visible by hand is written, which keeps it
    // apart from one never set.
    if (adjustments.visibility != VisibilityDefault)
        XmlWrite::appendWordElement(holder, QStringLiteral("vorne-visibility"), QStringLiteral("visibility"),
                                    XmlWrite::visibilityWord(adjustments.visibility));
}

// Without the element the record keeps the offset it had, rather than being reset to zero.
void readOffset(OffsetRatio &record, const QDomElement &holder)
{
    const QDomElement offset = holder.firstChildElement(QStringLiteral("vorne-offset"));
    if (!offset.isNull())
        record.setOffsetRatio(XmlValue::attributeNumber(offset, "x"), XmlValue::attributeNumber(offset, "y"));
}

} // namespace SymbolAdjust
