// mapwait TITLE SECONDS PROGRAM [ARGS...]: starts PROGRAM and prints map_ms=, the milliseconds
// until the X server maps a window titled TITLE (WM_NAME or _NET_WM_NAME), or map_ms=NA. It
// listens for the root's children being mapped, so it expects no window manager's frames; then
// it waits for PROGRAM to end, and stops that process alone once SECONDS have passed.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name) {
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(
          x, xcb_get_property(x, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr),
      &std::free);
  if (!reply) {
    return {};
  }
  return {static_cast<const char*>(xcb_get_property_value(reply.get())),
          size_t(xcb_get_property_value_length(reply.get()))};
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: mapwait TITLE SECONDS PROGRAM [ARGS...]\n");
    return 2;
  }
  const std::string title = argv[1];
  const auto limit = std::chrono::duration<double>(std::atof(argv[2]));
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "mapwait: no X server\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &events);
  const xcb_atom_t netName = atom(x, "_NET_WM_NAME");
  xcb_flush(x);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("mapwait: fork");
    return 2;
  }
  if (child == 0) {
    close(xcb_get_file_descriptor(x));
    execvp(argv[3], argv + 3);
    _exit(127);
  }

  double mappedMs = -1;
  bool running = true;
  while (mappedMs < 0 && running && Clock::now() - start < limit) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && mappedMs < 0) {
        const double at = msSince(start);
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        if (property(x, window, XCB_ATOM_WM_NAME) == title ||
            property(x, window, netName) == title) {
          mappedMs = at;
        }
      }
      std::free(event);
    }
    if (mappedMs < 0) {
      pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
      poll(&connection, 1, 20);
      running = waitpid(child, nullptr, WNOHANG) == 0;
    }
  }
  if (mappedMs < 0) {
    std::printf("map_ms=NA\n");
  } else {
    std::printf("map_ms=%.3f\n", mappedMs);
  }
  std::fflush(stdout);
  xcb_disconnect(x);

  while (running && waitpid(child, nullptr, WNOHANG) == 0) {
    if (Clock::now() - start > limit) {
      kill(child, SIGTERM);
      waitpid(child, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return mappedMs < 0 ? 1 : 0;
}
