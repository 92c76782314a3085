/*
 * Joins the terminal, the host's services and a Console for one program run, and decides how the
 * terminal is left at its end.
 */
#include "console/terminal/text_program.h"

#include "console/console.h"
#include "console/host/drive_settings.h"
#include "console/host/exec_program_runner.h"
#include "console/host/host_clock.h"
#include "console/host/posix_file_system.h"
#include "console/program_end.h"
#include "console/terminal/terminal.h"

namespace console {

int run_text_program(PrinterPort& printer, const std::function<int(Console&)>& program) {
  // Declared first, so it is destroyed last: the program runner's callback and the console's ports
  // refer to it.
  terminal::Terminal terminal;
  HostClock clock;
  PosixFileSystem file_system;
  ExecProgramRunner programs([&] { terminal.restore(); });
  Console pc(ConsolePorts{terminal.display(), terminal.keyboard(), clock, file_system, printer,
                          programs, drive_folders_from_settings()});
  try {
    const int status = program(pc);
    terminal.leave(pc.screen());
    return status;
  } catch (const ProgramInterrupted& interrupted) {
    terminal.restore();
    // Does not return: if raising the signal leaves the process alive, it exits with 128 plus the
    // number, 130 for SIGINT.
    terminal::raise_with_default_action(interrupted.signal_number);
  }
}

}  // namespace console
