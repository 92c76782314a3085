#pragma once

#include <memory>
#include <string>

#include "console/host/file_printer.h"
#include "console/printer/printer_port.h"

namespace console {

// The printer that VELTRACOR_PRINTER names (console_settings.h):
// "file:PATH", "device:PATH", "pdf:DIR", a CUPS destination name, or unset
// for the user's default CUPS destination. `holding` says how a file is
// held: for each sheet (the menu) or for a run of the command line.
std::unique_ptr<PrinterPort> printer_from_settings(Holding holding = Holding::per_sheet);

// The command line's --pdf TARGET: the run's sheets streamed into one
// document titled `document_title`, or a file each into a folder.
std::unique_ptr<PrinterPort> pdf_printer_for_run(const std::string& target,
                                                 const std::string& document_title);

}  // namespace console
