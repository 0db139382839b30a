// The icon an uninstalled game gives its windows: drawn for each size a title bar, a panel or a
// task switcher asks for, so no desktop scales one size down into a blur.
#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QSize>

#include "app/looks/window_icon.h"
#include "shell_test.h"

namespace vantle {
namespace {

const QList<int> kSizes{16, 22, 24, 32, 48, 64};

TEST(WindowIcon, HoldsThePanelAndTaskSwitcherSizesEachAsDrawnForIt) {
  const QIcon icon = builtInWindowIcon();
  QList<QSize> expected;
  for (const int side : kSizes) {
    expected << QSize(side, side);
  }
  EXPECT_EQ(icon.availableSizes(), expected);
  for (const int side : kSizes) {
    SCOPED_TRACE(side);
    const QString drawn =
        QStringLiteral(VANTLE_ART_DIR "/icons/hicolor/%1x%1/apps/" VANTLE_APP_ID ".png").arg(side);
    EXPECT_EQ(icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32),
              QImage(drawn).convertToFormat(QImage::Format_ARGB32));
  }
}

}  // namespace
}  // namespace vantle
