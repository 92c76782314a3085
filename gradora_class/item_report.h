#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer/item_analysis_chart.h"
#include "gradora_class/gradebook_layouts.h"
#include "gradora_class/item_analysis.h"

namespace gradora {

// The renderings of the item analysis: the report's lines, as the printer
// takes them, and the two CSV tables. All show the same rounded figures.

// 72.3, -0.5, 100.0: tenths with one decimal, never a negative zero.
std::string tenths_text(std::int64_t tenths);
// 0.58, -0.25, 1.00
std::string hundredths_text(std::int64_t hundredths);

// D of a page as the renderings show it; none where the exam has too few
// students for D to mean anything.
std::optional<std::string> discrimination_text(const ExamFigures& exam, const PageFigures& page);
// What the upper and lower groups are: their share and k.
std::string groups_text(const ExamFigures& exam);
// The scale of the histogram's bars, once a band holds more students than
// the longest bar has marks.
std::optional<std::string> bar_scale_text(const ExamFigures& exam);
// What p and D are, whether D is meaningful (and what stands in its place:
// `shown_as`), and the pages nobody missed.
std::vector<std::string> figure_notes(const ExamFigures& exam, std::string_view shown_as);

// One exam's report: lines of at most 80 characters, in code page 437.
std::vector<std::string> report_lines(const ExamFigures& exam);

// The figures a printer that sets type (PDF) draws beside the report.
console::ItemAnalysisChart report_chart(const ExamFigures& exam);

// exam_name,page,missed,p_correct,discrimination: a line per page missed,
// discrimination empty where it is not meaningful.
CsvTable page_table(const std::vector<ExamFigures>& exams);
// exam_name,students,mean,median,sd,min,max, then what the figures are:
// group_percent,group_size,discrimination (meaningful or not),
// pages_answered,pages_nobody_missed: a line per exam.
CsvTable summary_table(const std::vector<ExamFigures>& exams);

}  // namespace gradora
