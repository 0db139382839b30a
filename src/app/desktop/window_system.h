#pragma once

#include <QPainter>
#include <QWidget>

namespace vantle {

// What the window manager is asked for, and what the game does itself where none does it.

// Asks for no frame at all, and for the window to stay out of the taskbar and the pager: window
// managers that honour a border alone draw a title bar with it, or draw nothing, so the window
// draws its own edge. Before the window first shows.
void askForNoFrame(QWidget& window);
// Places the window's client area in the middle of its screen, where the window system lets a
// window choose its place (X); the frame goes around it. Before the window first shows.
void centreOnScreen(QWidget& window);
// Keeps a window out of the frame Qt draws around windows on Wayland, whose minimize, maximize and
// close buttons and resize handles come whatever the window's hints ask for. Before the window
// first shows; on X it changes nothing.
void refuseToolkitFrame(QWidget& window);
// Whether the window system draws a frame around the shown window.
bool framedByWindowSystem(const QWidget& window);
// Where nothing frames the window, its own one-pixel edge is its frame.
void drawEdgeWhereUnframed(const QWidget& window, QPainter& painter);
// Shows a window maximized; where no window manager maximizes windows, the window takes the
// screen's available geometry itself.
void openMaximized(QWidget& window);

}  // namespace vantle
