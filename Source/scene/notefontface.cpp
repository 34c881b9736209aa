#include "scene/notefontface.h"

#include <QFile>
#include <QFontDatabase>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>
#include <map>

namespace {

// The twins' geometry, as the tool writes it: an em of 2000 units is 50 SVG units.
constexpr int unitsPerEm = 2000;
constexpr double unitsPerSvgUnit = 40.0;

// ":/notefonts/<Folder>/<Font>.svg" → ":/notefaces/<Folder>/<Font>" (the twins live apart: the
// program offers every file of a note-font folder as a font).
QString twinBase(const QString &svgPath)
{
    static const QString fonts = QStringLiteral(":/notefonts/");
    if (!svgPath.startsWith(fonts) || !svgPath.endsWith(QLatin1String(".svg")))
        return {};
    return QStringLiteral(":/notefaces/") + svgPath.mid(fonts.size()).chopped(4);
}

QHash<QString, char16_t> readTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    QHash<QString, char16_t> table;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const int code = it.value().toInt();
        if (code >= 0xE000 && code <= 0xF8FF)
            table.insert(it.key(), char16_t(code));
    }
    return table;
}

} // namespace

NoteFontFace::NoteFontFace(const QFont &loaded, QHash<QString, char16_t> table)
    : font(loaded), codes(std::move(table))
{
}

const NoteFontFace *NoteFontFace::of(const QString &svgPath)
{
    static std::map<QString, std::unique_ptr<NoteFontFace>> faces;
    const auto found = faces.find(svgPath);
    if (found != faces.end())
        return found->second.get();
    std::unique_ptr<NoteFontFace> &face = faces[svgPath];
    const QString base = twinBase(svgPath);
    if (base.isEmpty())
        return nullptr;
    QHash<QString, char16_t> table = readTable(base + QStringLiteral(".json"));
    const int id = table.isEmpty() ? -1 : QFontDatabase::addApplicationFont(base + QStringLiteral(".ttf"));
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    if (family.isEmpty())
        return nullptr;
    QFont font(family);
    font.setPixelSize(unitsPerEm);
    // The glyph and nothing else: no substitute font, no grid fitting, no kerning.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    face.reset(new NoteFontFace(font, std::move(table)));
    return face.get();
}

void NoteFontFace::draw(QPainter *painter, char16_t code, double height) const
{
    // The state is put back by hand: a saved painter writes its whole state into a PDF again.
    const QTransform was = painter->worldTransform();
    const QFont wasFont = painter->font();
    const QPen wasPen = painter->pen();
    const double unit = 1.0 / unitsPerSvgUnit;
    painter->setWorldTransform(QTransform(unit, 0.0, 0.0, unit, 0.0, height) * was);
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(QPointF(0.0, 0.0), QString(QChar(code)));
    painter->setWorldTransform(was);
    painter->setFont(wasFont);
    painter->setPen(wasPen);
}

QString commonNoteFontPath()
{
    return QStringLiteral(":/notefonts/Common/Basic.svg");
}

QSvgRenderer *commonNoteFont()
{
    static QSvgRenderer font(commonNoteFontPath());
    return &font;
}
