/*
 * Fills a new field from the layout table, sprites through the figure list, timers and score boxes
 * by row name. Later lookups of a sprite by name search the same figure list.
 */
#include "field/field.h"

#include <stdexcept>
#include <string>

#include "field/figures.h"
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
  for (const Figure* figure : kFigures) {
    // The figure holds a pointer to member, which picks the sprite out of this field.
    place(this->*figure->sprite, figure->name);
  }
  // Of the three timers only Timer1's row is enabled, so both pombel flights start off.
  Timer1.Enabled = layoutRow("Timer1").enabled;
  Timer2.Enabled = layoutRow("Timer2").enabled;
  Timer3.Enabled = layoutRow("Timer3").enabled;
  team1.Text = layoutRow("team1").text;
  team2.Text = layoutRow("team2").text;
}

Sprite& Field::sprite(std::string_view name) {
  if (const Figure* figure = findFigure(name)) {
    return this->*figure->sprite;
  }
  throw std::out_of_range("no figure " + std::string(name));
}

}  // namespace vantle
