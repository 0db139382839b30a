#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vantle::sim {

// The LZW data of a GIF image exactly as giflib's own encoder writes it, the same codes, code
// sizes and clears byte for byte, only faster where one index runs on: a frame that holds what
// moved is mostly the transparent index. Its tables are allocated once.
class GifLzw {
 public:
  GifLzw();

  // The data of an image of indices below 1 << codeSize (2 to 8), appended as sub-blocks of up
  // to 255 bytes, each behind its length byte, without the empty block that ends them.
  void encode(std::span<const uint8_t> pixels, int codeSize, std::vector<uint8_t>& blocks);

 private:
  static constexpr int kCodes = 4096;
  static constexpr uint16_t kNone = 0;  // no entry: code 0 is an index, never an entry

  void clear(int codeSize);
  void add(uint32_t code, uint32_t index, uint32_t entry);

  // Whether a code is the string of one index repeated.
  bool isRunOf(uint32_t code, uint32_t index) const {
    return runLength_[code] != 0 && runIndex_[code] == index;
  }

  std::vector<uint16_t> next_;  // an entry by the code it extends and the index after it
  std::vector<uint32_t> used_;  // the slots of next_ filled since the last clear
  // Where a code is one index repeated: which, and how often (0 where it is not).
  std::vector<uint8_t> runIndex_;
  std::vector<uint16_t> runLength_;
  std::vector<std::vector<uint16_t>> runs_;  // each index's repeated strings by length, from 1
};

}  // namespace vantle::sim
