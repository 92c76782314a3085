#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gradora_class/item_analysis.h"

namespace gradora {

struct GradoraState;
struct RunReport;

// The item analysis of the score files of the data drive that the exams
// take (all when none is given), one file per student and exam; unreadable
// files are named on the report. None when an exam asked for is in no file.
std::optional<std::vector<ExamFigures>> class_figures(GradoraState& g,
                                                      const std::vector<std::string>& exams,
                                                      RunReport& report);

// The report of each exam as UTF-8 text with LF line ends, an empty line
// between two exams.
void write_report(const std::vector<ExamFigures>& exams, std::ostream& out);

// The page lines, then the summary lines; into `summary_out` when given,
// else into `out` after an empty line.
void write_report_csv(const std::vector<ExamFigures>& exams, bool byte_order_mark,
                      std::ostream& out, std::ostream* summary_out);

// Each exam's report as one print job. A printer error stops the run after
// the reports that went through and says where; then false.
bool print_reports(GradoraState& g, const std::vector<ExamFigures>& exams, RunReport& report);

}  // namespace gradora
