#pragma once

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QSize>

namespace vantle::testing {

// A GIF made with giflib rather than by the game or its art generator, so the loader is tried on
// files it had no part in. Its pixels follow a pattern of sixteen colours that differs from row to
// row and from frame to frame, so a frame or row decoded out of place shows.
struct GifPlan {
  int width = 40;
  int height = 24;
  int frames = 1;
  bool interlaced = false;
  bool transparent = true;  // palette entry 0 is transparent
};

QByteArray makeGif(const GifPlan& plan);
// A GIF of makeGif's with another canvas size in its header and another place and size given for
// its first frame, its pixels unchanged.
QByteArray claimingSizes(const GifPlan& plan, QSize screen, QRect firstFrame);
// The colour of a pixel of the first frame as makeGif draws it, transparent where entry 0 is.
QColor firstFrameColour(const GifPlan& plan, int x, int y);

}  // namespace vantle::testing
