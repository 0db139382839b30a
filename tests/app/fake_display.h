#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vantle::testing {

// What a display server does with each client it lets in.
enum class Greeting {
  silence,       // keeps the connection open and says nothing
  hangUp,        // closes it at once
  garbage,       // answers bytes of no protocol and keeps it open
  compositor,    // greets as a Wayland compositor with a wl_compositor, whatever was asked
  xServer,       // lets the client in as an X server of no screens
  noCompositor,  // greets as a Wayland display with nothing to draw on
};

// What an X client's connection needs from a server of no screens; the game's check asks no
// more.
inline QByteArray xConnectionAccepted() {
  QByteArray reply(40, '\0');
  reply[0] = 1;      // success
  reply[2] = 11;     // protocol 11.0
  reply[6] = 8;      // 8 words follow
  reply[14] = 0x20;  // resource ids from 0x00200000
  reply[16] = char(0xff);
  reply[17] = char(0xff);
  reply[18] = 0x1f;  // under the mask 0x001fffff
  reply[26] = char(0xff);
  reply[27] = char(0xff);  // requests of up to 65535 words
  return reply;
}

// A display socket on a path (Wayland) or an abstract name (X), answering every client the same
// way on a thread of its own until it goes.
class FakeDisplay {
 public:
  FakeDisplay(const std::string& name, bool abstract, Greeting greeting) : greeting_(greeting) {
    listening_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    name.copy(address.sun_path + (abstract ? 1 : 0), sizeof address.sun_path - 2);
    // The path's closing NUL, or the abstract name's leading one.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + name.size() + 1);
    if (bind(listening_, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        listen(listening_, 8) != 0 || pipe(stop_) != 0) {
      close(listening_);
      listening_ = -1;
      return;
    }
    serving_ = std::thread([this] { serve(); });
  }
  ~FakeDisplay() {
    if (serving_.joinable()) {
      (void)!write(stop_[1], "x", 1);
      serving_.join();
      close(stop_[0]);
      close(stop_[1]);
    }
    for (const int client : clients_) {
      close(client);
    }
    if (listening_ >= 0) {
      close(listening_);
    }
  }

  bool listening() const { return listening_ >= 0; }
  int clients() const { return int(served_); }

 private:
  void serve() {
    for (;;) {
      pollfd waiting[] = {{listening_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (poll(waiting, 2, -1) < 0 || (waiting[1].revents & POLLIN) != 0) {
        return;
      }
      const int client = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) {
        continue;
      }
      ++served_;
      switch (greeting_) {
        case Greeting::silence:
          clients_.push_back(client);
          break;
        case Greeting::hangUp:
          close(client);
          break;
        case Greeting::garbage:
          say(client, QByteArray("\x01\x00\x00\x00\x07\x00\x08\x00garbage!", 16));
          clients_.push_back(client);
          break;
        case Greeting::compositor:
          answer(client, compositorGreeting());
          clients_.push_back(client);
          break;
        case Greeting::noCompositor:
          answer(client, compositorGreeting().mid(36));
          clients_.push_back(client);
          break;
        case Greeting::xServer:
          answer(client, xConnectionAccepted());
          clients_.push_back(client);
          break;
      }
    }
  }
  // A client that has gone does not end the test with SIGPIPE.
  static void say(int client, const QByteArray& bytes) {
    (void)!send(client, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
  }
  // A reply waits for the client's first requests, which come in one write: a client that finds
  // a reply before it has asked takes it for something else.
  static void answer(int client, const QByteArray& bytes) {
    char request[4096];
    if (read(client, request, sizeof request) > 0) {
      say(client, bytes);
    }
  }
  // A client's first requests make its registry object 2 and its sync callback object 3.
  static QByteArray compositorGreeting() {
    const auto word = [](QByteArray& message, uint32_t value) {
      message.append(reinterpret_cast<const char*>(&value), 4);
    };
    QByteArray global;
    word(global, 2);
    word(global, (8 + 4 + 4 + 16 + 4) << 16 | 0);  // wl_registry.global
    word(global, 1);
    word(global, 14);
    global.append("wl_compositor\0\0\0", 16);
    word(global, 4);
    QByteArray done;
    word(done, 3);
    word(done, 12 << 16 | 0);  // wl_callback.done
    word(done, 1);
    return global + done;
  }

  Greeting greeting_;
  int listening_ = -1;
  int stop_[2] = {-1, -1};
  std::atomic<int> served_ = 0;
  std::vector<int> clients_;  // only the serving thread touches it until the join
  std::thread serving_;
};

// An X server on the abstract socket where X clients look first, on a free display number.
struct FakeXDisplay {
  explicit FakeXDisplay(Greeting greeting) {
    for (number = 4800; number < 4900; ++number) {
      server = std::make_unique<FakeDisplay>("/tmp/.X11-unix/X" + std::to_string(number), true,
                                             greeting);
      if (server->listening()) {
        return;
      }
    }
    server.reset();
  }
  std::string display() const { return ':' + std::to_string(number); }

  int number = 0;
  std::unique_ptr<FakeDisplay> server;
};

}  // namespace vantle::testing
