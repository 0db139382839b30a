#pragma once

#include <deque>
#include <string>
#include <vector>

#include "field/field.h"
#include "platform/random_source.h"
#include "platform/services.h"

namespace vantle::testing {

// Hands out scripted draws and counts stirs; running out of draws fails the test loudly.
class ScriptedRandom : public RandomSource {
 public:
  void script(std::initializer_list<float> values) { draws.insert(draws.end(), values); }
  float next() override {
    if (draws.empty()) {
      throw std::logic_error("no scripted draw left");
    }
    const float value = draws.front();
    draws.pop_front();
    ++drawn;
    return value;
  }
  void stir() override { ++stirs; }

  std::deque<float> draws;
  int drawn = 0;
  int stirs = 0;
};

// Answers the services at once and records every call in order.
class RecordingServices : public Services {
 public:
  Picture loadPicture(const std::string& fileName) override {
    loads.push_back(fileName);
    const bool upright =
        fileName.find("up") != std::string::npos || fileName.find("down") != std::string::npos;
    return {nextId++, upright ? 30 : 106, upright ? 106 : 30};
  }
  void showMessage(const std::string& text) override { calls.push_back("message:" + text); }
  void openResults() override { calls.push_back("results"); }

  std::vector<std::string> loads;
  std::vector<std::string> calls;
  int nextId = 100;
};

// A field with fake services and scripted draws, for scenes set up by hand.
struct Scene {
  RecordingServices services;
  ScriptedRandom random;
  Field field{services, random};
};

}  // namespace vantle::testing
