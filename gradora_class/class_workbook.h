#pragma once

#include <vector>

#include "gradora_class/gradebook_layouts.h"
#include "gradora_class/item_analysis.h"

namespace gradora {

// What --xlsx puts in a workbook: the gradebook in the wide form (a line
// per student, a score column per exam) and the item analysis of each exam,
// from the same score files. The workbook's writer lays them out.
struct ClassWorkbook {
  CsvTable gradebook;
  std::vector<ExamFigures> exams;
};

}  // namespace gradora
