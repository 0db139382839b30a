#pragma once

#include <QLineEdit>
#include <QWidget>

#include "app/field_view/field_view.h"
#include "app/field_view/picture_store.h"
#include "field/field.h"

namespace vantle {

// The widgets of the field window as it lays them out.
struct FieldWidgets {
  FieldView* view;
  QLineEdit* team1;
  QLineEdit* team2;
  QLineEdit* text1;
};

// Lays the field out in a window: the window in the field's colour, the view over all of it and
// the layout's text boxes over the view, Text1 with the focus. The field window does it so, and
// the simulator's pictures of the field too.
FieldWidgets layOutField(QWidget& window, Field& field, const PictureStore& pictures);

}  // namespace vantle
