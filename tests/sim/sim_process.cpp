/*
 * Runs the program as a child process and gathers its output, its error text and the way it ended.
 * Standard output comes through a pipe that the parent reads while the child runs; the error file
 * is read only after waitpid, when the child has finished writing.
 */
#include "sim_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "sim_run.h"

namespace vantle::sim::test {

ProcessResult runProgram(const std::vector<std::string>& args, void (*inChild)(), Reading reading) {
  std::vector<std::string> words{VANTLE_SIM_PROGRAM};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  // Standard error goes to a file, so that however much the program says, nothing blocks.
  const std::string errFile = writeFile("process.err", "");
  const int errFd = open(errFile.c_str(), O_WRONLY | O_CLOEXEC);
  int out[2];
  if (errFd < 0 || pipe2(out, O_CLOEXEC) != 0) {
    return {-1, 0, "", "no pipe or error file for the program"};
  }

  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    if (inChild != nullptr) {
      inChild();
    }
    execv(argv[0], argv.data());
    // A plain exit would run the destructor of the folder that writeFile made and so delete the
    // parent's test files.
    _exit(127);
  }
  // While the parent held a write end, read would never report end of file.
  close(out[1]);
  close(errFd);

  ProcessResult result{-1, 0, "", ""};
  char chunk[4096];
  for (;;) {
    const ssize_t got = read(out[0], chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    result.out.append(chunk, size_t(got));
    if (reading == Reading::firstLine && result.out.find('\n') != std::string::npos) {
      break;
    }
  }
  // Closing comes before the wait: after firstLine, a child that is still writing then meets a
  // broken pipe instead of blocking on a full one while the parent waits for it.
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  std::ifstream err(errFile);
  result.err.assign(std::istreambuf_iterator<char>(err), {});
  return result;
}

}  // namespace vantle::sim::test
