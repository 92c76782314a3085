// gradora, the teacher options program, on a real terminal.
#include <cstdio>
#include <exception>
#include <memory>

#include "console/console.h"
#include "console/host/drive_settings.h"
#include "console/host/exec_program_runner.h"
#include "console/host/host_clock.h"
#include "console/host/posix_file_system.h"
#include "console/host/printer_from_environment.h"
#include "console/program_end.h"
#include "console/terminal/terminal.h"
#include "gradora/run_gradora.h"

namespace {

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

}  // namespace

int main() {
  try {
    const std::unique_ptr<console::PrinterPort> printer = console::printer_from_environment();
    return run_on_terminal(*printer);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gradora: %s\n", e.what());
    return 1;
  }
}
