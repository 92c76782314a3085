#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/host/held_descriptor.h"
#include "console/printer/printer_port.h"

namespace console {

// How long a printer that writes to a file or device holds it.
enum class Holding {
  // From the first step of a sheet to its hand-over, which flushes a plain
  // file to disk and closes it: the menu, where each sheet is kept as soon
  // as it is printed and a FIFO's reader sees each sheet end.
  per_sheet,
  // For the whole run of the command line: opened once, each sheet written
  // as it is handed over, a plain file flushed once, by finish_run (or when
  // the printer is dropped, as after an interruption).
  for_the_run,
};

// "file:PATH": each submitted sheet is appended to the file as UTF-8. The
// path may also be a FIFO or a device: one that nobody reads, or that takes
// no data for half a second, is not ready. Any failure raises 25 (the
// printer is not ready), with the file and the reason in the detail; a
// sheet that fails is cut off again from a plain file, which so holds
// whole sheets only.
class FilePrinter : public PrinterPort {
 public:
  explicit FilePrinter(std::string path, Holding holding = Holding::per_sheet)
      : path_(std::move(path)), holding_(holding) {}
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void check_ready() override;
  Delivery submit(std::string_view text) override;
  void finish_run() override;

 private:
  FileDescriptor& held_file();
  void write_sheet(const FileDescriptor& file, std::string_view text);

  std::string path_;
  Holding holding_;
  HeldDescriptor held_;
  // Where a plain file held for the run ends, so that no sheet costs a
  // look at its size; nothing for a pipe or a device.
  std::optional<off_t> held_end_;
  bool unflushed_ = false;
};

}  // namespace console
