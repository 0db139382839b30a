#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "field/field.h"
#include "options.h"

namespace vantle::sim {

// Whether this simulator makes movies: the field window's widgets paint them, and a build
// without the shell has none.
extern const bool kMovieBuiltIn;

// The match as an animated GIF: a frame for every tick of the options' stretch (or every K-th),
// each the field as the field window paints it after that tick's events, shown for 50 ms a
// tick until the next; the last held two seconds with the end message under the field. Each frame
// goes to the file as it is made, so a long match takes no more memory than a short one.
class Movie {
 public:
  // Made as the match is set up: the field and the picture files its match loaded. Throws
  // CannotWrite, before anything is drawn, when no file can be written where the options say.
  Movie(const MovieOptions& options, Field& field, const std::vector<std::string>& loads);
  ~Movie();

  // The field after tick n's events, 0 as the match opens. The text under the field, asked for
  // only when this is the stretch's last frame. Throws CannotWrite when the file takes no more.
  void afterTick(uint64_t tick, const std::function<std::string()>& endMessage);
  // The run ended after tick n with this message: the last frame, then the file in place of the
  // target. Throws CannotWrite when the file cannot be written.
  void finish(uint64_t tick, const std::string& endMessage);

 private:
  struct Making;
  std::unique_ptr<Making> making_;
};

}  // namespace vantle::sim
