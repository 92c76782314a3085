/*
 * Turns a failed step's error number into a verdict or into the end of the program. The step
 * template calls the handler, which skips a missing file, shows the retryable errors through the
 * message line, and sends the rest to the final report. The screen state's reporting flag marks a
 * message in progress, so an error arriving meanwhile goes straight to that report.
 */
#include "toolkit/error_reporting.h"

#include <string>

#include "console/error_numbers.h"
#include "console/keyboard/key.h"
#include "console/numbers/number_forms.h"
#include "toolkit/error_texts.h"
#include "toolkit/message_line.h"
#include "toolkit/screen_state.h"

namespace toolkit {
namespace {

// "ERROR : " fills columns 1 to 8, which leaves 9 to 14 for the number before the location.
constexpr int kLocationColumn = 15;

// Clears the reporting flag however the message ends (a key, or the idle
// blank-out unwinding to the main menu).
struct ReportingGuard {
  explicit ReportingGuard(ScreenState& screen) : s(screen) { s.reporting_error = true; }
  ~ReportingGuard() { s.reporting_error = false; }
  ScreenState& s;
};

bool is_printing(Location where) {
  return where == Location::printing || where == Location::printer_hand_over;
}

}  // namespace

bool unattended(const ScreenState& s) { return s.unattended; }

Verdict handle_console_error(ScreenState& s, int number, Location where,
                             console::ErrorCause cause) {
  if (s.reporting_error) {
    report_failure(s, number, where);
  }
  // Must come before the message lookup: this number has no shown message, so the empty text below
  // would end the program.
  if (number == console::error::file_not_found) {
    s.console.close_all_files();
    return Verdict::skip;
  }
  const std::string_view message = error_message(number, cause);
  if (message.empty()) {
    report_failure(s, number, where);
  }
  // The guard is destroyed before a catch body runs, so report_failure has to set the flag again
  // itself.
  try {
    ReportingGuard guard(s);
    show_message(s, message);
  } catch (const console::ConsoleError& e) {
    report_failure(s, e.number(), where);
  } catch (const std::bad_alloc&) {
    report_failure(s, console::error::out_of_memory, where);
  }
  // show_message leaves the answering key in last_key. Outside printing, Esc retries like any
  // other key.
  if (is_printing(where) && console::is_key(s.last_key, console::key::escape)) {
    return Verdict::give_up;
  }
  return Verdict::try_again;
}

void report_failure(ScreenState& s, int number, Location where) {
  auto& c = s.console;
  try {
    s.reporting_error = true;
    c.clear_screen();
    c.move_cursor(1, 1);
    c.put_text("ERROR : " + console::number_form(static_cast<float>(number)));
    c.move_cursor(1, kLocationColumn);
    c.put_line(console::number_form(static_cast<float>(static_cast<int>(where))));
    c.input_line();
  } catch (const console::ConsoleError&) {
    // The report itself failed: end with what is on the screen.
  }
  // Outside the try, so a report that throws a ConsoleError still ends here.
  c.end_program(1);
}

}  // namespace toolkit
