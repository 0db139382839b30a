#include "movie.h"

#include <QImage>
#include <algorithm>
#include <optional>

#include "field_picture.h"
#include "gif_stream.h"
#include "movie_frames.h"
#include "offscreen_app.h"
#include "replaced_file.h"
#include "sim_clock.h"

namespace vantle::sim {

namespace {

// GIF delays are in hundredths of a second.
constexpr uint64_t kTickDelay = SimClock::kTickMs / 10;
constexpr uint64_t kEndDelay = 200;
// The file takes the movie in pieces of about this many bytes, however long the match.
constexpr size_t kWrittenAtOnce = size_t(1) << 16;

QSize pictureSize() {
  return FieldPicture::fieldSize() + QSize(0, FieldPicture::lineUnderHeight());
}

QSize movieSize(double scale) {
  const QSize full = pictureSize();
  return {std::max(1, qRound(full.width() * scale)), std::max(1, qRound(full.height() * scale))};
}

// What the movie's colours are chosen from: the field as the match opens, with a line under it
// that holds every character an end message can have.
QImage look(FieldPicture& picture) {
  QImage image(pictureSize(), QImage::Format_RGB32);
  picture.paint(image);
  std::string characters;
  for (char c = ' '; c <= '~'; ++c) {
    characters += c;
  }
  picture.writeUnder(image, characters);
  return image;
}

}  // namespace

const bool kMovieBuiltIn = true;

struct Movie::Making {
  Making(const MovieOptions& options, Field& field, const std::vector<std::string>& loads)
      : options(options),
        file(options.file),
        picture(field, loads),
        palette(picture.ownColours(), look(picture)),
        gif([this](std::span<const uint8_t> bytes) { send(bytes); },
            movieSize(options.scale).width(), movieSize(options.scale).height(), palette.colours()),
        frames(gif, palette, movieSize(options.scale)) {
    gif.loopForever();
  }

  // The field now is the stretch's next frame, at this tick; the one before it is written.
  void take(uint64_t tick) {
    if (taken) {
      write((tick - *taken) * kTickDelay);
    }
    if (painted.size() != pictureSize()) {
      painted = QImage(pictureSize(), QImage::Format_RGB32);
    }
    picture.paint(painted);
    taken = tick;
  }
  void write(uint64_t delay) {
    if (options.scale == 1) {
      frames.add(painted, delay);
    } else {
      QImage shrunk =
          painted.scaled(movieSize(options.scale), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      frames.add(shrunk, delay);
    }
  }
  void send(std::span<const uint8_t> bytes) {
    unsent.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (unsent.size() >= kWrittenAtOnce) {
      file.write(unsent);
      unsent.clear();
    }
  }

  const MovieOptions options;
  // The movie goes to the file as it is made, and the file in place of the target at the end.
  ReplacingFile file;
  std::string unsent;
  OffscreenApplication app;
  FieldPicture picture;
  MoviePalette palette;
  GifStream gif;
  MovieFrames frames;
  QImage painted;                         // the frame taken last, not yet written
  std::optional<uint64_t> taken;          // its tick
  std::optional<std::string> endMessage;  // once the stretch's last frame is taken
};

Movie::Movie(const MovieOptions& options, Field& field, const std::vector<std::string>& loads)
    : making_(std::make_unique<Making>(options, field, loads)) {}

Movie::~Movie() = default;

void Movie::afterTick(uint64_t tick, const std::function<std::string()>& endMessage) {
  Making& m = *making_;
  const MovieOptions& options = m.options;
  if (m.endMessage || tick < options.from) {
    return;
  }
  const bool last = options.to == tick;
  if (last || (tick - options.from) % options.every == 0) {
    m.take(tick);
  }
  if (last) {
    m.endMessage = endMessage();
  }
}

void Movie::finish(uint64_t tick, const std::string& endMessage) {
  Making& m = *making_;
  // A run that ended before the stretch began has its last frame alone.
  if (!m.endMessage) {
    if (m.taken != tick) {
      m.take(tick);
    }
    m.endMessage = endMessage;
  }
  m.picture.writeUnder(m.painted, *m.endMessage);
  m.write(kEndDelay);
  m.gif.finish();
  m.file.write(m.unsent);
  m.file.replace();
}

}  // namespace vantle::sim
