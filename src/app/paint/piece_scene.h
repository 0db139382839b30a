#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <cstddef>
#include <span>

namespace vantle {

// A widget's pieces, back to front, shown over it by the window system itself, so that a move
// sends a place and no pixels: surfaces on Wayland, windows on X. It draws what the widget hands
// it and keeps no account of its own of what changed.
class PieceScene {
 public:
  PieceScene() = default;
  PieceScene(const PieceScene&) = delete;
  PieceScene& operator=(const PieceScene&) = delete;
  virtual ~PieceScene() = default;

  virtual qreal density() const = 0;
  // Whether it shows what lies behind the pieces as well, so that the widget need paint only
  // where its child widgets lie.
  virtual bool showsGround() const = 0;
  // Shows a piece with the image at the place, painting only within painted (in the widget's
  // pixels), or hides it for a null image, at the next commit.
  virtual void show(size_t piece, const QImage& image, const QPoint& place,
                    const QRect& painted) = 0;
  // Shows every change since the last commit at once; cover holds every pixel they touched.
  virtual void commit(std::span<const QRect> cover) = 0;
};

}  // namespace vantle
