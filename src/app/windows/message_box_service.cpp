#include "app/windows/message_box_service.h"

#include <QEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>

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

// The code that showed the message runs on the window's behalf until the box returns, so the
// window outlives it: closing the window takes the box down, and a deletion asked for meanwhile
// waits until then.
class OwnerHeld : public QObject {
 public:
  OwnerHeld(QWidget& owner, QDialog& box) : owner_(owner), box_(box) {
    owner_.installEventFilter(this);
  }
  ~OwnerHeld() override {
    owner_.removeEventFilter(this);
    if (deletionAsked_) {
      owner_.deleteLater();
    }
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      box_.reject();
    } else if (event->type() == QEvent::DeferredDelete) {
      deletionAsked_ = true;
      box_.reject();
      return true;
    }
    return false;
  }

 private:
  QWidget& owner_;
  QDialog& box_;
  bool deletionAsked_ = false;
};

}  // namespace

void MessageBoxService::show(QWidget& owner, const QString& text) {
  // The box is a child of the window, so it lives on the heap like any child.
  const QPointer<MessageBox> box = new MessageBox(owner, text);
  {
    const OwnerHeld held(owner, *box);
    box->exec();
  }
  delete box;
}

}  // namespace vantle
