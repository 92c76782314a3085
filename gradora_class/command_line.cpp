#include "gradora_class/command_line.h"

#include <string>

#include "console/console.h"
#include "console/error_numbers.h"
#include "gradora_class/class_report.h"
#include "gradora_class/csv_export.h"
#include "gradora_class/error_texts.h"
#include "gradora_class/exam_choice.h"
#include "gradora_class/listed_score_files.h"
#include "gradora_class/print_all.h"
#include "scores/data_paths.h"
#include "scores/gradora_state.h"

namespace gradora {
namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;

// The drive that MODE.PRG names, read as start-up reads it; without the
// file the data is on the current drive, as in the menu.
std::string drive_of_mode_file(console::Console& c) {
  try {
    c.open_for_input("MODE.PRG");
  } catch (const console::ConsoleError& e) {
    if (e.number() == console::error::file_not_found) {
      return "";
    }
    throw;
  }
  c.read_number();
  std::string drive = c.read_text();
  c.close_all_files();
  return drive;
}

bool choose_data_drive(GradoraState& g, const CommandLine& command, RunReport& report) {
  try {
    g.settings.drive = command.drive ? *command.drive : drive_of_mode_file(g.console());
  } catch (const console::ConsoleError& e) {
    g.console().close_all_files();
    report.say("MODE.PRG: " + describe_error(e));
    return false;
  }
  set_path_prefix(g);
  return true;
}

// Runs the action on the data drive; false when the printer stopped it.
bool run_action(GradoraState& g, const CommandLine& command, std::ostream& out,
                std::ostream* summary_out, RunReport& report) {
  using Action = CommandLine::Action;
  switch (command.action) {
    case Action::csv:
      export_csv(g, command.gradebook, out, report);
      return true;
    case Action::report:
      write_report(class_figures(g, command.gradebook.exams, report), out);
      return true;
    case Action::report_csv:
      write_report_csv(class_figures(g, command.gradebook.exams, report),
                       command.gradebook.byte_order_mark, out, summary_out);
      return true;
    case Action::print_report:
      return print_reports(g, class_figures(g, command.gradebook.exams, report), report);
    case Action::print_all:
    case Action::menu:
    case Action::help:
    case Action::version:
      break;
  }
  return print_all(g, ExamChoice(command.gradebook.exams), report);
}

}  // namespace

int run_command_line(console::Console& console, const CommandLine& command, std::ostream& out,
                     RunReport& report, std::ostream* summary_out) {
  GradoraState g(console);
  g.ui.unattended = true;
  if (!choose_data_drive(g, command, report)) {
    return kFailure;
  }
  bool printer_went_on = true;
  try {
    printer_went_on = run_action(g, command, out, summary_out, report);
  } catch (const console::ConsoleError& e) {
    report.say("drive " + data_drive_name(g) + " " + describe_error(e));
    return kFailure;
  }
  return printer_went_on && report.failed_files == 0 ? kSuccess : kFailure;
}

}  // namespace gradora
