#include "console/pdf/pdf_folder_printer.h"

#include "console/pdf/pdf_files.h"
#include "console/printer/sheet_text.h"

namespace console {

void PdfFolderPrinter::check_ready() { pdf::check_folder(folder_); }

Delivery PdfFolderPrinter::submit(std::string_view text) {
  pdf::SheetFolder files(folder_, pdf::SheetFolder::Flush::each_file);
  Delivery delivery{files.add_sheet({title_, sheet_as_utf8(text)})};
  files.finish();
  return delivery;
}

}  // namespace console
