#include "console/pdf/pdf_folder_printer.h"

#include "console/pdf/pdf_files.h"

namespace console {

void PdfFolderPrinter::check_ready() { pdf::check_folder(folder_); }

Delivery PdfFolderPrinter::submit(std::string_view text) {
  return {pdf::write_sheet_file(folder_, {title_, std::string(text)})};
}

}  // namespace console
