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
#include "console/host/drive_settings.h"
#include "console/host/exec_program_runner.h"
#include "console/host/host_clock.h"
#include "console/host/posix_file_system.h"
#include "console/host/printer_from_settings.h"
#include "console/host/running_program.h"
#include "console/program_end.h"
#include "console/terminal/terminal.h"
#include "gradora/run_gradora.h"

namespace {

constexpr int kFailure = 1;
constexpr char kClassProgram[] = "gradora-class";

int run_on_terminal(console::PrinterPort& printer) {
  console::terminal::Terminal terminal;
  console::HostClock clock;
  console::PosixFileSystem file_system;
  console::ExecProgramRunner programs([&] { terminal.restore(); });
  console::Console pc(console::ConsolePorts{terminal.display(), terminal.keyboard(), clock,
                                            file_system, printer, programs,
                                            console::drive_folders_from_environment()});
  try {
    const int status = gradora::run_gradora(pc);
    terminal.leave(pc.screen());
    return status;
  } catch (const console::ProgramInterrupted& interrupted) {
    terminal.restore();
    console::terminal::raise_with_default_action(interrupted.signal_number);
  }
}

int run_menu() {
  const std::unique_ptr<console::PrinterPort> printer = console::printer_from_settings();
  return run_on_terminal(*printer);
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
