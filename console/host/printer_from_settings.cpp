/*
 * Chooses a printer from the console's settings, or builds a streamed PDF printer for a target the
 * caller names. Both ways get the helper's path from one function, so a missing helper raises the
 * same device_unavailable error before a printer that needs it is built.
 */
#include "console/host/printer_from_settings.h"

#include <memory>
#include <optional>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/console_settings.h"
#include "console/host/device_printer.h"
#include "console/host/print_helper.h"
#include "console/host/spawned_printer.h"
#include "console/host/streamed_pdf_printer.h"
#include "console/printer/printer_setting.h"

namespace console {
namespace {

// The print helper, or the setting that does without it.
std::string print_helper_or_why_not() {
  std::string helper = print_helper_path();
  if (helper.empty()) {
    throw ConsoleError(error::device_unavailable,
                       "the print helper veltracor-print is missing beside the program "
                       "(VELTRACOR_PRINTER=file:PATH prints to a file instead)");
  }
  return helper;
}

}  // namespace

std::unique_ptr<PrinterPort> printer_from_settings(Holding holding) {
  const std::optional<std::string> value = console_setting("VELTRACOR_PRINTER");
  // A setting that is absent reaches the parser as null rather than as an empty string, which
  // keeps the two cases distinct. The pointer refers to characters owned by value, which must
  // therefore outlive this call.
  const PrinterSetting setting = parse_printer_setting(value ? value->c_str() : nullptr);
  switch (setting.kind) {
    case PrinterSetting::Kind::file:
      // Of the printers made here, only the file printer receives holding; for the other kinds the
      // argument has no effect.
      return std::make_unique<FilePrinter>(setting.target, holding);
    case PrinterSetting::Kind::device:
      return std::make_unique<DevicePrinter>(setting.target);
    case PrinterSetting::Kind::cups_queue:
    case PrinterSetting::Kind::pdf_folder:
      break;
  }
  const std::string helper = print_helper_or_why_not();
  // The PDF work, like the CUPS work, runs in the helper.
  if (setting.kind == PrinterSetting::Kind::pdf_folder) {
    // Sheet::letters is passed for PDF folders alone; the queue printer below is built with the
    // constructor's default.
    return std::make_unique<SpawnedPrinter>(
        helper, std::vector<std::string>{"--pdf", setting.target}, SpawnedPrinter::Sheet::letters);
  }
  return std::make_unique<SpawnedPrinter>(
      helper, std::vector<std::string>{setting.target, setting.instance});
}

std::unique_ptr<PrinterPort> pdf_printer_for_run(const std::string& target,
                                                 const std::string& document_title) {
  // VELTRACOR_PRINTER is not consulted here, since the target comes from the caller.
  return std::make_unique<StreamedPdfPrinter>(print_helper_or_why_not(), target, document_title);
}

}  // namespace console
