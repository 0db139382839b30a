#include "app/windows/message_box_service.h"

#include <QEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "app/desktop/dialog_placement.h"
#include "app/desktop/window_system.h"
#include "app/looks/window_looks.h"

namespace vantle {

namespace {

class MessageBox : public QMessageBox {
 public:
  MessageBox(QWidget& owner, const QString& text)
      : QMessageBox(QMessageBox::NoIcon, kProgramTitle, text, QMessageBox::Ok, &owner) {
    // A box to read and close with OK: on Wayland it goes without Qt's frame and the minimize and
    // maximize buttons that come with it.
    refuseToolkitFrame(*this);
  }

  // Qt sizes a box as it shows it, after its window is made, and asks the window manager for the
  // new size; cage keeps an X window at the size it was made with, which left the box an empty
  // 100x30. A first showing off the screen sizes it, and its window is made again at that size.
  void takeItsSize() {
    setAttribute(Qt::WA_DontShowOnScreen);
    show();
    hide();
    destroy();
    setAttribute(Qt::WA_DontShowOnScreen, false);
  }

  // Qt centres a dialog over its window as it shows it but leaves the place to the window
  // manager, and fluxbox put the box at the screen's top-left corner, away from the field. A
  // place of the box's own is one the window manager keeps. Once the box has its size.
  void placeOverOwner() { adjustPosition(parentWidget()); }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    // Qt sizes a box by its screen, and a screen of no size (RandR reporting no monitor) would
    // leave it no width: never mapped, the match would stand behind it for ever.
    if (screen()->availableGeometry().isEmpty()) {
      setFixedSize(sizeHint());
    }
  }
  void paintEvent(QPaintEvent* event) override {
    QMessageBox::paintEvent(event);
    QPainter painter(this);
    drawEdgeWhereUnframed(*this, painter);
  }
};

// The code that showed the message runs on the window's behalf until the box returns, so the
// window outlives the box: closing the window takes the box down, and the window's deletion on
// close waits until the box has returned.
class OwnerHeld : public QObject {
 public:
  OwnerHeld(QWidget& owner, QDialog& box)
      : owner_(owner), box_(box), deletesOnClose_(owner.testAttribute(Qt::WA_DeleteOnClose)) {
    owner_.setAttribute(Qt::WA_DeleteOnClose, false);
    owner_.installEventFilter(this);
  }
  ~OwnerHeld() override {
    owner_.removeEventFilter(this);
    owner_.setAttribute(Qt::WA_DeleteOnClose, deletesOnClose_);
    if (closed_ && deletesOnClose_) {
      owner_.deleteLater();
    }
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      closed_ = true;
      box_.reject();
    }
    return false;
  }

 private:
  QWidget& owner_;
  QDialog& box_;
  const bool deletesOnClose_;
  bool closed_ = false;
};

}  // namespace

void MessageBoxService::show(QWidget& owner, const QString& text) {
  // The box is a child of the window, so it lives on the heap like any child.
  const QPointer<MessageBox> box = new MessageBox(owner, text);
  box->takeItsSize();
  box->placeOverOwner();
  askToBePlacedAsModalDialog(*box);
  {
    const OwnerHeld held(owner, *box);
    box->exec();
  }
  delete box;
}

}  // namespace vantle
