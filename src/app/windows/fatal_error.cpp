#include "app/windows/fatal_error.h"

#include <QCoreApplication>
#include <cstdio>

namespace vantle {

void endWithError(MessageService& messages, QWidget& owner, const QString& reason) {
  std::fprintf(stderr, "%s\n", reason.toUtf8().constData());
  messages.show(owner, reason);
  QCoreApplication::exit(1);
}

}  // namespace vantle
