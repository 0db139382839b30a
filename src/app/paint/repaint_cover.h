#pragma once

#include <QRect>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace vantle {

// What one more rectangle of a repaint costs, in pixels repainted: about a microsecond against
// 2.7 ns a pixel, measured with Qt repainting N rectangles of A pixels a tick under Xvfb. The X
// scene's fill, copies and blends of a rectangle were not measured apart.
inline constexpr int kRepaintRectCost = 400;

// What to repaint after an event, as Qt and the X server take it best: a few rectangles that
// do not overlap, in the Y-X bands a QRegion keeps (bands of rows top to bottom, each cut into
// runs of columns left to right that neither overlap nor touch), so Qt uses them as they are.
// Two bands or two runs become one where the pixels that adds cost less than the rectangle it
// saves. Places kept out (a text box's opaque pixels) are never repainted.
class RepaintCover {
 public:
  // rectCost: what one rectangle costs to repaint, in pixels; at 0 nothing is joined that adds
  // a pixel, and the cover is the changes' region exactly.
  explicit RepaintCover(int rectCost);

  // Every pixel of the changes except those kept out, in bands. The span lives until the next
  // call; storage grows to the largest call and is kept.
  std::span<const QRect> of(std::span<const QRect> changes, std::span<const QRect> keptOut);

 private:
  // Columns [left, right) of a band.
  struct Run {
    int left, right;
  };
  // Rows [top, bottom), with runs_[first, first + count).
  struct Band {
    int top, bottom;
    size_t first, count;
  };

  void cutOut(std::span<const QRect> changes, std::span<const QRect> keptOut);
  // The pieces' exact bands, as QRegion would make them, each band's runs joined where that pays.
  void exactBands();
  // The runs of the pieces that span the rows [top, bottom), in scratch_, overlaps merged.
  void runsAcross(int top, int bottom);
  // Then, greedily, the two neighbouring bands whose joining saves the most.
  void joinBands();
  void joinRuns(Band& band);
  // What joining bands i and i + 1 saves; 0 if it would reach into a place kept out.
  int64_t joinGain(size_t i);
  // The runs of a and b as one band in scratch_, joined where that pays; false if they would
  // reach into a place kept out.
  bool unite(const Band& a, const Band& b);
  int64_t cost(int height, std::span<const Run> runs) const;
  bool reachesKeptOut(int top, int bottom, const Run& run) const;

  int rectCost_;
  std::span<const QRect> keptOut_;
  std::pair<int, int> keptOutRows_;  // the rows [first, second) any place kept out spans
  std::vector<QRect> pieces_;        // the changes less the places kept out
  std::vector<int> edges_;           // the rows where a piece starts or ends
  std::vector<Run> scratch_;
  std::vector<Band> bands_;
  std::vector<int64_t> gains_;  // of joining each band with the next
  std::vector<Run> runs_;       // room for pieces_.size() runs per band
  std::vector<QRect> cover_;
};

}  // namespace vantle
