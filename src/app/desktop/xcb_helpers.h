#pragma once

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace vantle {

// An X reply, freed as xcb asks.
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
XcbReply<Reply> xcbReply(Reply* reply) {
  return {reply, &std::free};
}

// Qt's own X connection, or nullptr on any other window system. Qt's offscreen platform has an
// X11 interface too, with a connection of its own when a display is set, but no X windows.
inline xcb_connection_t* qtXConnection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr
             ? nullptr
             : x11->connection();
}

}  // namespace vantle
