#include "scene/svgglyphs.h"

#include "scene/glyphitem.h"
#include "scene/scene.h"

#include <QBuffer>
#include <QPainter>
#include <QPointer>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include <cmath>

namespace {

SvgGlyphDefs *watcher = nullptr;

// The font family that tells a glyph's mark from everything else drawn; no font of a score
// carries the name.
const QByteArray markFamily = QByteArrayLiteral("kolvarine-glyph-use");

// An XML name for glyph `id` of font `font`: letters and digits stay, every other character
// becomes "_" and four hex digits, so two ids never meet.
QByteArray definitionId(int font, const QString &id)
{
    QByteArray name = "f" + QByteArray::number(font) + '-';
    for (const QChar c : id) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += char(c.unicode());
        else
            name += '_' + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    }
    return name;
}

// QSvgGenerator opens a group at every change of the painter's state, whether anything is
// drawn in it or not; the empty ones were most of a page's text.
QByteArray withoutEmptyGroups(const QByteArray &svg)
{
    static const QByteArray open = QByteArrayLiteral("<g ");
    static const QByteArray emptyEnd = QByteArrayLiteral(">\n</g>\n");
    QByteArray out;
    out.reserve(svg.size());
    qsizetype from = 0;
    for (qsizetype at = svg.indexOf(open); at >= 0; at = svg.indexOf(open, at + 1)) {
        const qsizetype end = svg.indexOf('>', at);
        if (end < 0)
            break;
        if (QByteArrayView(svg).sliced(end).startsWith(emptyEnd)) {
            out.append(svg.constData() + from, at - from);
            from = end + emptyEnd.size();
            at = from - 1;
        }
    }
    out.append(svg.constData() + from, svg.size() - from);
    return out;
}

// What the glyph paints in its own coordinates, as the groups QSvgGenerator writes for it.
QByteArray glyphBody(const FontGlyphItem &glyph)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    QPainter painter(&generator);
    glyph.render(&painter);
    painter.end();
    const QByteArray &svg = buffer.data();
    static const QByteArray defsEnd = QByteArrayLiteral("</defs>");
    const qsizetype start = svg.indexOf(defsEnd) + defsEnd.size();
    return withoutEmptyGroups(svg.mid(start, svg.lastIndexOf("</svg>") - start).trimmed());
}

// A glyph's body, written once while its font lives: the pages of an export and later exports
// share it. A font at the address of a released one is told apart by its guard.
struct CachedBody
{
    QPointer<QSvgRenderer> font;
    QByteArray body;
};

const QByteArray &cachedBody(const FontGlyphItem &glyph)
{
    using Key = QPair<const QSvgRenderer *, QString>;
    static QHash<Key, CachedBody> bodies;
    const Key key(glyph.renderer(), glyph.elementId());
    auto found = bodies.find(key);
    if (found == bodies.end() || found->font != glyph.renderer()) {
        // The bodies of released fonts go once they pile up.
        if (bodies.size() > 4096)
            bodies.removeIf([](const QHash<Key, CachedBody>::iterator &entry) { return entry->font.isNull(); });
        found = bodies.insert(key, {glyph.renderer(), glyphBody(glyph)});
    }
    return found->body;
}

// `value` to six significant digits, as QSvgGenerator writes numbers. Within a page's range it
// is written from a rounded integer: the general conversion was most of a glyph use's time.
void appendNumber(QByteArray &text, double value)
{
    const double size = std::abs(value);
    if (!(size >= 1e-4 && size < 1e5)) {
        text += value == 0.0 ? QByteArray("0") : QByteArray::number(value, 'g', 6);
        return;
    }
    const int decimals = 5 - int(std::floor(std::log10(size)));
    long long scale = 1;
    for (int n = 0; n < decimals; ++n)
        scale *= 10;
    const long long digits = std::llround(size * double(scale));
    if (value < 0)
        text += '-';
    text += QByteArray::number(digits / scale);
    QByteArray fraction = QByteArray::number(digits % scale).rightJustified(decimals, '0');
    while (fraction.endsWith('0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += '.' + fraction;
}

// A transform as QSvgGenerator writes one.
QByteArray matrixText(const QTransform &t)
{
    QByteArray text = QByteArrayLiteral(" transform=\"matrix(");
    for (const double value : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}) {
        appendNumber(text, value);
        text += ',';
    }
    text.chop(1);
    return text + ")\"";
}

} // namespace

SvgGlyphDefs::SvgGlyphDefs(const QSvgGenerator *watched) : generator(watched), previous(watcher)
{
    watcher = this;
}

SvgGlyphDefs::~SvgGlyphDefs()
{
    watcher = previous;
}

