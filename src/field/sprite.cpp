/*
 * Swaps a sprite's picture; id 0 keeps the old size, and 40 pixels become 600 twips.
 */
#include "field/sprite.h"

namespace vantle {

void Sprite::show(const vantle::Picture& picture) {
  Picture = picture;
  if (picture.id != 0) {
    Width = picture.widthPx * kTwipsPerPixel;
    Height = picture.heightPx * kTwipsPerPixel;
  }
}

}  // namespace vantle
