#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QWidget>
#include <string>
#include <vector>

#include "app/field_view/field_widgets.h"
#include "app/field_view/picture_store.h"
#include "field/field.h"

namespace vantle::sim {

// A simulated match's field as the field window paints it: the window's own widgets, laid out by
// the window's own function in a window of their own on the offscreen platform, and painted by
// them. Needs a QApplication.
class FieldPicture {
 public:
  // The field, and the picture files its match loads, in the order it loads them: that order
  // gives them their ids.
  FieldPicture(Field& field, const std::vector<std::string>& loads);

  // As far as the layout reaches, in pixels.
  static QSize fieldSize();

  // The colours of the field's layout, the field's own first, and of every picture it can show.
  std::vector<QRgb> ownColours();
  // The field as it is now, with its text boxes, painted into the image from its top-left
  // corner; below and right of the field the window shows its own colour.
  void paint(QImage& image);
  // The field as its view alone paints it: the markings and the sprites that show, no text box.
  void paintView(QImage& image);

  // How much room a line of text written under the field takes, in pixels.
  static int lineUnderHeight();
  // A line of text under the field, written as the field's captions are.
  void writeUnder(QImage& image, const std::string& text);

 private:
  void loadPictures();
  void bringUpToDate(const QSize& size);

  Field& field_;
  const std::vector<std::string>& loads_;
  size_t loaded_ = 0;
  PictureStore pictures_;
  QWidget window_;
  FieldWidgets widgets_;
};

}  // namespace vantle::sim
