#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/printer/printer_port.h"
#include "console/printer/titled_sheets.h"

namespace console {

// A whole class into PDF in one go: the sheets are collected, and finish
// hands them all to the print helper at once, which writes them into one
// document or one file per sheet in a folder. One helper for the class
// rather than one a sheet keeps a thousand sheets within seconds.
class CollectedPdfPrinter : public PrinterPort {
 public:
  // `target` ends in "/" or is an existing folder: a file per sheet there;
  // else the one document's path.
  CollectedPdfPrinter(std::string helper_path, std::string target, std::string document_title);

  void check_ready() override {}
  void submit(std::string_view text) override;
  void submit_typeset(const TypesetSheet& sheet) override {
    sheets_.push_back({title_, std::string(sheet.utf8_letters),
                       sheet.chart ? std::optional(*sheet.chart) : std::nullopt});
  }
  void set_job_title(std::string_view utf8_title) override { title_ = utf8_title; }

  // Writes what was collected; raises the printer's error (25, 61) when it
  // cannot, and then leaves no file.
  void finish();
  bool empty() const { return sheets_.empty(); }

 private:
  std::string helper_path_;
  std::string target_;
  bool into_folder_;
  std::string document_title_;
  std::string title_;
  std::vector<TitledSheet> sheets_;
};

}  // namespace console
