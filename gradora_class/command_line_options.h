#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gradora_class/csv_export.h"

namespace gradora {

// What gradora was asked to do from its command line. Without arguments it
// is the teacher options menu on the terminal.
struct CommandLine {
  enum class Action {
    menu,
    help,
    version,
    csv,
    xlsx,
    print_all,
    report,
    report_csv,
    print_report,
    class_view,
  };

  Action action = Action::menu;
  // Where --csv writes: a file, or "-" for standard output; for a form of
  // several files a folder (DIR/) or a zip file (FILE.zip).
  std::string csv_file = "-";
  // Where --xlsx writes the workbook.
  std::string xlsx_file;
  // From --pdf: the sheets go into this PDF file, or into one file each in
  // this folder, instead of onto the printer; with --report, the item
  // analysis.
  std::optional<std::string> pdf_target;
  // Where --report and --report-csv write: a file, or "-". A --report-csv
  // FILE named NAME.csv stands for NAME-pages.csv and NAME-summary.csv.
  std::string report_file = "-";
  // The class list that --roster names, read before the run; empty: none.
  std::string roster_file;
  // --format, --exam and --bom: the form of the CSV and the exams it takes.
  GradebookRequest gradebook;
  // "B:" or "C:" from --drive; none means the drive that MODE.PRG names.
  std::optional<std::string> drive;
};

// The command line read, or why it cannot be (a usage error).
struct ParsedCommandLine {
  CommandLine command;
  std::string error;  // empty when the arguments make sense
};

// The files a run writes into: --csv FILE, --xlsx FILE, --report FILE, or
// for --report-csv NAME.csv the pages in NAME-pages.csv and the summary in
// NAME-summary.csv. "-" is standard output. A form of several files into
// a folder names the folder here; each of its files is checked apart.
struct OutputFiles {
  std::string main;
  std::optional<std::string> summary;
};
OutputFiles output_files(const CommandLine& command);

// Reads the arguments after the program's name.
ParsedCommandLine parse_command_line(const std::vector<std::string_view>& arguments);

// Whether --csv FILE names a folder (DIR/) or a zip file (FILE.zip), as a
// form of several files is written.
bool names_a_folder(const std::string& file);
bool names_a_zip_file(const std::string& file);

// The short usage that --help writes, and a usage error after its message.
std::string usage_text();

}  // namespace gradora
