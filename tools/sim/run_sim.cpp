#include "run_sim.h"

#include <new>
#include <stdexcept>
#include <system_error>

#include "bad_input.h"
#include "cannot_write.h"
#include "exit_status.h"
#include "match_series.h"
#include "options.h"
#include "single_run.h"
#include "standard_output.h"

namespace vantle::sim {

int runSim(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           bool errIsTerminal) {
  try {
    const CommandLine command = parseCommandLine(argc, argv);
    if (command.text) {
      out << *command.text;
      flushWritten(out, command.textName);
      return kDone;
    }
    const Options& options = command.options;
    return options.matches ? runSeries(options, out, err, errIsTerminal)
                           : runSingle(options, out, err);
  } catch (const BadInput& error) {
    err << "vantle-sim: " << error.what() << "\n(vantle-sim --help tells the options)\n";
    return kBadInput;
  } catch (const CannotWrite& error) {
    err << "vantle-sim: " << error.what() << '\n';
    return kCannotWrite;
  } catch (const std::bad_alloc&) {
    err << "vantle-sim: out of memory\n";
    return kSystemRefused;
  } catch (const std::length_error&) {
    // A size past what the library can hold: --jobs 10^17 asks for that many tallies.
    err << "vantle-sim: out of memory\n";
    return kSystemRefused;
  } catch (const std::system_error& error) {
    err << "vantle-sim: the system refused a thread" << systemReason(error.code().value()) << '\n';
    return kSystemRefused;
  }
}

}  // namespace vantle::sim
