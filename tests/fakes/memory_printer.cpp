/*
 * Plays a printer that gathers sheets in memory; checks and submissions count down their failures
 * separately, and a failed submission adds nothing to the record.
 */
#include "tests/fakes/memory_printer.h"

#include "console/console_error.h"

namespace test {

void MemoryPrinter::check_ready() {
  if (failing_checks > 0) {
    --failing_checks;
    throw console::ConsoleError(fail_checks_with, {}, fail_cause);
  }
}

console::Delivery MemoryPrinter::submit(std::string_view text) {
  if (failing_submits > 0) {
    --failing_submits;
    throw console::ConsoleError(fail_submits_with, {}, fail_cause);
  }
  // Sheets are joined with nothing between them, so a test tells them apart by `submits` and
  // `titles`.
  printed += text;
  titles.push_back(title_);
  ++submits;
  return {saves_as};
}

}  // namespace test
