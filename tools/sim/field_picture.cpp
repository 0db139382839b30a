#include "field_picture.h"

#include <QApplication>
#include <QPainter>
#include <stdexcept>

#include "app/field_view/field_markings.h"
#include "app/looks/twips.h"
#include "field/layout.h"

namespace vantle::sim {

namespace {

// The pictures the match loads travel inside the simulator (tools/sim/CMakeLists.txt puts them
// here), so it needs no game installed beside it.
const char* const kPictureFolder = ":/sim-pictures";

// The line under the field is written like the caption over the user's score, half its height
// below the field.
constexpr const LayoutRow& kCaption = layoutRow("Label1");

void showScore(QLineEdit& box, const ScoreBox& score) {
  const QString text = QString::fromStdString(score.Text);
  if (box.text() != text) {
    box.setText(text);
  }
}

}  // namespace

FieldPicture::FieldPicture(Field& field, const std::vector<std::string>& loads)
    : field_(field),
      loads_(loads),
      pictures_(QString::fromLatin1(kPictureFolder)),
      // The pictures first: the view measures each shown sprite's picture as it lays it out.
      widgets_((loadPictures(), layOutField(window_, field, pictures_))) {
  window_.resize(fieldSize());
  // Shown, so that Text1 has the focus as in play; on the offscreen platform nothing appears.
  window_.show();
  window_.activateWindow();
  QApplication::processEvents();
}

QSize FieldPicture::fieldSize() {
  return {pixels(layoutExtent().width), pixels(layoutExtent().height)};
}

std::vector<QRgb> FieldPicture::ownColours() {
  bringUpToDate(window_.size());
  const QPalette& palette = widgets_.view->palette();
  std::vector<QRgb> colours{layoutColour(kFieldColour, palette).rgb()};
  for (const LayoutRow& row : fieldLayout()) {
    for (const Colour& colour : {row.fill, row.border}) {
      if (colour.source != Colour::Source::none) {
        colours.push_back(layoutColour(colour, palette).rgb());
      }
    }
  }
  for (size_t id = 1; id < kLayoutArt.size() + loaded_; ++id) {
    const QImage picture =
        pictures_.pixmap(int(id)).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
      for (int x = 0; x < picture.width(); ++x) {
        if (qAlpha(row[x]) == 255) {
          colours.push_back(row[x]);
        }
      }
    }
  }
  return colours;
}

void FieldPicture::loadPictures() {
  for (; loaded_ < loads_.size(); ++loaded_) {
    // The store numbers the pictures it loads as the match's services did.
    if (pictures_.load(loads_[loaded_]).id != int(kLayoutArt.size() + loaded_)) {
      throw std::logic_error("vantle-sim: the field's pictures are numbered otherwise");
    }
  }
}

void FieldPicture::bringUpToDate(const QSize& size) {
  loadPictures();
  showScore(*widgets_.team1, field_.team1);
  showScore(*widgets_.team2, field_.team2);
  widgets_.view->refresh();
  if (window_.size() != size) {
    window_.resize(size);
  }
}

void FieldPicture::paint(QImage& image) {
  bringUpToDate(image.size());
  window_.render(&image);
}

void FieldPicture::paintView(QImage& image) {
  bringUpToDate(image.size());
  widgets_.view->render(&image, {}, {}, QWidget::DrawWindowBackground);
}

int FieldPicture::lineUnderHeight() {
  return 2 * pixels(kCaption.height);
}

void FieldPicture::writeUnder(QImage& image, const std::string& text) {
  LayoutRow line = kCaption;
  line.text = text;
  line.top = fieldSize().height() * kTwipsPerPixel + kCaption.height / 2;
  QPainter painter(&image);
  paintMarking(painter, layoutMarking(line, widgets_.view->palette(), widgets_.view->font()));
}

}  // namespace vantle::sim
