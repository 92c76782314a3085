// gradora, the teacher options program: the menu on a real terminal.
// Given any argument it is the class's command line, a program of its own
// that it hands the run to, so the menu carries none of its code.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/host/printer_from_settings.h"
#include "console/host/running_program.h"
#include "console/terminal/text_program.h"
#include "gradora/run_gradora.h"

namespace {

constexpr int kFailure = 1;
constexpr char kClassProgram[] = "gradora-class";

int run_menu() {
  const std::unique_ptr<console::PrinterPort> printer = console::printer_from_settings();
  return console::run_text_program(*printer, gradora::run_gradora);
}

// The class's command line in place of this process, with the same
// arguments (argv[0] too), streams and signal dispositions, so its status
// is the run's; returns only when it cannot be started.
int hand_to_class_program(char** argv) {
  const std::string path = console::companion_program_path(kClassProgram);
  if (path.empty()) {
    std::fprintf(stderr,
                 "gradora: the command line's program %s is missing (looked beside gradora and in "
                 "../lib/veltracor)\n",
                 kClassProgram);
    return kFailure;
  }
  ::execv(path.c_str(), argv);
  std::fprintf(stderr, "gradora: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
  return kFailure;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    return hand_to_class_program(argv);
  }
  try {
    return run_menu();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gradora: %s\n", e.what());
    return kFailure;
  }
}
