#pragma once

#include <string>
#include <string_view>

#include "console/printer/printer_port.h"

namespace console {

// "pdf:DIR": each sheet becomes a PDF file of its own in DIR, named after
// the job ("ID-LAST-FIRST.pdf", "screen-YYYYMMDD-HHMMSS.pdf" for a screen
// or an untitled job), never over an existing file (see pdf_files.h). In
// the print helper, whose sheets come as their letters in UTF-8 (the
// program's SpawnedPrinter sends them so), not as code page 437.
class PdfFolderPrinter : public PrinterPort {
 public:
  explicit PdfFolderPrinter(std::string folder) : folder_(std::move(folder)) {}

  void check_ready() override;
  // `utf8_letters`: the sheet with its names' letters.
  Delivery submit(std::string_view utf8_letters) override;
  void set_job_title(std::string_view utf8_title) override { title_ = utf8_title; }

 private:
  std::string folder_;
  std::string title_;
};

}  // namespace console
