#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <memory>
#include <span>
#include <vector>

#include "app/field_markings.h"
#include "app/picture_store.h"
#include "app/wayland_scene.h"
#include "field/field.h"

namespace vantle {

// Paints the field window's drawn objects, back to front: the shapes and labels of the layout
// and each sprite's current picture. Text boxes are real widgets laid over it.
class FieldView : public QWidget {
 public:
  FieldView(Field& field, const PictureStore& pictures, QWidget* parent = nullptr);

  // Repaints at once, before it returns, the old and new place of every sprite that moved,
  // changed picture or was shown or hidden since it was last drawn; nothing else is repainted.
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // A sprite as it was last drawn: where, and with which picture.
  struct Drawn {
    QRect place;  // empty when nothing shows
    int pictureId = 0;
  };

  // A sprite, or a marking when it has none.
  struct Piece {
    Marking marking;
    QImage image;  // a marking in front of a sprite, drawn once at the screen's density
    const Sprite* sprite = nullptr;
    Drawn drawn;
  };

  // Part of the field behind every sprite, drawn once: the markings there on the field's colour.
  struct Tile {
    QRect place;
    QImage image;
  };

  static Drawn drawnNow(const Sprite& sprite);
  // The markings among the pieces, on a ground colour, in an image of one place of the field.
  QImage drawnAlone(const QRect& place, QImage::Format format, const QColor& ground,
                    std::span<const Piece> pieces) const;
  // Draws what never changes again when the screen's density differs from the last paint's.
  void prepare();
  // Natively on Wayland, hands the sprites and what lies in front of any to a scene of surfaces.
  void startScene();
  // What shows of a piece: its picture, or nothing.
  const QImage& shown(const Piece& piece);
  const QImage& picture(int id);

  const PictureStore& pictures_;
  QColor fieldColour_;
  std::vector<Piece> pieces_;  // back to front, built once
  // The pieces behind the backmost sprite never change; elsewhere the field is plain colour.
  size_t backPieces_ = 0;
  std::vector<Tile> tiles_;
  qreal density_ = 0;           // the device pixel ratio the images were drawn at
  std::vector<QImage> ready_;   // each picture by id, converted once for painting
  std::vector<QRect> changes_;  // this event's repaints, kept to reuse their storage
  // Natively on Wayland, from the first change after the window shows: its pieces are
  // pieces_[backPieces_] on.
  std::unique_ptr<WaylandScene> scene_;
  bool sceneTried_ = false;
};

}  // namespace vantle
