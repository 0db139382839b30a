#include "app/desktop/dialog_placement.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace vantle {

namespace {

// The interfaces of mutter's gtk_shell1 protocol up to version 4, whose headers no package
// ships: every request and event up to the last one used, so each message the compositor sends
// can be read. libwayland takes the arguments' interfaces through pointers to non-const.
extern const wl_interface kGtkSurfaceInterface;
std::array<const wl_interface*, 6> noTypes{};
std::array<const wl_interface*, 2> getGtkSurfaceTypes{&kGtkSurfaceInterface, &wl_surface_interface};
std::array<const wl_interface*, 1> systemBellTypes{&kGtkSurfaceInterface};

const std::array<wl_message, 4> kGtkShellRequests{{
    {"get_gtk_surface", "no", getGtkSurfaceTypes.data()},
    {"set_startup_id", "?s", noTypes.data()},
    {"system_bell", "2?o", systemBellTypes.data()},
    {"notify_launch", "3s", noTypes.data()},
}};
const std::array<wl_message, 1> kGtkShellEvents{{{"capabilities", "u", noTypes.data()}}};
const wl_interface kGtkShellInterface{"gtk_shell1",
                                      4,
                                      int(kGtkShellRequests.size()),
                                      kGtkShellRequests.data(),
                                      int(kGtkShellEvents.size()),
                                      kGtkShellEvents.data()};

constexpr uint32_t kGetGtkSurface = 0;
constexpr uint32_t kSetModal = 1;
constexpr uint32_t kRelease = 5;
constexpr uint32_t kReleaseSince = 4;

const std::array<wl_message, 6> kGtkSurfaceRequests{{
    {"set_dbus_properties", "?s?s?s?s?s?s", noTypes.data()},
    {"set_modal", "", noTypes.data()},
    {"unset_modal", "", noTypes.data()},
    {"present", "u", noTypes.data()},
    {"request_focus", "3?s", noTypes.data()},
    {"release", "4", noTypes.data()},
}};
const std::array<wl_message, 2> kGtkSurfaceEvents{{
    {"configure", "a", noTypes.data()},
    {"configure_edges", "2a", noTypes.data()},
}};
const wl_interface kGtkSurfaceInterface{"gtk_surface1",
                                        4,
                                        int(kGtkSurfaceRequests.size()),
                                        kGtkSurfaceRequests.data(),
                                        int(kGtkSurfaceEvents.size()),
                                        kGtkSurfaceEvents.data()};

struct Shell {
  wl_proxy* shell = nullptr;
};

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface,
               uint32_t version) {
  if (std::string_view(interface) == kGtkShellInterface.name) {
    static_cast<Shell*>(data)->shell = static_cast<wl_proxy*>(
        wl_registry_bind(registry, name, &kGtkShellInterface,
                         std::min(version, uint32_t(kGtkShellInterface.version))));
  }
}
void withdrawn(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener kRegistryListener{announced, withdrawn};

// The dialog's modal kind, asked for on its first exposure: its surface then has its toplevel,
// which the compositor places as the first picture comes. Kept while the dialog lives.
class ModalDialogRequest : public QObject {
 public:
  ModalDialogRequest(QWidget& dialog, wl_display* display)
      : QObject(&dialog), window_(*dialog.windowHandle()), display_(display) {
    window_.installEventFilter(this);
  }
  ~ModalDialogRequest() override {
    window_.removeEventFilter(this);
    if (surface_ != nullptr) {
      if (wl_proxy_get_version(surface_) >= kReleaseSince) {
        wl_proxy_marshal_flags(surface_, kRelease, nullptr, wl_proxy_get_version(surface_),
                               WL_MARSHAL_FLAG_DESTROY);
      } else {
        wl_proxy_destroy(surface_);
      }
    }
    if (shell_ != nullptr) {
      wl_proxy_destroy(shell_);
    }
    if (queue_ != nullptr) {
      wl_display_flush(display_);
      wl_event_queue_destroy(queue_);
    }
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && queue_ == nullptr) {
      ask();
    }
    return false;
  }

 private:
  void ask() {
    auto* surface = static_cast<wl_surface*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", &window_));
    if (surface == nullptr) {
      return;
    }
    // A queue of our own, so Qt's dispatching never meets these objects' events.
    queue_ = wl_display_create_queue(display_);
    auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue_);
    wl_registry* registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    Shell found;
    wl_registry_add_listener(registry, &kRegistryListener, &found);
    wl_display_roundtrip_queue(display_, queue_);
    wl_registry_destroy(registry);
    shell_ = found.shell;
    if (shell_ == nullptr) {
      return;
    }
    surface_ = wl_proxy_marshal_flags(shell_, kGetGtkSurface, &kGtkSurfaceInterface,
                                      wl_proxy_get_version(shell_), 0, nullptr, surface);
    wl_proxy_marshal_flags(surface_, kSetModal, nullptr, wl_proxy_get_version(surface_), 0);
    wl_display_flush(display_);
  }

  QWindow& window_;
  wl_display* const display_;
  wl_event_queue* queue_ = nullptr;
  wl_proxy* shell_ = nullptr;
  wl_proxy* surface_ = nullptr;
};

}  // namespace

void askToBePlacedAsModalDialog(QWidget& dialog) {
  if (QGuiApplication::platformName() != QLatin1String("wayland")) {
    return;
  }
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  auto* display = native == nullptr ? nullptr
                                    : static_cast<wl_display*>(native->nativeResourceForIntegration(
                                          QByteArrayLiteral("wl_display")));
  dialog.winId();
  if (display != nullptr && dialog.windowHandle() != nullptr) {
    new ModalDialogRequest(dialog, display);
  }
}

}  // namespace vantle
