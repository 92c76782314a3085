#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gradora_class/gradebook_layouts.h"
#include "gradora_class/item_analysis.h"

namespace gradora {

// What --xlsx puts in a workbook: the gradebook in the wide form (a line
// per student, a score column per exam) and the item analysis of each exam,
// from the same score files. The workbook's writer lays them out.
struct ClassWorkbook {
  std::unique_ptr<ClassIndex> index;  // the students and exams of the gradebook
  StudentLines gradebook;
  std::vector<ExamFigures> exams;
};

// The gradebook's sheet.
inline constexpr const char* kGradebookSheet = "Gradebook";

// An exam's sheet name as spreadsheets allow it: at most 31 characters
// (cut whole, in UTF-8), each of []:*?/\ as "-", not beginning with "'",
// and neither the gradebook's nor one `taken` already by any case (" (2)"
// and on added).
std::string sheet_name(const std::string& exam_name, const std::vector<std::string>& taken);

}  // namespace gradora
