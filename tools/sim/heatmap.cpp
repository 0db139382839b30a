#include "heatmap.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <new>

#include "field/layout.h"
#include "field_picture.h"
#include "offscreen_app.h"
#include "platform/stirred_random.h"
#include "sim_services.h"

namespace vantle::sim {

namespace {

// A cell is the glisp's step wide; the picture has a pixel for 15 twips, as the window does. The
// cells count where a figure is in the match, in twips, not the pixel it is drawn at: a cell is
// a whole 10 pixels, so the two part only for a figure within half a pixel of a cell's edge.
constexpr int kCellTwips = 150;
constexpr int kCellPixels = kCellTwips / kTwipsPerPixel;

int upTo(int twips, int unit) {
  return (twips + unit - 1) / unit;
}

// The 99th percentile of the counts of the cells visited at all.
uint64_t highCount(const std::vector<uint64_t>& counts) {
  std::vector<uint64_t> visited;
  std::ranges::copy_if(counts, std::back_inserter(visited), [](uint64_t n) { return n > 0; });
  if (visited.empty()) {
    return 0;
  }
  const auto high = visited.begin() + std::ptrdiff_t(visited.size() * 99 / 100);
  std::ranges::nth_element(visited, high);
  return *high;
}

}  // namespace

const bool kHeatmapBuiltIn = true;

Heatmap::Heatmap() {
  columns_ = upTo(layoutExtent().width, kCellTwips);
  rows_ = upTo(layoutExtent().height, kCellTwips);
  for (auto& counts : counts_) {
    counts.assign(size_t(columns_ * rows_), 0);
  }
}

void Heatmap::add(const Field& field) {
  const Sprite* const figures[] = {&field.glisp, &field.pombel, &field.player};
  for (size_t i = 0; i < counts_.size(); ++i) {
    const Sprite& sprite = *figures[i];
    const int column =
        std::clamp(int(sprite.Left + sprite.Width / 2.0f) / kCellTwips, 0, columns_ - 1);
    const int row = std::clamp(int(sprite.Top + sprite.Height / 2.0f) / kCellTwips, 0, rows_ - 1);
    ++counts_[i][size_t(row * columns_ + column)];
  }
}

void Heatmap::merge(const Heatmap& other) {
  for (size_t i = 0; i < counts_.size(); ++i) {
    std::ranges::transform(counts_[i], other.counts_[i], counts_[i].begin(), std::plus<>());
  }
}

std::string Heatmap::png() const {
  // The field as the window paints it, with no figure on it: a field of its own, every sprite
  // hidden, painted by the window's own view.
  const OffscreenApplication app;
  SimServices services;
  StirredRandom random(0, [] { return 0u; });
  Field field(services, random);
  for (const LayoutRow& row : fieldLayout()) {
    if (row.kind == LayoutKind::sprite) {
      field.sprite(row.name).Visible = false;
    }
  }
  FieldPicture background(field, services.loads);
  QImage picture(FieldPicture::fieldSize(), QImage::Format_ARGB32);
  background.paintView(picture);
  QPainter painter(&picture);

  // Each figure's density as the opacity of its colour, smoothed to pixels. Full colour from the
  // 99th percentile of the visited cells up: the starting places and the centre spot hold far
  // more ticks than the rest and would fade everything else.
  const QColor colours[] = {QColor(255, 215, 0), QColor(255, 40, 40), QColor(60, 160, 255)};
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (size_t i = 0; i < counts_.size(); ++i) {
    const auto& counts = counts_[i];
    const double full = double(std::max<uint64_t>(1, highCount(counts)));
    QImage layer(columns_, rows_, QImage::Format_ARGB32);
    for (int row = 0; row < rows_; ++row) {
      for (int column = 0; column < columns_; ++column) {
        QColor c = colours[i];
        const double density = double(counts[size_t(row * columns_ + column)]) / full;
        c.setAlphaF(std::sqrt(std::min(1.0, density)) * 0.85);
        layer.setPixelColor(column, row, c);
      }
    }
    painter.drawImage(QRect(0, 0, columns_ * kCellPixels, rows_ * kCellPixels), layer);
  }
  painter.end();
  // Encoded in memory, where only memory can run out; the file is written by checked calls of
  // our own, which say why a write failed.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) {
    throw std::bad_alloc();
  }
  return bytes.toStdString();
}

}  // namespace vantle::sim
