// The naive field: what a straightforward Qt program showing the match would do. The field and
// its markings are painted by the window; the eight players and four balls are labels holding
// pictures with alpha, moved every tick; and every tick asks for a repaint of the whole window.
// Three 50 ms timers run, as the field window's do, of Qt's default type.
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <vector>

#include "reference_app.h"

namespace {

using reference::kFieldHeight;
using reference::kFieldWidth;

// A figure of the scene: its size, its colour, where it starts and its step a tick, in pixels.
struct Figure {
  int width, height;
  QColor colour;
  bool round;
  QPoint start, step;
};

// Four players a team, as tall as the game's, and the four balls.
std::vector<Figure> figures() {
  std::vector<Figure> all;
  const std::array<QColor, 2> teams{QColor(200, 30, 30), QColor(230, 200, 40)};
  for (int team = 0; team < 2; ++team) {
    for (int player = 0; player < 4; ++player) {
      all.push_back({30, 106, teams[size_t(team)], false,
                     QPoint(120 + player * 230, team == 0 ? 560 : 90),
                     QPoint(player % 2 == 0 ? 3 : -4, team == 0 ? -2 - player : 2 + player)});
    }
  }
  all.push_back({36, 36, QColor(60, 60, 60), true, QPoint(512, 456), QPoint(5, -3)});
  all.push_back({36, 36, QColor(60, 60, 60), true, QPoint(672, 264), QPoint(-4, 4)});
  all.push_back({36, 36, QColor(210, 20, 20), true, QPoint(500, 360), QPoint(2, 5)});
  all.push_back({18, 18, QColor(250, 210, 60), true, QPoint(300, 300), QPoint(6, 5)});
  return all;
}

QPixmap pictureOf(const Figure& figure) {
  QPixmap picture(figure.width, figure.height);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(figure.colour.darker(200), 2));
  painter.setBrush(figure.colour);
  const QRectF inside(1, 1, figure.width - 2, figure.height - 2);
  if (figure.round) {
    painter.drawEllipse(inside);
  } else {
    painter.drawRoundedRect(inside, 8, 8);
  }
  return picture;
}

class NaiveField : public QWidget {
 public:
  NaiveField() {
    for (const Figure& figure : figures()) {
      auto* label = new QLabel(this);
      label->setPixmap(pictureOf(figure));
      label->setGeometry(QRect(figure.start, QSize(figure.width, figure.height)));
      moving_.push_back({label, figure.step});
    }
    connect(&tickTimer_, &QTimer::timeout, this, [this] { tick(); });
    connect(&flightTimer_, &QTimer::timeout, this, [this] { ++flights_; });
    connect(&throwTimer_, &QTimer::timeout, this, [this] { ++throws_; });
    for (QTimer* timer : {&tickTimer_, &flightTimer_, &throwTimer_}) {
      timer->start(50);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 0));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(230, 230, 200), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(0, kFieldHeight / 2, kFieldWidth, kFieldHeight / 2);
    painter.drawEllipse(QPointF(kFieldWidth / 2.0, kFieldHeight / 2.0), 90, 90);
    for (const int top : {20, kFieldHeight - 140}) {
      painter.drawRect(QRectF(280, top, kFieldWidth - 560, 120));
    }
    // Three hoops at each end, rings.
    painter.setPen(QPen(QColor(240, 200, 60), 5));
    for (int hoop = 0; hoop < 3; ++hoop) {
      const double left = kFieldWidth / 2.0 + (hoop - 1) * 160;
      painter.drawEllipse(QPointF(left, 50), 26, 26);
      painter.drawEllipse(QPointF(left, kFieldHeight - 50), 26, 26);
    }
  }

 private:
  struct Moving {
    QLabel* label;
    QPoint step;
  };

  // Every figure one step on, turned back at the field's edges; then the whole window again.
  void tick() {
    for (Moving& figure : moving_) {
      QRect place = figure.label->geometry().translated(figure.step);
      if (place.left() < 0 || place.right() >= kFieldWidth) {
        figure.step.rx() = -figure.step.x();
      }
      if (place.top() < 0 || place.bottom() >= kFieldHeight) {
        figure.step.ry() = -figure.step.y();
      }
      place = figure.label->geometry().translated(figure.step);
      figure.label->move(place.topLeft());
    }
    update();
  }

  std::vector<Moving> moving_;
  QTimer tickTimer_, flightTimer_, throwTimer_;
  long flights_ = 0, throws_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  NaiveField field;
  reference::showAsAsked(field, "bench-naive");
  reference::quitAfterAsked(app);
  return app.exec();
}
