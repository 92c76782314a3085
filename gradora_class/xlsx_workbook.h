#pragma once

#include <string>

#include "gradora_class/class_workbook.h"

namespace gradora {

// The class's workbook as the bytes of an .xlsx file, made by
// libxlsxwriter: a sheet "Gradebook" (I.D.s and names as text, so leading
// zeros stay, scores as numbers shown with one decimal, the header frozen
// and filtered) and a sheet an exam with its item analysis, the histogram
// drawn as the spreadsheet's own column chart. Or why it could not be made.
struct XlsxBytes {
  std::string bytes;
  std::string error;  // empty when the bytes are whole
};
XlsxBytes xlsx_workbook(const ClassWorkbook& workbook);

// An exam's sheet name: at most 31 characters, none of []:*?/\, not
// "Gradebook" nor one taken already (a number added).
std::string sheet_name(const std::string& exam_name, const std::vector<std::string>& taken);

}  // namespace gradora
