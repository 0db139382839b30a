#include "field/layout.h"

#include <algorithm>

#include "field/figures.h"

namespace vantle {

namespace {

// A sprite row without its figure, or a figure without its row, stops the build.
constexpr bool figuresMatchLayout() {
  int spriteRows = 0;
  for (const LayoutRow& row : fieldLayout()) {
    if (row.kind == LayoutKind::sprite) {
      ++spriteRows;
      // Names, not pointers, are compared: the sanitizers' null checks keep a pointer comparison
      // out of a constant expression.
      if (std::ranges::none_of(kFigures,
                               [&](const Figure* figure) { return figure->name == row.name; })) {
        return false;
      }
    }
  }
  return spriteRows == int(kFigures.size());
}
static_assert(figuresMatchLayout(), "the layout's sprite rows and the figures differ");

}  // namespace

Picture layoutPicture(LayoutArt art) {
  const PictureFile& file = kLayoutArt.at(size_t(art));
  return {int(art), file.widthPx, file.heightPx};
}

}  // namespace vantle
