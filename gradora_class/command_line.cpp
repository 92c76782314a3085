#include "gradora_class/command_line.h"

#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/error_numbers.h"
#include "gradora_class/class_report.h"
#include "gradora_class/csv_export.h"
#include "gradora_class/error_texts.h"
#include "gradora_class/exam_choice.h"
#include "gradora_class/item_analysis.h"
#include "gradora_class/listed_score_files.h"
#include "gradora_class/print_all.h"
#include "scores/data_paths.h"
#include "scores/gradora_state.h"
#include "scores/mode_file.h"

namespace gradora {
namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;

}  // namespace

// The drive that MODE.PRG names, read as start-up reads it. Without the
// file the data is on the current drive, as in the menu; so also when the
// file is damaged, or names a drive that holds no data (A:).
std::string drive_of_mode_file(GradoraState& g) {
  const std::optional<ModeSettings> settings = read_mode_file(g);
  if (!settings) {
    return "";
  }
  const std::string& drive = settings->drive;
  const char letter = drive.size() == 2 && drive[1] == ':'
                          ? static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])))
                          : '\0';
  const bool data_drive = drive.empty() || letter == 'B' || letter == 'C';
  return data_drive ? drive : "";
}

bool choose_data_drive(GradoraState& g, const CommandLine& command, RunReport& report) {
  try {
    g.settings.drive = command.drive ? *command.drive : drive_of_mode_file(g);
  } catch (const console::ConsoleError& e) {
    g.console().close_all_files();
    report.say("MODE.PRG: " + describe_error(e));
    return false;
  }
  set_path_prefix(g);
  return true;
}

namespace {

// The gradebook; true when `out` holds the whole of it. The long form is
// written as the files are read, the forms of a line per student once they
// have been; OneRoster's files go into `outputs`.
bool write_gradebook(GradoraState& g, const GradebookRequest& request, std::ostream& out,
                     ClassOutputs* outputs, RunReport& report) {
  if (request.form == GradebookForm::long_form) {
    return write_long_csv(g, request, out, report);
  }
  if (request.form != GradebookForm::oneroster) {
    return write_student_lines(g, request, out, report);
  }
  std::vector<CsvFile> csv = oneroster_csv(g, request, report);
  if (outputs != nullptr) {
    outputs->csv_files = std::move(csv);
  }
  return false;
}

// The wide gradebook and the item analysis of the same files.
std::optional<ClassWorkbook> class_workbook(GradoraState& g, const GradebookRequest& request,
                                            RunReport& report) {
  auto index = std::make_unique<ClassIndex>();
  StudentLines lines(GradebookForm::wide, request.roster ? &*request.roster : nullptr, *index);
  ExamAnalysis analysis(*index);
  if (!read_gradebook_files(g, request, GradebookForm::wide, *index, report,
                            [&](const ScoredFile& file, ClassPlace place) {
                              lines.add(file, place);
                              analysis.add(file, place);
                            })) {
    return std::nullopt;
  }
  std::vector<ExamFigures> exams = std::move(analysis).figures();
  return ClassWorkbook{std::move(index), std::move(lines), std::move(exams)};
}

// How an action ended: whether the printer went on to the end, and
// whether `out` holds the action's whole text.
struct ActionOutcome {
  bool printer_went_on = true;
  bool out_whole = false;
};

ActionOutcome run_action(GradoraState& g, const CommandLine& command, std::ostream& out,
                         std::ostream* summary_out, ClassOutputs* outputs, RunReport& report) {
  using Action = CommandLine::Action;
  switch (command.action) {
    case Action::csv:
      return {true, write_gradebook(g, command.gradebook, out, outputs, report)};
    case Action::xlsx:
      if (outputs != nullptr) {
        outputs->workbook = class_workbook(g, command.gradebook, report);
      }
      return {};
    case Action::report:
      if (const auto figures = class_figures(g, command.gradebook.exams, report)) {
        write_report(*figures, out);
        return {true, true};
      }
      return {};
    case Action::report_csv:
      if (const auto figures = class_figures(g, command.gradebook.exams, report)) {
        write_report_csv(*figures, command.gradebook.byte_order_mark, out, summary_out);
        return {true, true};
      }
      return {};
    case Action::print_report: {
      const auto figures = class_figures(g, command.gradebook.exams, report);
      return {figures && print_reports(g, *figures, report), false};
    }
    case Action::print_all:
    case Action::menu:
    case Action::help:
    case Action::version:
    case Action::class_view:
      break;
  }
  return {print_all(g, ExamChoice(command.gradebook.exams), report), false};
}

}  // namespace

int run_command_line(console::Console& console, const CommandLine& command, std::ostream& out,
                     RunReport& report, std::ostream* summary_out, ClassOutputs* outputs) {
  GradoraState g(console);
  g.ui.unattended = true;
  if (!choose_data_drive(g, command, report)) {
    return kFailure;
  }
  ActionOutcome outcome;
  try {
    outcome = run_action(g, command, out, summary_out, outputs, report);
  } catch (const console::ConsoleError& e) {
    report.say("drive " + data_drive_name(g) + " " + describe_error(e));
    return kFailure;
  }
  if (outputs != nullptr) {
    outputs->out_whole = outcome.out_whole;
  }
  return outcome.printer_went_on && report.failed_files == 0 ? kSuccess : kFailure;
}

}  // namespace gradora
