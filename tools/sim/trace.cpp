/*
 * Writes a match's state as lines of JSON, put together piece by piece on the stream. A tick line
 * walks the table of figures twice, first for places and then for pictures, and reaches the
 * field's sprites and picture sets through the member pointers each figure holds. The table thus
 * sets the names and their order in the line.
 */
#include "trace.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "field/figures.h"
#include "field/layout.h"

namespace vantle::sim {

namespace {

// Fixed form keeps 100000 from coming out as 1e+05; 12.5 stays 12.5.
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
  // Tested before the entries, so a picture that matches both reads as "layout".
  if (sprite.Picture == layoutPicture(layoutRow(row).art)) {
    return "layout";
  }
  // Names go by index, so their order must follow that of the set's entries.
  constexpr std::array<std::string_view, 4> kEntries{"up", "down", "left", "right"};
  for (size_t i = 0; i < kEntries.size(); ++i) {
    if (sprite.Picture.id == own.entries[i].id) {
      return kEntries[i];
    }
  }
  // Nothing in runSingle catches this, so it ends the run, with the start of the line already
  // written.
  throw std::logic_error("the " + std::string(row) + " shows a picture not its own");
}

}  // namespace

void writeTraceLine(std::ostream& out, uint64_t tick, const Field& field) {
  out << "{\"tick\":" << tick << ",\"sprites\":{";
  // Holds the opening quote of the next name; after the first entry it gains a comma, so none
  // trails the last one.
  const char* separator = "\"";
  for (const Figure* figure : kFigures) {
    const Sprite& sprite = field.*figure->sprite;
    out << separator << figure->name << "\":[";
    writePlace(out, sprite.Left);
    out << ',';
    writePlace(out, sprite.Top);
    out << ']';
    separator = ",\"";
  }
  out << "},\"pictures\":{";
  separator = "\"";
  for (const Figure* figure : kFigures) {
    // Figures without a set of their own are left out, and the separator changes only once an
    // entry is written.
    if (figure->pictures != nullptr) {
      out << separator << figure->name << "\":\""
          << pictureName(field.*figure->sprite, figure->name, field.*figure->pictures) << '"';
      separator = ",\"";
    }
  }
  out << "},\"glispVisible\":" << (field.glisp.Visible ? "true" : "false")
      << ",\"timer2\":" << (field.upFlight().Enabled ? "true" : "false")
      << ",\"timer3\":" << (field.downFlight().Enabled ? "true" : "false") << ",\"team1\":";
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
