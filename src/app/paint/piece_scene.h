#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <cstddef>

namespace vantle {

// Part of what lies behind every piece, drawn once: opaque, at its place in the widget.
struct GroundTile {
  QRect place;
  QImage image;
};

// A widget's pieces, back to front, shown over it by the window system itself, so that a move
// sends a place and no pixels: surfaces on Wayland, windows on X.
class PieceScene {
 public:
  PieceScene() = default;
  PieceScene(const PieceScene&) = delete;
  PieceScene& operator=(const PieceScene&) = delete;
  virtual ~PieceScene() = default;

  virtual qreal density() const = 0;
  // Whether it shows what lies behind the pieces as well, so that the widget need paint only
  // what its child widgets leave to it.
  virtual bool showsGround() const = 0;
  // Shows a piece with the image at the place, or hides it for a null image, at the next commit.
  virtual void show(size_t piece, const QImage& image, const QPoint& place) = 0;
  // Shows every change since the last commit at once.
  virtual void commit() = 0;
};

}  // namespace vantle
