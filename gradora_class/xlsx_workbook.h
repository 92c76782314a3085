#pragma once

#include <optional>
#include <string>

#include "gradora_class/class_workbook.h"

namespace gradora {

// The class's workbook as an .xlsx file written as `target` (through the
// one whole-file writer), made by libxlsxwriter: a sheet "Gradebook"
// (I.D.s and names as text, so leading zeros stay, scores as numbers
// shown with one decimal, the header frozen and filtered) and a sheet an
// exam with its item analysis, the histogram drawn as the spreadsheet's
// own column chart. What went wrong, as a message names it, or nothing.
std::optional<std::string> write_xlsx_workbook(const ClassWorkbook& workbook,
                                               const std::string& target);

}  // namespace gradora
