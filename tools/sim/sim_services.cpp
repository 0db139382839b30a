#include "sim_services.h"

#include <string_view>

namespace vantle::sim {

Picture SimServices::loadPicture(const std::string& fileName) {
  // A picture file beside the game, at the size art/pictures.txt gives it.
  for (const PictureFile& file : pictures::beside) {
    if (fileName == std::string_view(file.name)) {
      return {nextId_++, file.widthPx, file.heightPx};
    }
  }
  throw PictureLoadError(fileName + ": no such picture");
}

}  // namespace vantle::sim
