#pragma once

#include <string>
#include <vector>

namespace vantle::sim::test {

// vantle-sim run as a process of its own, for what only a real one has: a standard output that
// is closed, full or a pipe whose reader has gone, and the limits the system sets.
struct ProcessResult {
  int status;  // the exit status, -1 when a signal ended it
  int signal;  // the signal that ended it, else 0
  std::string out, err;
};

// How much of the program's standard output, a pipe, the test reads before closing it.
enum class Reading { all, firstLine };

// Runs vantle-sim on the arguments. inChild, when given, runs in the new process just before the
// program starts, with standard output already on the pipe: it may put it elsewhere, set limits
// or ignore signals, with async-signal-safe calls only.
ProcessResult runProgram(const std::vector<std::string>& args, void (*inChild)() = nullptr,
                         Reading reading = Reading::all);

}  // namespace vantle::sim::test
