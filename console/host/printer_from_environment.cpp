/*
 * Builds the printer that an environment variable selects. File and device printers are made
 * directly, while CUPS queues and PDF folders share one path through the helper program.
 */
#include "console/host/printer_from_environment.h"

#include <cstdlib>
#include <memory>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/device_printer.h"
#include "console/host/file_printer.h"
#include "console/host/spawned_printer.h"
#include "console/printer/printer_port.h"
#include "console/printer/printer_setting.h"

namespace console {

std::unique_ptr<PrinterPort> printer_from_environment() {
  const PrinterSetting setting = parse_printer_setting(std::getenv("VELTRACOR_PRINTER"));
  switch (setting.kind) {
    case PrinterSetting::Kind::file:
      return std::make_unique<FilePrinter>(setting.target);
    case PrinterSetting::Kind::device:
      return std::make_unique<DevicePrinter>(setting.target);
    case PrinterSetting::Kind::cups_queue:
    case PrinterSetting::Kind::pdf_folder:
      break;
  }
  // The helper is looked up only after the file and device kinds have returned, so those two work
  // without it.
  const std::string helper = print_helper_path();
  if (helper.empty()) {
    throw ConsoleError(error::device_unavailable,
                       "the print helper veltracor-print is missing beside the program "
                       "(VELTRACOR_PRINTER=file:PATH prints to a file instead)");
  }
  // The PDF work, like the CUPS work, runs in the helper.
  if (setting.kind == PrinterSetting::Kind::pdf_folder) {
    // The words after the helper's path tell it which job to do: "--pdf" and the target here, the
    // queue's target and instance in the call below.
    return std::make_unique<SpawnedPrinter>(helper,
                                            std::vector<std::string>{"--pdf", setting.target});
  }
  return std::make_unique<SpawnedPrinter>(
      helper, std::vector<std::string>{setting.target, setting.instance});
}

}  // namespace console
