#include "scene/scene.h"

#include "model/page.h"

#include <QCoreApplication>
#include <QPainter>

Scene::Scene(Page *ofPage, QObject *parent) : QGraphicsScene(parent), page(ofPage)
{
    mySetSceneRect();
}

void Scene::clearItems()
{
    QCoreApplication::sendPostedEvents(this);
    clear();
}

void Scene::mySetSceneRect()
{
    const double k = page->pixelPerMillimeter;
    const QRectF pages(page->scoreRect.topLeft() * k, page->scoreRect.size() * k);
    const double mx = page->sceneMargin.width();
    const double my = page->sceneMargin.height();
    setSceneRect(pages.adjusted(-mx, -my, mx, my));
}

void Scene::drawBackground(QPainter *painter, const QRectF &rect)
{
    if (!page->drawBackgroundEnabled)
        return;
    painter->fillRect(rect, QColor(0xd8, 0xd8, 0xd8));
    const double k = page->pixelPerMillimeter;
    const QSizeF size = page->pageSize * k;
    for (int n = 0; n < page->nPages; ++n) {
        const QRectF sheet(page->pageOriginOf(n) * k, size);
        if (sheet.intersects(rect))
            painter->fillRect(sheet, Qt::white);
    }
}

void Scene::setGuideLine(const QLineF &line)
{
    guideLine = line;
    guideLineOn = true;
}

void Scene::deleteGuideLine()
{
    guideLineOn = false;
}

void Scene::drawForeground(QPainter *painter, const QRectF &)
{
    painter->setPen(QPen(QColor(255, 0, 50, 125), 1));
    if (guideLineOn)
        painter->drawLine(guideLine);
}
