#include "app/paint/repaint_cover.h"

#include <algorithm>
#include <iterator>

#include "app/paint/meet.h"

namespace vantle {

namespace {

// The parts of a rectangle outside a hole in it: above, below, left and right of the hole.
template <typename Out>
void subtract(const QRect& from, const QRect& hole, Out out) {
  const QRect cut = from & hole;
  if (from.top() < cut.top()) {
    out(QRect(QPoint(from.left(), from.top()), QPoint(from.right(), cut.top() - 1)));
  }
  if (cut.bottom() < from.bottom()) {
    out(QRect(QPoint(from.left(), cut.bottom() + 1), from.bottomRight()));
  }
  if (from.left() < cut.left()) {
    out(QRect(QPoint(from.left(), cut.top()), QPoint(cut.left() - 1, cut.bottom())));
  }
  if (cut.right() < from.right()) {
    out(QRect(QPoint(cut.right() + 1, cut.top()), QPoint(from.right(), cut.bottom())));
  }
}

}  // namespace

RepaintCover::RepaintCover(int rectCost) : rectCost_(std::max(rectCost, 0)) {}

std::span<const QRect> RepaintCover::of(std::span<const QRect> changes,
                                        std::span<const QRect> keptOut) {
  keptOut_ = keptOut;
  keptOutRows_ = {0, 0};
  for (const QRect& hole : keptOut) {
    keptOutRows_ = keptOutRows_.first == keptOutRows_.second
                       ? std::pair(hole.top(), hole.bottom() + 1)
                       : std::pair(std::min(keptOutRows_.first, hole.top()),
                                   std::max(keptOutRows_.second, hole.bottom() + 1));
  }
  cutOut(changes, keptOut);
  exactBands();
  joinBands();
  cover_.clear();
  for (const Band& band : bands_) {
    for (const Run& run : std::span(runs_).subspan(band.first, band.count)) {
      cover_.emplace_back(run.left, band.top, run.right - run.left, band.bottom - band.top);
    }
  }
  return cover_;
}

void RepaintCover::cutOut(std::span<const QRect> changes, std::span<const QRect> keptOut) {
  pieces_.clear();
  std::ranges::copy_if(changes, std::back_inserter(pieces_),
                       [](const QRect& change) { return !change.isEmpty(); });
  for (const QRect& hole : keptOut) {
    // The parts a piece leaves outside this hole are outside it for good.
    const size_t before = pieces_.size();
    for (size_t i = 0; i < before; ++i) {
      if (!meet(pieces_[i], hole)) {
        continue;
      }
      const QRect whole = pieces_[i];
      pieces_[i] = QRect();
      subtract(whole, hole, [&](const QRect& part) {
        if (pieces_[i].isEmpty()) {
          pieces_[i] = part;
        } else {
          pieces_.push_back(part);
        }
      });
    }
    std::erase_if(pieces_, [](const QRect& piece) { return piece.isEmpty(); });
  }
}

void RepaintCover::exactBands() {
  edges_.clear();
  for (const QRect& piece : pieces_) {
    edges_.push_back(piece.top());
    edges_.push_back(piece.bottom() + 1);
  }
  std::ranges::sort(edges_);
  edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
  // So that a band finds its runs in order.
  std::ranges::sort(pieces_, {}, &QRect::left);

  // A band's runs each hold a piece of their own, so a band never has more runs than there are
  // pieces.
  const size_t room = pieces_.size();
  runs_.resize(std::max(runs_.size(), room * edges_.size()));
  bands_.clear();
  for (size_t edge = 0; edge + 1 < edges_.size(); ++edge) {
    const int top = edges_[edge];
    const int bottom = edges_[edge + 1];
    runsAcross(top, bottom);
    if (scratch_.empty()) {
      continue;
    }
    if (!bands_.empty() && bands_.back().bottom == top &&
        std::ranges::equal(
            std::span(runs_).subspan(bands_.back().first, bands_.back().count), scratch_,
            [](const Run& a, const Run& b) { return a.left == b.left && a.right == b.right; })) {
      bands_.back().bottom = bottom;
      continue;
    }
    const Band band{top, bottom, bands_.size() * room, scratch_.size()};
    std::ranges::copy(scratch_, runs_.begin() + std::ptrdiff_t(band.first));
    bands_.push_back(band);
  }
  for (Band& band : bands_) {
    joinRuns(band);
  }
}

void RepaintCover::runsAcross(int top, int bottom) {
  scratch_.clear();
  for (const QRect& piece : pieces_) {
    if (piece.top() <= top && bottom <= piece.bottom() + 1) {
      scratch_.push_back({piece.left(), piece.right() + 1});
    }
  }
  size_t count = 0;
  for (const Run& run : scratch_) {
    if (count > 0 && run.left <= scratch_[count - 1].right) {
      scratch_[count - 1].right = std::max(scratch_[count - 1].right, run.right);
    } else {
      scratch_[count++] = run;
    }
  }
  scratch_.resize(count);
}

void RepaintCover::joinBands() {
  // Only the gains beside a join change.
  gains_.clear();
  for (size_t i = 0; i + 1 < bands_.size(); ++i) {
    gains_.push_back(joinGain(i));
  }
  while (!gains_.empty()) {
    const auto best = std::ranges::max_element(gains_);
    if (*best <= 0) {
      return;
    }
    const size_t i = size_t(best - gains_.begin());
    Band& joined = bands_[i];
    unite(joined, bands_[i + 1]);
    joined.bottom = bands_[i + 1].bottom;
    joined.count = scratch_.size();
    std::ranges::copy(scratch_, runs_.begin() + std::ptrdiff_t(joined.first));
    bands_.erase(bands_.begin() + std::ptrdiff_t(i) + 1);
    gains_.erase(best);
    if (i > 0) {
      gains_[i - 1] = joinGain(i - 1);
    }
    if (i < gains_.size()) {
      gains_[i] = joinGain(i);
    }
  }
}

int64_t RepaintCover::joinGain(size_t i) {
  const Band& a = bands_[i];
  const Band& b = bands_[i + 1];
  if (!unite(a, b)) {
    return 0;
  }
  return cost(a.bottom - a.top, std::span(runs_).subspan(a.first, a.count)) +
         cost(b.bottom - b.top, std::span(runs_).subspan(b.first, b.count)) -
         cost(b.bottom - a.top, scratch_);
}

void RepaintCover::joinRuns(Band& band) {
  const int height = band.bottom - band.top;
  Run* runs = runs_.data() + band.first;
  size_t count = 0;
  for (size_t i = 0; i < band.count; ++i) {
    if (count > 0) {
      Run& last = runs[count - 1];
      const Run joined{last.left, runs[i].right};
      if (int64_t(runs[i].left - last.right) * height < rectCost_ &&
          !reachesKeptOut(band.top, band.bottom, joined)) {
        last = joined;
        continue;
      }
    }
    runs[count++] = runs[i];
  }
  band.count = count;
}

bool RepaintCover::unite(const Band& a, const Band& b) {
  scratch_.clear();
  std::ranges::merge(std::span(runs_).subspan(a.first, a.count),
                     std::span(runs_).subspan(b.first, b.count), std::back_inserter(scratch_), {},
                     &Run::left, &Run::left);
  const int height = b.bottom - a.top;
  size_t count = 0;
  for (const Run& run : scratch_) {
    if (count > 0) {
      Run& last = scratch_[count - 1];
      if (run.left <= last.right) {
        last.right = std::max(last.right, run.right);
        continue;
      }
      const Run joined{last.left, run.right};
      if (int64_t(run.left - last.right) * height < rectCost_ &&
          !reachesKeptOut(a.top, b.bottom, joined)) {
        last = joined;
        continue;
      }
    }
    scratch_[count++] = run;
  }
  scratch_.resize(count);
  return std::ranges::none_of(scratch_,
                              [&](const Run& run) { return reachesKeptOut(a.top, b.bottom, run); });
}

int64_t RepaintCover::cost(int height, std::span<const Run> runs) const {
  int64_t pixels = 0;
  for (const Run& run : runs) {
    pixels += int64_t(run.right - run.left) * height;
  }
  return int64_t(rectCost_) * int64_t(runs.size()) + pixels;
}

bool RepaintCover::reachesKeptOut(int top, int bottom, const Run& run) const {
  if (bottom <= keptOutRows_.first || keptOutRows_.second <= top) {
    return false;
  }
  const QRect place(run.left, top, run.right - run.left, bottom - top);
  return std::ranges::any_of(keptOut_, [&](const QRect& hole) { return meet(hole, place); });
}

}  // namespace vantle
