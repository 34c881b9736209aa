#include "score.h"

#include "model/page.h"

void Score::setupMatrix(double scale)
{
    zoomScale = scale;
    setTransform(QTransform::fromScale(scale, scale));
}

void Score::zoomIn()
{
    setupMatrix(zoomScale * 1.02);
}

void Score::zoomOut()
{
    setupMatrix(zoomScale / 1.02);
}

void Score::zoomReset()
{
    setupMatrix(0.6);
    const double k = page->pixelPerMillimeter;
    centerOn(page->pageSize.width() * k / 2, page->pageSize.height() * k / 2);
}

void Score::navigatePos(QPointF pos)
{
    centerOn(pos);
}

void Score::navigateMagnify(bool magnify)
{
    setupMatrix(magnify ? zoomScale * 1.05 : zoomScale / 1.05);
}
