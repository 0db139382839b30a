// A precise (or coarse) 50 ms timer alone in a program with a small window: how far from 50 ms
// its intervals land on this machine, the best the field window's Timer1 can do.
//   jitter precise|coarse [EVENTS]   prints p50=, p95=, p99= and max= of |interval - 50 ms| in ms
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "reference_app.h"

namespace {

// Nearest rank: the smallest value with at least that share of all at or below it.
double nearestRank(const std::vector<double>& sorted, double share) {
  const auto rank = size_t(std::ceil(share * double(sorted.size())));
  return sorted[std::max<size_t>(rank, 1) - 1];
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool precise = argc > 1 && std::strcmp(argv[1], "precise") == 0;
  const int events = argc > 2 ? std::max(1, std::atoi(argv[2])) : 400;

  QWidget window;
  window.setWindowTitle(QStringLiteral("bench-jitter"));
  window.resize(200, 100);
  window.show();

  QTimer timer;
  timer.setTimerType(precise ? Qt::PreciseTimer : Qt::CoarseTimer);
  QElapsedTimer clock;
  std::vector<double> offsets;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    clock.start();
    offsets.push_back(std::fabs(ms - 50));
    if (int(offsets.size()) < events) {
      return;
    }
    timer.stop();
    std::sort(offsets.begin(), offsets.end());
    std::printf("timer=%s n=%zu p50=%.4f p95=%.4f p99=%.4f max=%.4f\n",
                precise ? "precise" : "coarse", offsets.size(), nearestRank(offsets, 0.50),
                nearestRank(offsets, 0.95), nearestRank(offsets, 0.99), offsets.back());
    std::fflush(stdout);
    app.quit();
  });
  // Counted from once the window is up and the loop has settled.
  QTimer::singleShot(500, [&] {
    timer.start(50);
    clock.start();
  });
  return app.exec();
}
