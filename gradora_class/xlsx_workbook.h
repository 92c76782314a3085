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

}  // namespace gradora
