#include "app/fatal_error.h"

#include <QCoreApplication>
#include <iostream>

namespace vantle {

void endWithError(MessageService& messages, const QString& reason) {
  std::cerr << reason.toStdString() << std::endl;
  messages.show(reason);
  QCoreApplication::exit(1);
}

}  // namespace vantle
