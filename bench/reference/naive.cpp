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

const QColor kField(64, 64, 0);
const QColor kPaper(212, 208, 200);

// A figure of the scene: its size, its colour, where it starts and its step a tick, in pixels.
struct Figure {
  int width, height;
  QColor colour;
  bool round;
  QPoint start, step;
};

// Four players a team at the game's sizes, the keeper lying across its goal line, and the four
// balls.
std::vector<Figure> figures() {
  std::vector<Figure> all;
  const std::array<QColor, 2> teams{QColor(200, 30, 30), QColor(230, 200, 40)};
  for (int team = 0; team < 2; ++team) {
    for (int player = 0; player < 4; ++player) {
      const bool keeper = player == 0;
      all.push_back({keeper ? 106 : 30, keeper ? 30 : 106, teams[size_t(team)], false,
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
  // The field's markings where the game has them: the halfway band, the centre circle and the
  // six hoops, flat ovals with a thick rim, three at each end.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), kField);
    painter.fillRect(0, 352, kFieldWidth, 9, kPaper);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kPaper, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(452, 287, 137, 137));
    painter.setPen(QPen(QColor(192, 192, 0), 4));
    painter.setBrush(Qt::NoBrush);
    for (const int left : {128, 432, 728}) {
      for (const int top : {16, 696}) {
        painter.drawEllipse(QRectF(left, top, 169, 17));
      }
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
