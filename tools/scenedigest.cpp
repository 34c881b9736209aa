// Prints a digest of the scenes that the program builds from MusicXML files, so that a change
// meant to move code without changing what is drawn can be checked on many files at once: the
// same sources must give the same lines before and after.
//
//   kolvarine-scenedigest [--dump] file...
//
// Every file is read, then built twice in each case of the scene sweeps (both writing
// directions, its parts in staff notation, Tozan traditional and Kinko simple notation, lyrics
// shown), joined by hyphens in the first build and by held lines in the second. One line per
// build names the file, the case and the MD5 of the build's items in stacking order: their
// class, tags, position, transform, z value, visibility, opacity, bounds and what they show,
// and what the build asked the user.
// `--dump` prints the items instead.
#include "io/xmltext.h"
#include "model/style.h"
#include "scene/glyphitem.h"
#include "scene/itemtags.h"
#include "scene/scene.h"
#include "score.h"
#include "sweepsupport.h"
#include "testsupport.h"

#include <QAbstractGraphicsShapeItem>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QTextStream>
#include <cstdio>
#include <typeinfo>

namespace {

QString number(double value)
{
    return QString::number(value, 'g', 12);
}

QString rectText(const QRectF &rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(number(rect.x()), number(rect.y()), number(rect.width()),
                                            number(rect.height()));
}

QString penText(const QPen &pen)
{
    return QStringLiteral("pen(%1,%2,%3)").arg(pen.color().name(QColor::HexArgb), number(pen.widthF()))
        .arg(int(pen.style()));
}

QString pathText(const QPainterPath &path)
{
    QString text;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        text += QStringLiteral("%1:%2,%3;").arg(int(element.type)).arg(number(element.x), number(element.y));
    }
    return text;
}

// What the item shows, by the kinds of item the scene build makes.
QString contentText(const QGraphicsItem *item)
{
    QString text;
    if (const auto *svg = dynamic_cast<const FontGlyphItem *>(item))
        text += QStringLiteral(" svg=") + svg->elementId();
    if (const auto *textItem = dynamic_cast<const QGraphicsTextItem *>(item))
        text += QStringLiteral(" text=") + textItem->toPlainText() + QStringLiteral(" font=")
            + textItem->font().toString() + QStringLiteral(" colour=") + textItem->defaultTextColor().name();
    if (const auto *line = dynamic_cast<const QGraphicsLineItem *>(item))
        text += QStringLiteral(" line=%1,%2,%3,%4 ").arg(number(line->line().x1()), number(line->line().y1()),
                                                       number(line->line().x2()), number(line->line().y2()))
            + penText(line->pen());
    if (const auto *shape = dynamic_cast<const QAbstractGraphicsShapeItem *>(item))
        text += QStringLiteral(" ") + penText(shape->pen()) + QStringLiteral(" brush=")
            + shape->brush().color().name(QColor::HexArgb) + QString::number(int(shape->brush().style()));
    if (const auto *path = dynamic_cast<const QGraphicsPathItem *>(item))
        text += QStringLiteral(" path=") + pathText(path->path());
    return text;
}

QString itemText(const QGraphicsItem *item)
{
    QString text = QString::fromLatin1(typeid(*item).name());
    for (int key = 0; key <= 10; ++key)
        text += QStringLiteral(" d%1=%2").arg(key).arg(itemTag(item, ItemDataKey(key)).toString());
    const QTransform t = item->transform();
    text += QStringLiteral(" pos=%1,%2 t=%3,%4,%5,%6,%7,%8 z=%9")
                .arg(number(item->pos().x()), number(item->pos().y()), number(t.m11()), number(t.m12()),
                     number(t.m21()), number(t.m22()), number(t.dx()), number(t.dy()))
                .arg(number(item->zValue()));
    text += QStringLiteral(" vis=%1 op=%2 flags=%3 parent=%4 bounds=%5")
                .arg(item->isVisible())
                .arg(number(item->opacity()))
                .arg(int(item->flags()))
                .arg(Scene::parentOf(item) != nullptr)
                .arg(rectText(item->sceneBoundingRect()));
    return text + contentText(item);
}

QByteArray sceneText(const Score &score)
{
    QByteArray text = rectText(score.scene->sceneRect()).toUtf8() + '\n';
    for (const QGraphicsItem *item : score.scene->items(Qt::AscendingOrder))
        text += itemText(item).toUtf8() + '\n';
    return text;
}

const char *styleName(NotationStyle style)
{
    switch (style) {
    case StaffNotation: return "staff";
    case TozanTrad: return "tozantrad";
    default: return "kinkosimple";
    }
}

// Builds one file every way; false when it cannot be read as a file at all.
bool digestFile(const QString &path, bool dump, QTextStream &out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = xmlTextFromBytes(file.readAll());
    const QString name = QFileInfo(path).fileName();
    for (const sweep::SceneCase &sceneCase : sweep::sceneCases()) {
        Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
        score.creditDate = QDate(2026, 1, 1);
        if (!sweep::readForCase(score, path, text, sceneCase)) {
            out << name << " refused\n";
            return true;
        }
        for (int build = 0; build < 2; ++build) {
            score.style->lyricsLine = build == 1;
            ScriptedPrompter prompter;
            score.generateScore();
            const QByteArray scene = prompter.askedTexts().join(QLatin1Char('|')).toUtf8() + '\n'
                + sceneText(score);
            out << name << ' ' << (sceneCase.horizontal ? "hori" : "vert") << ' ' << styleName(sceneCase.style)
                << ' ' << build << ' ';
            if (dump)
                out << '\n' << QString::fromUtf8(scene);
            else
                out << QCryptographicHash::hash(scene, QCryptographicHash::Md5).toHex() << '\n';
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList paths = app.arguments().mid(1);
    const bool dump = paths.removeAll(QStringLiteral("--dump")) > 0;
    QTextStream out(stdout);
    int unreadable = 0;
    for (const QString &path : std::as_const(paths)) {
        if (!digestFile(path, dump, out)) {
            std::fprintf(stderr, "Cannot read %s\n", qPrintable(path));
            ++unreadable;
        }
        out.flush();
    }
    return unreadable == 0 ? 0 : 1;
}
