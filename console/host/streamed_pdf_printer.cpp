/*
 * Feeds one helper process a stream of encoded sheets: both submits go through send(), which
 * starts the helper when none is running, and finish_run() sends the end record and waits. The
 * state of the run is helper_: empty before the first sheet, after a failed send and once
 * finishing has begun.
 */
#include "console/host/streamed_pdf_printer.h"

#include <sys/stat.h>

#include <vector>

#include "console/printer/sheet_text.h"
#include "console/printer/titled_sheets.h"

namespace console {
namespace {

bool is_folder(const std::string& path) {
  struct stat status {};
  return path.ends_with('/') || (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

}  // namespace

StreamedPdfPrinter::StreamedPdfPrinter(std::string helper_path, std::string target,
                                       std::string document_title, PdfHelperLimits limits)
    : helper_path_(std::move(helper_path)),
      target_(std::move(target)),
      into_folder_(is_folder(target_)),
      document_title_(std::move(document_title)),
      limits_(limits) {}

StreamedPdfPrinter::~StreamedPdfPrinter() {
  if (helper_) {
    helper_->abandon();
  }
}

Delivery StreamedPdfPrinter::submit(std::string_view text) {
  return send({title_, sheet_as_utf8(text)});
}

Delivery StreamedPdfPrinter::submit_typeset(const TypesetSheet& sheet) {
  return send({title_, std::string(sheet.utf8_letters),
               sheet.chart ? std::optional(*sheet.chart) : std::nullopt});
}

Delivery StreamedPdfPrinter::send(const TitledSheet& sheet) {
  if (!helper_) {
    helper_.emplace(helper_path_, into_folder_ ? std::vector<std::string>{"pdf-sheets", target_}
                                               : std::vector<std::string>{"pdf-document", target_,
                                                                          document_title_});
  }
  try {
    helper_->send(encode_titled_sheet(sheet), limits_.stall);
  } catch (...) {
    helper_.reset();  // it has ended, or is stuck and goes now
    throw;
  }
  ++sheets_sent_;
  return {};
}

void StreamedPdfPrinter::finish_run() {
  if (!helper_) {
    return;
  }
  // Moved out first, so helper_ is already empty if a step below throws, and the destructor does
  // not abandon it.
  PrintHelperRun helper = std::move(*helper_);
  helper_.reset();
  helper.send(end_of_titled_sheets, limits_.stall);
  // With the default limits, 500 sheets give 60 s + 500 * 10 ms = 65 s.
  helper.finish(limits_.finish + std::chrono::duration_cast<std::chrono::milliseconds>(
                                     limits_.finish_per_sheet * sheets_sent_));
}

}  // namespace console
