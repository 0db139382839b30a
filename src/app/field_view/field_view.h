#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <memory>
#include <span>
#include <vector>

#include "app/field_view/field_markings.h"
#include "app/field_view/field_pictures.h"
#include "app/field_view/opaque_children.h"
#include "app/field_view/picture_store.h"
#include "app/paint/ground.h"
#include "app/paint/piece_scene.h"
#include "app/paint/repaint_cover.h"
#include "field/field.h"

namespace vantle {

// Paints the field window's drawn objects, back to front: the shapes and labels of the layout
// and each sprite's current picture. Text boxes are real widgets laid over it, as its children.
// It keeps the one account of what shows: the pieces, where each picture paints, what changed
// since the last paint and the cover repainted; Qt's painter or a scene of the window system's
// draws what it hands them.
class FieldView : public QWidget {
 public:
  FieldView(Field& field, const PictureStore& pictures, QWidget* parent = nullptr);

  // Repaints at once, before it returns, the old and new place of every sprite that moved,
  // changed picture or was shown or hidden since it was last drawn; nothing else, and nothing a
  // text box hides.
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A piece as it was last drawn: its picture's place, and the part of it the picture paints.
  struct Drawn {
    QRect place;
    QRect painted;  // empty when nothing shows
    int pictureId = 0;
  };

  // A sprite, or a marking when it has none.
  struct Piece {
    Marking marking;
    QImage image;  // a marking in front of a sprite, drawn once at the screen's density
    const Sprite* sprite = nullptr;
    Drawn drawn;
  };

  Drawn drawnNow(const Sprite& sprite, qreal density);
  // The markings among the pieces, on a ground colour, in an image of one place of the field.
  QImage drawnAlone(const QRect& place, QImage::Format format, const QColor& ground,
                    std::span<const Piece> pieces) const;
  // Draws what never changes again when the density painted at differs from the last paint's.
  void prepare(qreal density);
  // The ground, and the pieces over it unless a scene shows them, in a rectangle.
  void paintPart(QPainter& painter, const QRect& dirty, bool withPieces);
  // Before the first paint only the X scene is tried: Qt has no Wayland surface for the window
  // yet, and the X scene started then leaves the window's buffer under it untouched.
  void startXcbScene();
  // Natively on Wayland a scene of surfaces, else a window of its own on X.
  void startScene();
  // Hands the scene every piece front of the ground.
  void handOver();
  void showPiece(size_t index);

  FieldPictures pictures_;
  QColor fieldColour_;
  std::vector<Piece> pieces_;  // back to front, built once
  // The pieces behind the backmost sprite never change; elsewhere the field is plain colour.
  size_t backPieces_ = 0;
  Ground ground_;               // the markings behind every sprite, on the field's colour
  qreal density_ = 0;           // the device pixel ratio the images were drawn at
  OpaqueChildren* keptOut_;     // what the widgets over the view hide whatever lies beneath
  std::vector<QRect> changes_;  // this event's, kept to reuse their storage
  RepaintCover cover_{kRepaintRectCost};
  // From the first change after the window shows: its pieces are pieces_[backPieces_] on.
  std::unique_ptr<PieceScene> scene_;
  bool sceneTried_ = false;
};

}  // namespace vantle
