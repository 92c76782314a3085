#pragma once

#include <string>
#include <string_view>

#include "console/host/held_descriptor.h"
#include "console/printer/printer_port.h"

namespace console {

// "file:PATH": each submitted sheet is appended to the file as UTF-8; a
// plain file is flushed to disk before submit returns. The file is held
// open from the first step of a sheet to its hand-over. The path may also
// be a FIFO or a device: one that nobody reads, or that takes no data for
// half a second, is not ready. Any failure raises 25 (the printer is not ready),
// with the file and the reason in the detail.
class FilePrinter : public PrinterPort {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}

  void check_ready() override;
  void submit(std::string_view text) override;

 private:
  std::string path_;
  HeldDescriptor held_;
};

}  // namespace console
