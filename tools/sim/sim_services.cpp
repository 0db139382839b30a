#include "sim_services.h"

namespace vantle::sim {

Picture SimServices::loadPicture(const std::string& fileName) {
  // The figures' art: standing 30 x 106 pixels when facing up or down, lying when sideways.
  if (fileName.ends_with("up.gif") || fileName.ends_with("down.gif")) {
    return {nextId_++, 30, 106};
  }
  if (fileName.ends_with("left.gif") || fileName.ends_with("right.gif")) {
    return {nextId_++, 106, 30};
  }
  throw PictureLoadError(fileName + ": no such picture");
}

}  // namespace vantle::sim
