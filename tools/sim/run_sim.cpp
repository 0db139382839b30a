/*
 * Parses the arguments, runs a series when --matches was given or a single match otherwise, and
 * turns BadInput into status 2 and WriteFailed into status 4, each with a message on err.
 */
#include "run_sim.h"

#include "bad_input.h"
#include "match_series.h"
#include "options.h"
#include "replacing_file.h"
#include "single_run.h"

namespace vantle::sim {

int runSim(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           bool errIsTerminal) {
  try {
    // Inside the try because the parser reports bad arguments by throwing BadInput.
    const CommandLine command = parseCommandLine(argc, argv);
    if (command.text) {
      out << *command.text;
      return 0;
    }
    const Options& options = command.options;
    return options.matches ? runSeries(options, out, err, errIsTerminal)
                           : runSingle(options, out, err);
  } catch (const BadInput& error) {
    err << "vantle-sim: " << error.what() << "\n(vantle-sim --help tells the options)\n";
    return 2;
  } catch (const WriteFailed& error) {
    err << "vantle-sim: " << error.what() << '\n';
    return 4;
  }
}

}  // namespace vantle::sim
