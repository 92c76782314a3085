#pragma once

#include <string>
#include <string_view>

namespace console {

// Where VELTRACOR_PRINTER sends the printed text.
struct PrinterSetting {
  enum class Kind { cups_queue, file, device, pdf_folder };

  Kind kind = Kind::cups_queue;
  // The file or device path, or the CUPS destination name; an empty name
  // is the user's default destination.
  std::string target;
  std::string instance;  // of a CUPS destination, from "NAME/INSTANCE"
};

// Reads a VELTRACOR_PRINTER value (nullptr when unset): "file:PATH",
// "device:PATH", "pdf:DIR", a CUPS destination name with an optional "/INSTANCE", or
// unset or empty for the default destination. A malformed value raises
// ConsoleError 68 with a message that names the variable.
PrinterSetting parse_printer_setting(const char* value);

}  // namespace console
