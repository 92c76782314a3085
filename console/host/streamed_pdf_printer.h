#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/host/print_helper.h"
#include "console/printer/printer_port.h"
#include "console/printer/titled_sheets.h"

namespace console {

// How long the PDF helper may take: no fixed limit for the run, which
// grows with the class, but one on each step's progress.
struct PdfHelperLimits {
  // A helper that takes nothing of a sheet for this long is stuck.
  std::chrono::milliseconds stall{60'000};
  // After the last sheet it ends its document and flushes the files: it is
  // given this long, and more for every sheet of the run.
  std::chrono::milliseconds finish{60'000};
  std::chrono::microseconds finish_per_sheet{10'000};
};

// A whole class into PDF: one print helper for the run, started with the
// first sheet, takes each sheet as it is handed over and writes it into
// one document, or one file a sheet in a folder, as it arrives; so neither
// program holds the class, and cairo, pango and the font are loaded once.
class StreamedPdfPrinter : public PrinterPort {
 public:
  // `target` ends in "/" or is an existing folder: a file per sheet there;
  // else the one document's path.
  StreamedPdfPrinter(std::string helper_path, std::string target, std::string document_title,
                     PdfHelperLimits limits = {});
  // A run dropped before its finish (the program ends on an error) leaves
  // no part of a document behind: its helper is given the end of its input
  // without the end record.
  ~StreamedPdfPrinter() override;
  StreamedPdfPrinter(const StreamedPdfPrinter&) = delete;
  StreamedPdfPrinter& operator=(const StreamedPdfPrinter&) = delete;

  void check_ready() override {}
  Delivery submit(std::string_view text) override;
  Delivery submit_typeset(const TypesetSheet& sheet) override;
  void set_job_title(std::string_view utf8_title) override { title_ = utf8_title; }
  // Ends the run; raises the printer's error (25, 61) when the helper could
  // not write it all, and then the document leaves no file. A run without
  // a sheet starts no helper and writes nothing.
  void finish_run() override;

 private:
  std::string helper_path_;
  std::string target_;
  bool into_folder_;
  std::string document_title_;
  PdfHelperLimits limits_;
  Delivery send(const TitledSheet& sheet);

  std::string title_;
  std::optional<PrintHelperRun> helper_;
  long long sheets_sent_ = 0;
};

}  // namespace console
