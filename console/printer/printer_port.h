#pragma once

#include <string>
#include <string_view>

#include "console/printer/item_analysis_chart.h"

namespace console {

// What became of a sheet handed over, where the user is to be told: the
// file it was saved as, for a printer that makes a file of each sheet;
// empty for paper.
struct Delivery {
  std::string saved_as;
};

// A finished sheet: its text as the printer prints it, its letters as
// written in UTF-8 (a name in letters that code page 437 lacks), and the
// figures of a report to be drawn beside its text.
struct TypesetSheet {
  std::string_view text;
  std::string_view utf8_letters;
  const ItemAnalysisChart* chart = nullptr;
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
  // The same sheet as a port that sets type (PDF) takes it: paper takes
  // the code page's text alone.
  virtual Delivery submit_typeset(const TypesetSheet& sheet) { return submit(sheet.text); }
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
