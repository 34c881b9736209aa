#include "score.h"

#include "model/page.h"

#include <algorithm>

namespace {

// The scale is kept within these bounds: repeated zooming out would make the view singular.
constexpr double smallestZoom = 0.05;
constexpr double largestZoom = 20.0;

} // namespace

// A pure scale: translations made by keys or the wheel are dropped.
void Score::setupMatrix(double scale)
{
    zoomScale = std::clamp(scale, smallestZoom, largestZoom);
    setTransform(QTransform::fromScale(zoomScale, zoomScale));
}

void Score::zoomIn()
{
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setupMatrix(zoomScale * 1.02);
}

void Score::zoomOut()
{
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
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
