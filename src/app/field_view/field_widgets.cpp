#include "app/field_view/field_widgets.h"

#include <QVBoxLayout>
#include <string_view>

#include "app/field_view/field_markings.h"
#include "app/looks/locked_text_box.h"
#include "app/looks/twips.h"
#include "app/looks/window_background.h"
#include "field/layout.h"

namespace vantle {

namespace {

QLineEdit* textBox(FieldView& view, const char* name) {
  const LayoutRow& row = layoutRow(name);
  const QString text = QString::fromUtf8(row.text.data(), qsizetype(row.text.size()));
  // The layout's disabled boxes are its score boxes, which are locked too.
  QLineEdit* box = row.enabled ? new QLineEdit(text, &view) : new LockedTextBox(text, &view);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(twipsRect(row.left, row.top, row.width, row.height));
  return box;
}

}  // namespace

FieldWidgets layOutField(QWidget& window, Field& field, const PictureStore& pictures) {
  fillBackground(window, layoutColour(kFieldColour, window.palette()));
  auto* view = new FieldView(field, pictures, &window);
  view->setObjectName(QStringLiteral("field"));
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  const FieldWidgets widgets{view, textBox(*view, "team1"), textBox(*view, "team2"),
                             textBox(*view, "Text1")};
  widgets.text1->setFocus();
  return widgets;
}

}  // namespace vantle
