#pragma once

#include <ostream>

#include "gradora_class/command_line_options.h"

namespace console {
class Console;
}

namespace gradora {

struct RunReport;

// Runs --csv, --print-all or a report on a Console that has no one at its
// keyboard: the data drive is the one --drive names, else the one MODE.PRG
// names. What the action writes goes to `out`; the summary of --report-csv
// to `summary_out` when given. Returns the exit status: 0 when every score
// file went through, 1 when a file failed, the printer stopped or the
// drive could not be read.
int run_command_line(console::Console& console, const CommandLine& command, std::ostream& out,
                     RunReport& report, std::ostream* summary_out = nullptr);

}  // namespace gradora
