/*
 * Goes through the listing once, reading each score file, passing over exams not chosen and
 * printing the rest, while the report takes progress and the reason for a stop. Reading and
 * printing have a try block each, because only a failed print leaves a sheet to discard.
 */
#include "gradora_class/print_all.h"

#include <optional>

#include <string>
#include <vector>

#include "console/program_end.h"
#include "console/screen/codepage437.h"
#include "gradora_class/error_texts.h"
#include "gradora_class/exam_choice.h"
#include "gradora_class/listed_score_files.h"
#include "scores/gradora_state.h"
#include "scores/printed_sheet.h"

namespace gradora {
namespace {

// "12/30 1004 OKAFOR, CHIDI"
void show_progress(RunReport& report, std::size_t position, std::size_t count,
                   const std::string& file, const ScoreRecord& r) {
  report.errors << position << '/' << count << ' '
                << console::cp437::to_utf8(id_of_listed_file(file)) << ' ' << r.last_name << ", "
                << r.first_name << '\n';
}

void say_printing_stopped(RunReport& report, const std::string& why, const std::string& file,
                          std::size_t printed) {
  report.say(why + ": printing stopped at " + console::cp437::to_utf8(file) + "; " +
             std::to_string(printed) + (printed == 1 ? " sheet" : " sheets") + " printed");
}

}  // namespace

bool print_all(GradoraState& g, const ExamChoice& exams, RunReport& report) {
  const std::vector<ListedScoreFile> files = listed_score_files(g, report);
  std::size_t printed = 0;
  ExamsSeen seen;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string file = files[i].name();
    std::optional<ScoreRecord> record;
    try {
      record = read_listed_score_file(g, file, report);
      if (!record) {
        continue;
      }
      // Noted before the choice is applied, so that the check at the end knows the exams that were
      // passed over too.
      seen.add(record->exam_name);
      if (!exams.takes(*record)) {
        continue;
      }
    } catch (const console::ConsoleError& e) {
      say_printing_stopped(report, describe_error(e), file, printed);  // the drive went away
      return false;
    } catch (const console::ProgramInterrupted&) {
      say_printing_stopped(report, "interrupted", file, printed);
      // Raised again once the report has its line, so that the interruption still reaches the
      // caller.
      throw;
    }
    try {
      print_score_sheet(g, *record);
    } catch (const console::ConsoleError& e) {
      // The sheet that failed is dropped and not counted, as the count grows only after
      // print_score_sheet returns.
      g.console().printer_discard_sheet();
      say_printing_stopped(report, describe_error(e), file, printed);
      return false;
    }
    ++printed;
    if (report.progress) {
      // The position is the place in the listing, not the count of sheets: with the second of five
      // files skipped, the report shows 1/5 and then 3/5.
      show_progress(report, i + 1, files.size(), file, *record);
    }
  }
  // A mistyped --exam printed nothing: say so rather than end as if done.
  every_exam_found(exams, seen, report);
  return true;
}

}  // namespace gradora
