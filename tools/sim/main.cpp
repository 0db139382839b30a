#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "bad_input.h"
#include "exit_status.h"
#include "run_sim.h"

int main(int argc, char** argv) {
  using namespace vantle::sim;
  // A write past the file size limit fails and is told, with status 4, rather than ending the
  // program by a signal halfway through an output.
  std::signal(SIGXFSZ, SIG_IGN);
  const int status = runSim(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
  // Everything was flushed and checked; some file systems tell of a lost write only at the close.
  if (status == kDone && close(STDOUT_FILENO) != 0) {
    std::cerr << "vantle-sim: standard output: cannot be closed" << systemReason(errno) << '\n';
    return kCannotWrite;
  }
  return status;
}
