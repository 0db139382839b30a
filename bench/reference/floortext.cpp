// The floor with the field's text: a label and the three text boxes of the field window (the two
// scores and the focused key box), in the game's sans. Text brings in the font stack
// (fontconfig, FreeType, HarfBuzz and the font files), which every window of the game pays for.
#include <QFont>
#include <QLabel>
#include <QLineEdit>

#include "reference_app.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QFont sans(QStringLiteral("Liberation Sans"));
  sans.setPixelSize(16);
  app.setFont(sans);

  QWidget window;
  QLabel caption(QStringLiteral("Team 1"), &window);
  caption.setGeometry(8, 670, 105, 19);
  QLineEdit userScore(QStringLiteral("0"), &window);
  userScore.setGeometry(8, 696, 105, 19);
  QLineEdit oppScore(QStringLiteral("0"), &window);
  oppScore.setGeometry(920, 696, 105, 19);
  QLineEdit keys(QStringLiteral("Text1"), &window);
  keys.setGeometry(264, 736, 121, 19);
  keys.setFocus();
  reference::showAsAsked(window, "bench-floortext");
  reference::quitAfterAsked(app);
  return app.exec();
}
