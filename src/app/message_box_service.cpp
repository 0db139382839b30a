#include "app/message_box_service.h"

#include <QApplication>
#include <QMessageBox>

namespace vantle {

void MessageBoxService::show(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vantle"), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

}  // namespace vantle
