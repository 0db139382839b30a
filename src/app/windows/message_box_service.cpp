#include "app/windows/message_box_service.h"

#include <QMessageBox>
#include <QPainter>

#include "app/desktop/window_system.h"

namespace vantle {

namespace {

class MessageBox : public QMessageBox {
 public:
  MessageBox(QWidget& owner, const QString& text)
      : QMessageBox(QMessageBox::NoIcon, QStringLiteral("Vantle"), text, QMessageBox::Ok, &owner) {
    // A box to read and close with OK: on Wayland it goes without Qt's frame and the minimize and
    // maximize buttons that come with it.
    refuseToolkitFrame(*this);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QMessageBox::paintEvent(event);
    QPainter painter(this);
    drawEdgeWhereUnframed(*this, painter);
  }
};

}  // namespace

void MessageBoxService::show(QWidget& owner, const QString& text) {
  MessageBox box(owner, text);
  box.exec();
}

}  // namespace vantle
