#pragma once

#include <string>
#include <string_view>

#include "console/host/held_descriptor.h"
#include "console/printer/printer_port.h"

namespace console {

// "device:PATH": a printer on a character device such as /dev/usb/lp0,
// sent code page 437 bytes with CR LF line ends, as a PC printer expects.
// Cannot open or off-line: 25; out of paper: 27; taking no data for
// `timeout_ms`: 24. A plain file at the path is appended to.
class DevicePrinter : public PrinterPort {
 public:
  static constexpr int default_timeout_ms = 10'000;

  explicit DevicePrinter(std::string path, int timeout_ms = default_timeout_ms)
      : path_(std::move(path)), timeout_ms_(timeout_ms) {}

  void check_ready() override;
  Delivery submit(std::string_view text) override;

 private:
  std::string path_;
  int timeout_ms_;
  HeldDescriptor held_;
};

// The error number that a parallel port status byte (LPGETSTATUS) stands
// for, 0 when the printer can print.
int lp_status_error(int status);

}  // namespace console
