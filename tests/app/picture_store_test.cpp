#include "app/picture_store.h"
#include "field/layout.h"
#include "shell_test.h"

namespace vantle {
namespace {

TEST(PictureStore, HoldsTheLayoutArtAndNumbersLoadedPicturesAfterIt) {
  PictureStore store(QCoreApplication::applicationDirPath());
  for (int art = 1; art < kLayoutArtCount; ++art) {
    const Picture picture = layoutPicture(LayoutArt(art));
    EXPECT_EQ(store.pixmap(picture.id).size(), QSize(picture.widthPx, picture.heightPx)) << art;
  }

  EXPECT_EQ(store.load("player1up.gif"), (Picture{9, 30, 106}));
  EXPECT_EQ(store.load("player2left.gif"), (Picture{10, 106, 30}));
  EXPECT_EQ(store.pixmap(10).size(), QSize(106, 30));
  EXPECT_TRUE(store.pixmap(10).hasAlpha());
}

}  // namespace
}  // namespace vantle
