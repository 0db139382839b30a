#pragma once

#include <xcb/xcb.h>

#include <QObject>

namespace vantle {

// Qt paints in windows of true colour and of 8-bit gray scale alone. On an X screen of 8-bit
// palette colours the game asks Qt (with -visual) for the screen's gray-scale visual: its id, on
// the connection's screen of that number; XCB_NONE where Qt paints in the screen's own visual
// or there is none.
xcb_visualid_t grayVisualForQt(xcb_connection_t* x, int screenNumber);

// A window of that visual shows its colormap's colours, and Qt leaves the one it gives it empty
// (all black): every window Qt makes gets a ramp from black to white instead, a pixel of gray v
// showing gray v.
class GrayColours : public QObject {
 public:
  explicit GrayColours(xcb_visualid_t visual) : visual_(visual) {}
  ~GrayColours() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  xcb_visualid_t visual_;
  xcb_connection_t* x_ = nullptr;
  xcb_colormap_t ramp_ = XCB_NONE;  // made with the first window
};

}  // namespace vantle
