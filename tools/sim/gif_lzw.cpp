#include "gif_lzw.h"

#include <algorithm>
#include <cstring>

namespace vantle::sim {

namespace {

// giflib's limit: the table clears once its next entry would be the largest 12-bit code.
constexpr uint32_t kLastEntry = 4095;

// Codes packed from the lowest bit up into sub-blocks, as giflib buffers them.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<uint8_t>& blocks) : blocks_(blocks) {}

  void put(uint32_t code, int bits) {
    pending_ |= uint64_t(code) << pendingBits_;
    pendingBits_ += bits;
    while (pendingBits_ >= 8) {
      byte(uint8_t(pending_));
      pending_ >>= 8;
      pendingBits_ -= 8;
    }
  }
  void flush() {
    if (pendingBits_ > 0) {
      byte(uint8_t(pending_));
    }
  }

 private:
  void byte(uint8_t value) {
    if (blockStart_ == kNoBlock || blocks_[blockStart_] == 255) {
      blockStart_ = blocks_.size();
      blocks_.push_back(0);
    }
    ++blocks_[blockStart_];
    blocks_.push_back(value);
  }

  static constexpr size_t kNoBlock = ~size_t(0);
  std::vector<uint8_t>& blocks_;
  uint64_t pending_ = 0;
  int pendingBits_ = 0;
  size_t blockStart_ = kNoBlock;
};

// How many pixels from the first on hold this index, counted up to a limit.
size_t runOf(std::span<const uint8_t> pixels, uint8_t index, size_t limit) {
  pixels = pixels.first(std::min(limit, pixels.size()));
  size_t n = 0;
  uint64_t eight;
  std::memset(&eight, index, sizeof eight);
  while (n + 8 <= pixels.size()) {
    uint64_t block;
    std::memcpy(&block, pixels.data() + n, sizeof block);
    if (block != eight) {
      break;
    }
    n += 8;
  }
  while (n < pixels.size() && pixels[n] == index) {
    ++n;
  }
  return n;
}

}  // namespace

GifLzw::GifLzw()
    : next_(size_t(kCodes) * 256, kNone), runIndex_(kCodes, 0), runLength_(kCodes, 0), runs_(256) {
  used_.reserve(kCodes);
}

void GifLzw::clear(int codeSize) {
  for (const uint32_t slot : used_) {
    next_[slot] = kNone;
  }
  used_.clear();
  for (uint32_t index = 0; index < (1u << codeSize); ++index) {
    runIndex_[index] = uint8_t(index);
    runLength_[index] = 1;
    runs_[index].assign({kNone, uint16_t(index)});
  }
}

void GifLzw::add(uint32_t code, uint32_t index, uint32_t entry) {
  const uint32_t slot = code * 256 + index;
  next_[slot] = uint16_t(entry);
  used_.push_back(slot);
  // A run one longer than the longest the table knew, for it would have been found otherwise.
  if (isRunOf(code, index)) {
    runIndex_[entry] = uint8_t(index);
    runLength_[entry] = uint16_t(runs_[index].size());
    runs_[index].push_back(uint16_t(entry));
  } else {
    runLength_[entry] = 0;
  }
}

void GifLzw::encode(std::span<const uint8_t> pixels, int codeSize, std::vector<uint8_t>& blocks) {
  const uint32_t clearCode = 1u << codeSize, endCode = clearCode + 1;
  int bits = codeSize + 1;
  uint32_t running = endCode + 1, limit = 1u << bits;
  CodeWriter writer(blocks);
  // As giflib does: a code goes out at the present width, which then grows once the table has
  // reached it.
  const auto write = [&](uint32_t code) {
    writer.put(code, bits);
    if (running >= limit && code <= kLastEntry) {
      limit = 1u << ++bits;
    }
  };
  clear(codeSize);
  write(clearCode);

  uint32_t code = pixels.empty() ? 0 : pixels[0];
  for (size_t i = 1; i < pixels.size();) {
    const uint8_t index = pixels[i];
    if (const std::vector<uint16_t>& runs = runs_[index];
        isRunOf(code, index) && runLength_[code] + 1u < runs.size()) {
      // The code is the index repeated and the table knows it longer: as many steps as the
      // pixels and the table allow, each of which a lookup would have taken.
      const size_t steps = runOf(pixels.subspan(i), index, runs.size() - 1 - runLength_[code]);
      code = runs[runLength_[code] + steps];
      i += steps;
      continue;
    }
    if (const uint16_t found = next_[code * 256 + index]; found != kNone) {
      code = found;
      ++i;
      continue;
    }
    write(code);
    if (running >= kLastEntry) {
      write(clearCode);
      running = endCode + 1;
      bits = codeSize + 1;
      limit = 1u << bits;
      clear(codeSize);
    } else {
      add(code, index, running++);
    }
    code = index;
    ++i;
  }
  if (!pixels.empty()) {
    write(code);
  }
  write(endCode);
  writer.flush();
}

}  // namespace vantle::sim
