#pragma once

#include <cstdint>
#include <string>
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

// One exam's report: lines of at most 80 characters, in code page 437.
std::vector<std::string> report_lines(const ExamFigures& exam);

// The figures a printer that sets type (PDF) draws beside the report.
console::ItemAnalysisChart report_chart(const ExamFigures& exam);

// exam_name,page,missed,p_correct,discrimination: a line per page missed.
CsvTable page_table(const std::vector<ExamFigures>& exams);
// exam_name,students,mean,median,sd,min,max: a line per exam.
CsvTable summary_table(const std::vector<ExamFigures>& exams);

}  // namespace gradora
