#pragma once

#include <string>
#include <string_view>

namespace console {

// What became of a sheet handed over, where the user is to be told: the
// file it was saved as, for a printer that makes a file of each sheet;
// empty for paper.
struct Delivery {
  std::string saved_as;
};

// Where printed text goes: a CUPS queue, a file, a printer device, or a
// string in tests. Failures raise ConsoleError 24 (no answer in time),
// 25 (off, off-line, stopped, refusing) or 27 (out of paper).
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Asks the printer afresh whether it can take output now.
  virtual void check_ready() = 0;
  // Hands one finished sheet of plain text lines (ended by "\n") over.
  virtual Delivery submit(std::string_view text) = 0;
  // Names the jobs of the sheets submitted from now on (UTF-8), so that a
  // shared queue's list says whose sheet each is; a port without jobs has
  // no use for it.
  virtual void set_job_title(std::string_view utf8_title) { static_cast<void>(utf8_title); }
  // Ends a run of many sheets (the command line's): what the port held
  // back for the run is written and flushed. Raises the printer's error
  // when that fails.
  virtual void finish_run() {}
};

}  // namespace console
