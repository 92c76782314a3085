#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gradora_class/class_workbook.h"
#include "gradora_class/command_line_options.h"
#include "gradora_class/csv_export.h"

namespace console {
class Console;
}

namespace gradora {

struct GradoraState;
struct RunReport;

// The data drive of a run: the one --drive names, else the one MODE.PRG
// names, else the current drive; false after naming on the report why
// MODE.PRG could not be read.
bool choose_data_drive(GradoraState& g, const CommandLine& command, RunReport& report);
std::string drive_of_mode_file(GradoraState& g);

// What a run makes besides the text on `out`: the CSV files of a form of
// several files, and the workbook of --xlsx; and whether the text on `out`
// is whole (a run that stopped part of the way leaves an earlier file as
// it was).
struct ClassOutputs {
  std::vector<CsvFile> csv_files;
  std::optional<ClassWorkbook> workbook;
  bool out_whole = false;
};

// Runs --csv, --print-all or a report on a Console that has no one at its
// keyboard: the data drive is the one --drive names, else the one MODE.PRG
// names. What the action writes goes to `out`; the summary of --report-csv
// to `summary_out` when given; the files of a form of several files and
// the workbook into `outputs`. Returns the exit status: 0 when every score
// file went through, 1 when a file failed, the printer stopped or the
// drive could not be read.
int run_command_line(console::Console& console, const CommandLine& command, std::ostream& out,
                     RunReport& report, std::ostream* summary_out = nullptr,
                     ClassOutputs* outputs = nullptr);

}  // namespace gradora
