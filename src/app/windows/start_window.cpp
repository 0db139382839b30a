#include "app/windows/start_window.h"

#include <QDateTime>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <exception>
#include <memory>

#include "app/looks/click_label.h"
#include "app/looks/fonts.h"
#include "app/looks/label_style.h"
#include "app/looks/twips.h"
#include "app/looks/window_background.h"
#include "app/looks/window_looks.h"
#include "app/looks/window_role.h"
#include "app/windows/fatal_error.h"
#include "app/windows/field_window.h"
#include "platform/stirred_random.h"

namespace vantle {

namespace {

const QRect kPanel = twipsRect(4320, 4320, 3615, 2535);
const QColor kPanelFill(192, 255, 192);

}  // namespace

StartWindow::StartWindow(MessageService& messages, const PictureFolders& pictureFolders)
    : messages_(messages), pictureFolders_(pictureFolders) {
  setObjectName(QStringLiteral("frmStart"));
  setWindowTitle(QStringLiteral("Vantle Demo"));
  readAsWindow(*this);
  setAttribute(Qt::WA_DeleteOnClose);
  fillBackground(*this, kWindowRed);
  resize(kNormalWindowSize);

  // Back to front, so the later labels lie on top where they overlap.
  const auto fits = LabelBox::fitsText;
  addLabel(*this, "Label1", QStringLiteral("Vantle Demo"), twipsRect(480, 1080, 5655, 885), fits,
           QColor(255, 255, 128), condensedFont(36, true));
  const QColor sky(128, 255, 255);
  addLabel(*this, "Label2",
           QStringLiteral("this demo definetly doesn't include pretty pictures and fancy menus"),
           twipsRect(3360, 2640, 11655, 435), fits, sky, sansFont(18, true));
  const QColor peach(255, 192, 128);
  auto* play =
      addLabel<ClickLabel>(*this, "Label3", QStringLiteral("play"), twipsRect(4800, 4800, 945, 555),
                           fits, peach, sansFont(24, true));
  auto* exit =
      addLabel<ClickLabel>(*this, "Label4", QStringLiteral("exit"), twipsRect(6480, 5760, 795, 555),
                           fits, peach, sansFont(24, true));
  addLabel(*this, "Label5",
           QStringLiteral("Tell us what you think of the gameplay: feedback@vantle.example.org"),
           twipsRect(2160, 7680, 8775, 375), LabelBox::layout, QColor(0, 128, 128), font());
  addLabel(*this, "Label6", QStringLiteral("a Vantle project game"),
           twipsRect(600, 2040, 3165, 435), fits, sky, sansFont(18, true));

  connect(play, &ClickLabel::clicked, this, &StartWindow::play);
  connect(exit, &ClickLabel::clicked, this, &StartWindow::close);
}

void StartWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
  painter.setBrush(kPanelFill);
  const qreal radius = std::min(kPanel.width(), kPanel.height()) / 8.0;
  painter.drawRoundedRect(QRectF(kPanel).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void StartWindow::play() {
  FieldWindow* field = nullptr;
  try {
    // Each run a match of its own: the clock seeds the draws and stirs them.
    field = new FieldWindow(
        messages_, pictureFolders_,
        std::make_unique<StirredRandom>(uint64_t(QDateTime::currentMSecsSinceEpoch()),
                                        StirredRandom::wallTimeOfDay));
  } catch (const std::exception& error) {
    endWithError(messages_, *this, QString::fromUtf8(error.what()));
    return;
  }
  openMaximized(*field);
  // Closed, not hidden: its memory goes before the field's first paint takes its own.
  close();
}

}  // namespace vantle
