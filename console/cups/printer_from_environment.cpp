/*
 * Turns the VELTRACOR_PRINTER setting into the printer it selects, a file, a device or a CUPS
 * queue, and hands ownership to the caller.
 */
#include <cstdlib>
#include <memory>

#include "console/cups/cups_printer.h"
#include "console/device_printer.h"
#include "console/file_printer.h"
#include "console/printer_port.h"
#include "console/printer_setting.h"

namespace console {

std::unique_ptr<PrinterPort> printer_from_environment() {
  // An unset variable reaches the parser as a null pointer, not as an empty string.
  const PrinterSetting setting = parse_printer_setting(std::getenv("VELTRACOR_PRINTER"));
  switch (setting.kind) {
    case PrinterSetting::Kind::file:
      return std::make_unique<FilePrinter>(setting.target);
    case PrinterSetting::Kind::device:
      return std::make_unique<DevicePrinter>(setting.target);
    case PrinterSetting::Kind::cups_queue:
      break;
  }
  return std::make_unique<CupsPrinter>(setting.target, setting.instance);
}

}  // namespace console
