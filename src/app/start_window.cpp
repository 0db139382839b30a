#include "app/start_window.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <exception>

#include "app/click_label.h"
#include "app/fatal_error.h"
#include "app/field_window.h"
#include "app/fonts.h"
#include "app/label_style.h"
#include "app/twips.h"
#include "app/window_background.h"
#include "app/window_looks.h"

namespace vantle {

namespace {

// The panel must hold both clickable labels: "exit" spans 6480 to 7275 twips across, within the
// panel's 4320 to 7935.
const QRect kPanel = twipsRect(4320, 4320, 3615, 2535);
const QColor kPanelFill(192, 255, 192);

// A label as wide and high as its text, its top-left corner at a place in twips.
template <typename Label = QLabel>
Label* addLabel(QWidget* window, const char* name, const QString& text, int left, int top,
                const QColor& colour, const QFont& font) {
  auto* label = new Label(text, window);
  styleLabel(*label, name, colour, font);
  label->move(twipsPoint(left, top));
  label->adjustSize();
  return label;
}

}  // namespace

StartWindow::StartWindow(MessageService& messages, const QString& pictureDirectory)
    : messages_(messages), pictureDirectory_(pictureDirectory) {
  setObjectName(QStringLiteral("frmStart"));
  setWindowTitle(QStringLiteral("Vantle Demo"));
  setAttribute(Qt::WA_DeleteOnClose);
  fillBackground(*this, kWindowRed);
  resize(kNormalWindowSize);

  // Back to front, so the later labels lie on top where they overlap.
  addLabel(this, "Label1", QStringLiteral("Vantle Demo"), 480, 1080, QColor(255, 255, 128),
           condensedFont(36, true));
  const QColor sky(128, 255, 255);
  addLabel(this, "Label2",
           QStringLiteral("this demo definetly doesn't include pretty pictures and fancy menus"),
           3360, 2640, sky, sansFont(18, true));
  const QColor peach(255, 192, 128);
  auto* play = addLabel<ClickLabel>(this, "Label3", QStringLiteral("play"), 4800, 4800, peach,
                                    sansFont(24, true));
  auto* exit = addLabel<ClickLabel>(this, "Label4", QStringLiteral("exit"), 6480, 5760, peach,
                                    sansFont(24, true));
  auto* feedback = new QLabel(
      QStringLiteral("Tell us what you think of the gameplay: feedback@vantle.example.org"), this);
  styleLabel(*feedback, "Label5", QColor(0, 128, 128), font());
  feedback->setGeometry(twipsRect(2160, 7680, 8775, 375));
  addLabel(this, "Label6", QStringLiteral("a Vantle project game"), 600, 2040, sky,
           sansFont(18, true));

  connect(play, &ClickLabel::clicked, this, &StartWindow::play);
  connect(exit, &ClickLabel::clicked, this, &StartWindow::close);
}

void StartWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
  painter.setBrush(kPanelFill);
  const qreal radius = std::min(kPanel.width(), kPanel.height()) / 8.0;
  // The half-pixel inset puts the one-pixel outline on pixel centres, so antialiasing does not
  // smear its straight sides over two pixels, and keeps it inside the panel.
  painter.drawRoundedRect(QRectF(kPanel).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void StartWindow::play() {
  FieldWindow* field = nullptr;
  try {
    field = new FieldWindow(messages_, pictureDirectory_);
  } catch (const std::exception& error) {
    endWithError(messages_, QString::fromUtf8(error.what()));
    return;
  }
  field->showMaximized();
  // Closed, not hidden: its memory goes before the field's first paint takes its own.
  close();
}

}  // namespace vantle
