#include "app/fatal_error.h"

#include <QCoreApplication>
#include <iostream>

namespace vantle {

void endWithError(MessageService& messages, QWidget& owner, const QString& reason) {
  std::cerr << reason.toStdString() << std::endl;
  messages.show(owner, reason);
  QCoreApplication::exit(1);
}

}  // namespace vantle
