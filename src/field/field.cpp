#include "field/field.h"

#include <array>
#include <utility>

#include "field/layout.h"

namespace vantle {

namespace {

void place(Sprite& sprite, std::string_view name) {
  const LayoutRow& row = layoutRow(name);
  sprite.Left = float(row.left);
  sprite.Top = float(row.top);
  sprite.Width = row.width;
  sprite.Height = row.height;
  sprite.Visible = row.visible;
  sprite.Picture = layoutPicture(row.art);
}

}  // namespace

Field::Field(Services& services, RandomSource& random) : services(services), random(random) {
  for (const LayoutRow& row : fieldLayout()) {
    if (row.kind == LayoutKind::sprite) {
      place(*sprite(row.name), row.name);
    }
  }
  Timer1.Enabled = layoutRow("Timer1").enabled;
  Timer2.Enabled = layoutRow("Timer2").enabled;
  Timer3.Enabled = layoutRow("Timer3").enabled;
  team1.Text = layoutRow("team1").text;
  team2.Text = layoutRow("team2").text;
}

Sprite* Field::sprite(std::string_view name) {
  const std::array<std::pair<std::string_view, Sprite*>, 12> sprites{{
      {"krobber2", &krobber2},
      {"krobber", &krobber},
      {"beater", &beater},
      {"oppbeater", &oppbeater},
      {"oppchaser", &oppchaser},
      {"chaser", &chaser},
      {"pombel", &pombel},
      {"oppkeeper", &oppkeeper},
      {"keeper", &keeper},
      {"glisp", &glisp},
      {"oppseeker", &oppseeker},
      {"player", &player},
  }};
  for (const auto& [spriteName, sprite] : sprites) {
    if (spriteName == name) {
      return sprite;
    }
  }
  return nullptr;
}

}  // namespace vantle
