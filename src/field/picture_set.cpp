/*
 * Loads a figure's pictures by index; a null name leaves its entry as it was.
 */
#include "field/picture_set.h"

namespace vantle {

void PictureSet::load(Services& services, const PictureFiles& files) {
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i] != nullptr) {
      entries[i] = services.loadPicture(files[i]);
    }
  }
}

}  // namespace vantle
