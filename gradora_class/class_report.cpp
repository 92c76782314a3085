/*
 * Turns score files into figures for each exam and puts those out as text, CSV or print jobs.
 * class_figures does all the reading and comes first; the writers work from its finished result
 * alone. Text and print share report_lines, whose code page 437 lines are converted to UTF-8 only
 * for the text.
 */
#include "gradora_class/class_report.h"

#include "console/screen/codepage437.h"
#include "gradora_class/csv_export.h"
#include "gradora_class/error_texts.h"
#include "gradora_class/item_analysis.h"
#include "gradora_class/item_report.h"
#include "gradora_class/listed_score_files.h"
#include "scores/gradora_state.h"
#include "toolkit/error_reporting.h"

namespace gradora {
namespace {

void print_report(GradoraState& g, const ExamFigures& exam) {
  auto& c = g.console();
  c.printer_discard_sheet();
  c.printer_set_unicode_job_title("ITEM ANALYSIS " + exam.exam_name);
  c.printer_attach_chart(report_chart(exam));
  for (const std::string& line : report_lines(exam)) {
    // Each line is a step of its own, so a retry after a printer message repeats this line and not
    // the ones before it.
    toolkit::step(g.ui, toolkit::Location::printing, [&] {
      c.printer_begin_step();
      c.printer_line(line);
    });
  }
  toolkit::step(g.ui, toolkit::Location::printer_hand_over, [&] { c.printer_submit_sheet(); });
}

}  // namespace

std::optional<std::vector<ExamFigures>> class_figures(GradoraState& g,
                                                      const std::vector<std::string>& exams,
                                                      RunReport& report) {
  ClassIndex index;
  ExamAnalysis analysis(index);
  if (!for_each_counted_file(
          g, exams, index, report,
          [&](const ScoredFile& file, ClassPlace place) { analysis.add(file, place); })) {
    return std::nullopt;
  }
  return std::move(analysis).figures();
}

void write_report(const std::vector<ExamFigures>& exams, std::ostream& out) {
  std::string text;
  for (const ExamFigures& exam : exams) {
    if (!text.empty()) {
      text += '\n';
    }
    for (const std::string& line : report_lines(exam)) {
      text += console::cp437::to_utf8(line) + '\n';
    }
  }
  out << text;
}

void write_report_csv(const std::vector<ExamFigures>& exams, bool byte_order_mark,
                      std::ostream& out, std::ostream* summary_out) {
  out << csv_text(page_table(exams), byte_order_mark);
  if (summary_out != nullptr) {
    *summary_out << csv_text(summary_table(exams), byte_order_mark);
  } else {
    // The byte order mark is asked for only with the first table, because it belongs at the very
    // start of a stream.
    out << "\r\n" << csv_text(summary_table(exams));
  }
}

bool print_reports(GradoraState& g, const std::vector<ExamFigures>& exams, RunReport& report) {
  for (std::size_t printed = 0; printed < exams.size(); ++printed) {
    try {
      print_report(g, exams[printed]);
    } catch (const console::ConsoleError& e) {
      // Drops the partly filled sheet of the exam that failed; the earlier ones have already been
      // submitted.
      g.console().printer_discard_sheet();
      // `printed` is both the index of the failed exam and the number finished before it: a
      // failure at exams[1] reports "1 report printed".
      report.say(describe_error(e) + ": printing stopped at exam " + exams[printed].exam_name +
                 "; " + std::to_string(printed) + (printed == 1 ? " report" : " reports") +
                 " printed");
      return false;
    }
  }
  return true;
}

}  // namespace gradora
