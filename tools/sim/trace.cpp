#include "trace.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "field/layout.h"

namespace vantle::sim {

namespace {

void writePlace(std::ostream& out, float place) {
  char text[64];
  // Whole places as plain digits; others as the shortest text that reads back the same float.
  const auto end = place == std::trunc(place)
                       ? std::to_chars(text, text + sizeof text, place, std::chars_format::fixed)
                       : std::to_chars(text, text + sizeof text, place);
  out.write(text, end.ptr - text);
}

// Score texts and messages are plain: digits, letters, blanks and "!".
void writeString(std::ostream& out, std::string_view text) {
  out << '"' << text << '"';
}

// Which picture a figure shows: its layout row's, none, or an entry of its own set.
std::string_view pictureName(const Sprite& sprite, std::string_view row, const PictureSet& own) {
  if (sprite.Picture.id == 0) {
    return "none";
  }
  if (sprite.Picture == layoutPicture(layoutRow(row).art)) {
    return "layout";
  }
  constexpr std::array<std::string_view, 4> kEntries{"up", "down", "left", "right"};
  for (size_t i = 0; i < kEntries.size(); ++i) {
    if (sprite.Picture.id == own.entries[i].id) {
      return kEntries[i];
    }
  }
  throw std::logic_error("the " + std::string(row) + " shows a picture not its own");
}

}  // namespace

void writeTraceLine(std::ostream& out, uint64_t tick, const Match& match) {
  const Field& field = match.field;
  const std::array<std::pair<std::string_view, const Sprite*>, 12> sprites{{
      {"player", &field.player},
      {"oppseeker", &field.oppseeker},
      {"keeper", &field.keeper},
      {"oppkeeper", &field.oppkeeper},
      {"chaser", &field.chaser},
      {"oppchaser", &field.oppchaser},
      {"beater", &field.beater},
      {"oppbeater", &field.oppbeater},
      {"glisp", &field.glisp},
      {"pombel", &field.pombel},
      {"krobber", &field.krobber},
      {"krobber2", &field.krobber2},
  }};
  // The figures come first in the same order, each with the set its pictures are taken from.
  const std::array<const PictureSet*, 8> pictureSets{
      &field.pictures,
      &match.oppseekermodule.pictures,
      &match.keepermodule.pictures,
      &match.oppkeepermodule.pictures,
      &match.chasermodule.pictures,
      &match.oppchasermodule.pictures,
      &match.beatermodule.pictures,
      &match.oppbeatermodule.pictures,
  };

  out << "{\"tick\":" << tick << ",\"sprites\":{";
  for (size_t i = 0; i < sprites.size(); ++i) {
    const auto& [name, sprite] = sprites[i];
    out << (i == 0 ? "\"" : ",\"") << name << "\":[";
    writePlace(out, sprite->Left);
    out << ',';
    writePlace(out, sprite->Top);
    out << ']';
  }
  out << "},\"pictures\":{";
  for (size_t i = 0; i < pictureSets.size(); ++i) {
    const auto& [name, sprite] = sprites[i];
    out << (i == 0 ? "\"" : ",\"") << name << "\":\"" << pictureName(*sprite, name, *pictureSets[i])
        << '"';
  }
  out << "},\"glispVisible\":" << (field.glisp.Visible ? "true" : "false")
      << ",\"timer2\":" << (field.Timer2.Enabled ? "true" : "false")
      << ",\"timer3\":" << (field.Timer3.Enabled ? "true" : "false") << ",\"team1\":";
  writeString(out, field.team1.Text);
  out << ",\"team2\":";
  writeString(out, field.team2.Text);
  out << "}\n";
}

void writeEndLine(std::ostream& out, std::string_view message, const Field& field,
                  std::string_view verdict) {
  out << "{\"end\":";
  writeString(out, message);
  out << ",\"team1\":";
  writeString(out, field.team1.Text);
  out << ",\"team2\":";
  writeString(out, field.team2.Text);
  out << ",\"verdict\":";
  writeString(out, verdict);
  out << "}\n";
}

}  // namespace vantle::sim
