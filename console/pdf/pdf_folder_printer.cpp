/*
 * Turns each submitted sheet into one PDF, through a SheetFolder made for that sheet alone.
 */
#include "console/pdf/pdf_folder_printer.h"

#include "console/pdf/pdf_files.h"

namespace console {

void PdfFolderPrinter::check_ready() { pdf::check_folder(folder_); }

Delivery PdfFolderPrinter::submit(std::string_view utf8_letters) {
  pdf::SheetFolder files(folder_, pdf::SheetFolder::Flush::each_file);
  Delivery delivery{files.add_sheet({title_, std::string(utf8_letters)})};
  // Does nothing under each_file, whose flushing is left to add_sheet's file writer.
  files.finish();
  return delivery;
}

}  // namespace console
