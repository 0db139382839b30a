#include <stdexcept>

#include "movie.h"

namespace vantle::sim {

// Built without Qt, whose widgets paint the frames: the options refuse --movie, so no movie is
// ever made; these only let the single run, which names one, link.
const bool kMovieBuiltIn = false;

struct Movie::Making {};

Movie::Movie(const MovieOptions&, Field&, const std::vector<std::string>&) {
  throw std::logic_error("vantle-sim: no movie in a build without Qt");
}

Movie::~Movie() = default;

void Movie::afterTick(uint64_t, const std::function<std::string()>&) {}

void Movie::finish(uint64_t, const std::string&) {}

}  // namespace vantle::sim
