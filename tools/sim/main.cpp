#include <unistd.h>

#include <iostream>

#include "run_sim.h"

int main(int argc, char** argv) {
  return vantle::sim::runSim(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
