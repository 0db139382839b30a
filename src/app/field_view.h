#pragma once

#include <QColor>
#include <QRect>
#include <QStaticText>
#include <QWidget>
#include <vector>

#include "app/picture_store.h"
#include "field/field.h"
#include "field/layout.h"

namespace vantle {

// Paints the field window's drawn objects, back to front: the shapes and labels of the layout
// and each sprite's current picture. Text boxes are real widgets laid over it.
class FieldView : public QWidget {
 public:
  FieldView(Field& field, const PictureStore& pictures, QWidget* parent = nullptr);

  // Schedules a repaint of the old and new place of every sprite that moved, changed picture or
  // was shown or hidden since it was last drawn; nothing else is repainted.
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // A sprite as it was last drawn: where, and with which picture.
  struct Drawn {
    QRect place;  // empty when nothing shows
    int pictureId = 0;
  };

  struct Piece {
    LayoutKind kind = LayoutKind::sprite;
    QRect box;  // pixels
    QColor fill, border;
    int borderPx = 0;
    QStaticText text;
    const Sprite* sprite = nullptr;
    Drawn drawn;
  };

  QColor colour(const Colour& colour) const;
  static Drawn drawnNow(const Sprite& sprite);
  void paintPiece(QPainter& painter, const Piece& piece) const;

  const PictureStore& pictures_;
  QColor fieldColour_;
  std::vector<Piece> pieces_;  // back to front, built once
};

}  // namespace vantle
