#include "run_sim.h"

#include <vector>

#include "bad_input.h"
#include "match_series.h"
#include "options.h"
#include "single_run.h"

namespace vantle::sim {

int runSim(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           bool errIsTerminal) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  try {
    const Options options = parseOptions(args);
    if (options.help) {
      out << kUsage;
      return 0;
    }
    return options.matches ? runSeries(options, out, err, errIsTerminal)
                           : runSingle(options, out, err);
  } catch (const BadInput& error) {
    err << "vantle-sim: " << error.what() << "\n(vantle-sim --help tells the options)\n";
    return 2;
  }
}

}  // namespace vantle::sim
