#pragma once

#include <memory>

#include "console/printer/printer_port.h"

namespace console {

// The printer that VELTRACOR_PRINTER names: "file:PATH", "device:PATH", a
// CUPS destination name, or unset for the user's default CUPS destination.
std::unique_ptr<PrinterPort> printer_from_environment();

}  // namespace console
