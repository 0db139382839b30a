#include "platform/stirred_random.h"

#include <chrono>
#include <ctime>

namespace vantle {

namespace {

// splitmix64: a full-period step and a strong output mix in a few instructions.
uint64_t mixed(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

}  // namespace

StirredRandom::StirredRandom(uint64_t seed, Clock timeOfDay)
    : state_(mixed(seed)), timeOfDay_(std::move(timeOfDay)) {}

float StirredRandom::next() {
  state_ += kGolden;
  // The top 24 bits fill a float's mantissa exactly, so the value is below 1.
  return float(mixed(state_) >> 40) * 0x1.0p-24f;
}

void StirredRandom::stir() {
  // Adding (not xor-ing) keeps two stirs at the same moment from cancelling out.
  state_ = mixed(state_ + timeOfDay_() * kGolden);
}

uint32_t StirredRandom::wallTimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return uint32_t((local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + millis);
}

}  // namespace vantle
