#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

class QWidget;

namespace vantle {

// The smallest rectangle holding every pixel of an image that is not transparent.
QRect paintedPart(const QImage& image);

// Where a widget's visible child widgets lie, in its own pixels.
QRegion childWidgetsRegion(const QWidget& widget);

}  // namespace vantle
