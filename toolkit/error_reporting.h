#pragma once

#include <new>

#include "console/console_error.h"
#include "console/error_numbers.h"

namespace toolkit {

struct ScreenState;

// Where a failing step stands, shown in the "ERROR : " report.
enum class Location : int {
  none = 0,
  mode_file_open = 1,
  mode_file_read = 2,
  mode_file_save = 3,
  score_listing = 11,
  score_file_open = 12,
  score_file_read = 13,
  score_file_close = 14,
  printing = 21,
  printer_hand_over = 22,
};

// What happens to a step after its error was handled: skipped, tried
// again, or, for a printing step whose message the teacher answered with
// Esc, the sheet given up.
enum class Verdict { skip, try_again, give_up };

// Raised by a printing step after Esc at its printer's message: the sheet
// being printed is given up, and the teacher goes on as after N. Any other
// key tries the step again, as on the PC.
struct PrintingGivenUp {};

// How a step ended: it went through, or it was skipped because the file it
// needed is missing (error 53; all files are closed then).
enum class Step { done, file_missing };

// Decides by the number alone: 53 is skipped, the device and resource
// errors are shown and retried, any other number ends the program through
// report_failure.
Verdict handle_console_error(ScreenState& screen, int number, Location where,
                             console::ErrorCause cause = console::ErrorCause::unspecified);
// Nobody at the keyboard: a step's error is then its caller's.
bool unattended(const ScreenState& screen);
[[noreturn]] void report_failure(ScreenState& screen, int number, Location where);

// Runs one step of a routine under the error handler: again after a shown
// error, until it goes through or is skipped, and says which; a printing
// step given up raises PrintingGivenUp. An allocation that fails anywhere in
// the step is error 7, out of memory.
template <class Operation>
Step step(ScreenState& screen, Location where, Operation&& operation) {
  if (unattended(screen)) {
    operation();
    return Step::done;
  }
  for (;;) {
    int number = 0;
    console::ErrorCause cause = console::ErrorCause::unspecified;
    try {
      operation();
      return Step::done;
    } catch (const console::ConsoleError& e) {
      number = e.number();
      cause = e.cause();
    } catch (const std::bad_alloc&) {
      number = console::error::out_of_memory;
    }
    switch (handle_console_error(screen, number, where, cause)) {
      case Verdict::skip:
        return Step::file_missing;
      case Verdict::give_up:
        throw PrintingGivenUp{};
      case Verdict::try_again:
        break;
    }
  }
}

}  // namespace toolkit