SvgGlyphDefs *SvgGlyphDefs::watching(const QPaintDevice *device)
{
    for (SvgGlyphDefs *defs = watcher; defs; defs = defs->previous) {
        if (device == defs->generator)
            return defs;
    }
    return nullptr;
}

void SvgGlyphDefs::place(QPainter *painter, const FontGlyphItem &glyph)
{
    // A glyph paints nothing for a font that did not load.
    if (glyph.renderer() && glyph.renderer()->isValid())
        mark(painter, use(glyph, QTransform()));
}

bool SvgGlyphDefs::runsAlone(const QGraphicsItem *item)
{
    return qgraphicsitem_cast<const FontGlyphItem *>(item) && !Scene::parentOf(item) && item->childItems().isEmpty()
        && !(item->flags() & QGraphicsItem::ItemIgnoresTransformations) && !item->graphicsEffect()
        && (!item->isVisible() || item->effectiveOpacity() == 1.0);
}

void SvgGlyphDefs::placeRun(QPainter *painter, const QTransform &view, QGraphicsItem *const items[], int count)
{
    QByteArray uses;
    for (int n = 0; n < count; ++n) {
        const auto *glyph = static_cast<const FontGlyphItem *>(items[n]);
        if (glyph->isVisible() && glyph->renderer() && glyph->renderer()->isValid())
            uses += use(*glyph, glyph->sceneTransform() * view);
    }
    if (uses.isEmpty())
        return;
    painter->save();
    painter->resetTransform();
    mark(painter, uses);
    painter->restore();
}

QByteArray SvgGlyphDefs::use(const FontGlyphItem &glyph, const QTransform &transform)
{
    const QByteArray href = "<use xlink:href=\"#" + ids[define(glyph)] + '"';
    return (transform.isIdentity() ? href : href + matrixText(transform)) + "/>\n";
}

void SvgGlyphDefs::mark(QPainter *painter, const QByteArray &uses)
{
    static const QFont markFont(QString::fromLatin1(markFamily));
    // The scene keeps each item's painter state apart.
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::NoBrush);
    painter->setFont(markFont);
    painter->drawRect(QRectF(runs.size(), 0, 0, 0));
    runs.append(uses);
}

int SvgGlyphDefs::define(const FontGlyphItem &glyph)
{
    const QSvgRenderer *font = glyph.renderer();
    const auto key = qMakePair(font, glyph.elementId());
    const auto known = numbers.constFind(key);
    if (known != numbers.cend())
        return *known;
    const int fontNumber = fonts.value(font, int(fonts.size()));
    fonts.insert(font, fontNumber);
    const int number = int(ids.size());
    numbers.insert(key, number);
    ids.append(definitionId(fontNumber, glyph.elementId()));
    bodies.append(cachedBody(glyph));
    return number;
}

QByteArray SvgGlyphDefs::resolve(const QByteArray &svg) const
{
    static const QByteArray emptyDefs = QByteArrayLiteral("<defs>\n</defs>");
    static const QByteArray mark = "font-family=\"" + markFamily + '"';
    QByteArray out;
    out.reserve(svg.size() + 1024);
    qsizetype from = svg.indexOf(emptyDefs);
    if (from < 0)
        return svg;
    out += svg.left(from);
    out += "<defs>\n";
    for (int n = 0; n < ids.size(); ++n)
        out += "<g id=\"" + ids[n] + "\">\n" + bodies[n] + "\n</g>\n";
    out += "</defs>";
    from += emptyDefs.size();
    // A mark is an empty rectangle at the number of its run, alone in a group that names the
    // mark family and holds the transform the run's uses are placed in.
    static const QByteArray markRect = QByteArrayLiteral(">\n<rect x=\"");
    static const QByteArray markRectEnd = QByteArrayLiteral("\" y=\"0\" width=\"0\" height=\"0\"/>");
    const QByteArrayView text(svg);
    for (qsizetype at = svg.indexOf(mark, from); at >= 0; at = svg.indexOf(mark, at + 1)) {
        const qsizetype rect = svg.indexOf('>', at);
        const qsizetype end = rect < 0 ? -1 : svg.indexOf(markRectEnd, rect);
        if (end < 0)
            break;
        const qsizetype number = rect + markRect.size();
        bool ok = false;
        const int n = text.sliced(rect).startsWith(markRect) ? text.sliced(number, end - number).toInt(&ok) : -1;
        if (!ok || n < 0 || n >= runs.size())
            continue;
        out.append(svg.constData() + from, rect + 2 - from);
        out += runs[n];
        from = end + markRectEnd.size();
    }
    out.append(svg.constData() + from, svg.size() - from);
    return withoutEmptyGroups(out);
}
