#include "app/looks/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace vantle {

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect caption = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  painter.drawItemText(caption, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), text(),
                       QPalette::ButtonText);
}

}  // namespace vantle
