#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <memory>
#include <span>
#include <vector>

#include "app/field_view/field_markings.h"
#include "app/field_view/picture_store.h"
#include "app/paint/piece_scene.h"
#include "app/paint/repaint_cover.h"
#include "field/field.h"

namespace vantle {

// Paints the field window's drawn objects, back to front: the shapes and labels of the layout
// and each sprite's current picture. Text boxes are real widgets laid over it, as its children.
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
  void childEvent(QChildEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A sprite as it was last drawn: its picture's place, and the part of it the picture paints.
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

  // The rows [top, bottom) of tiles_[first, first + count), which all span those rows.
  struct Band {
    int top, bottom;
    size_t first, count;
  };

  // A picture as the view uses it: converted once for painting, and the part of it that is
  // not transparent, found once.
  struct Ready {
    QImage image;  // at density_, made at the first paint that shows it
    QRect painted;
    bool measured = false;
  };

  Drawn drawnNow(const Sprite& sprite);
  // The markings among the pieces, on a ground colour, in an image of one place of the field.
  QImage drawnAlone(const QRect& place, QImage::Format format, const QColor& ground,
                    std::span<const Piece> pieces) const;
  // Draws what never changes again when the density painted at differs from the last paint's.
  void prepare(qreal density);
  Ready& ready(int id);
  const QImage& image(int id);
  QRect painted(int id);
  // What lies behind every sprite in a rectangle, each pixel once: tiles, and the field's
  // colour where none lies.
  void paintGround(QPainter& painter, const QRect& dirty) const;
  // The parts of the widgets laid over the view that they paint opaque.
  void measureKeptOut();
  // Hands the sprites and what lies in front of any to a scene the window system shows: of
  // surfaces natively on Wayland, a window of its own on X. Before the first paint only the X
  // scene is tried; Qt has no Wayland surface for the window yet.
  void startScene(bool beforePaint);
  // What shows of a piece: its picture, or nothing.
  const QImage& shown(const Piece& piece);

  const PictureStore& pictures_;
  QColor fieldColour_;
  std::vector<Piece> pieces_;  // back to front, built once
  // The pieces behind the backmost sprite never change; elsewhere the field is plain colour.
  size_t backPieces_ = 0;
  // The markings behind every sprite, drawn once on the field's colour, in Y-X bands as a QRegion
  // keeps its rectangles.
  std::vector<GroundTile> tiles_;
  std::vector<Band> bands_;
  qreal density_ = 0;           // the device pixel ratio the images were drawn at
  std::vector<Ready> ready_;    // by picture id
  std::vector<QRect> keptOut_;  // what the widgets over the view hide whatever lies beneath
  bool keptOutStale_ = true;
  std::vector<QRect> changes_;  // this event's, kept to reuse their storage
  RepaintCover cover_;
  // From the first change after the window shows: its pieces are pieces_[backPieces_] on.
  std::unique_ptr<PieceScene> scene_;
  bool sceneTried_ = false;
};

}  // namespace vantle
