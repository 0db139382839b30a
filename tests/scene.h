#pragma once

#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "field/direction.h"
#include "field/field.h"
#include "match/match.h"
#include "platform/random_source.h"
#include "sim_services.h"

namespace vantle {

// A module in a failure message, by its place in the list of modules.
inline void PrintTo(Module module, std::ostream* out) {
  *out << "module " << int(module);
}

}  // namespace vantle

namespace vantle::testing {

inline void place(Sprite& sprite, float left, float top) {
  sprite.Left = left;
  sprite.Top = top;
}

// Own at (5000, 5000) and other where own minus other is (dTop, dLeft), as windows measure it.
inline void placeApart(Sprite& own, Sprite& other, float dTop, float dLeft) {
  place(own, 5000, 5000);
  place(other, 5000 - dLeft, 5000 - dTop);
}

// Hands out scripted draws and counts stirs; running out of draws fails the test loudly. Within
// a MatchScene's tick each module draws from the draws scripted for it, so a test says whose
// draws it scripts; a module called on its own draws from the plain script.
class ScriptedRandom : public RandomSource {
 public:
  void script(std::initializer_list<float> values) { draws_.insert(draws_.end(), values); }
  void script(Module module, std::initializer_list<float> values) {
    std::deque<float>& draws = byModule_[module];
    draws.insert(draws.end(), values);
  }
  float next() override {
    std::deque<float>& draws = running ? byModule_[*running] : draws_;
    if (draws.empty()) {
      throw std::logic_error(running ? "no scripted draw left for module " +
                                           std::to_string(int(*running))
                                     : "no scripted draw left");
    }
    const float value = draws.front();
    draws.pop_front();
    ++drawn;
    return value;
  }
  void stir() override { ++stirs; }

  std::optional<Module> running;  // the module of a MatchScene's tick that runs now
  int drawn = 0;
  int stirs = 0;

 private:
  std::deque<float> draws_;
  std::map<Module, std::deque<float>> byModule_;
};

// A field with the recording services and scripted draws, for scenes set up by hand.
struct Scene {
  sim::SimServices services;
  ScriptedRandom random;
  Field field{services, random};
};

// Where a match scene's krobbers stand at first.
enum class Krobbers : uint8_t { asLaidOut, parked };

// A scene with its match loaded, as the field window's Load leaves it.
struct MatchScene : Scene {
  explicit MatchScene(Krobbers krobbers = Krobbers::asLaidOut) {
    match.load();
    if (krobbers == Krobbers::parked) {
      parkKrobbers();
    }
  }

  // The top right corner of the krobbers' box: out of every figure's reach wherever its own box
  // lets it stand (the nearest, the opponents' keeper, stands 840 below it).
  void parkKrobbers() {
    place(field.krobber, 14880, 0);
    place(field.krobber2, 14880, 0);
  }

  // The draw r for each module that draws in the first tick: the glisp, the opponents' seeker,
  // the beaters and the krobbers start their runs.
  void scriptWanderers(float r) {
    for (const Module module :
         {Module::glispmodule, Module::oppseekermodule, Module::oppbeatermodule,
          Module::beatermodule, Module::krobbermodule, Module::krobbermodule2}) {
      random.script(module, {r});
    }
  }
  // One tick of the match; each module draws from the draws scripted for it.
  void tick() {
    match.tick([this](Module module) {
      random.running = module;
      ran.push_back(module);
    });
    random.running.reset();
  }

  Match match{field};
  std::vector<Module> ran;  // every module the scene's ticks ran, in order
};

}  // namespace vantle::testing
