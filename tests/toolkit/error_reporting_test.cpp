/*
 * Runs steps that fail with chosen error numbers on a TestConsole and checks how toolkit::step
 * deals with them: skip the step, show a message and try again after a key, or end the program
 * with a report. Row 24 is read from a hook at each key wait, because the message is gone by the
 * time the step returns. The table covers the numbers one by one; the later tests cover repeated
 * failures, failed allocations, a long idle time and an error during a message.
 */
#include "toolkit/error_reporting.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>

#include "console/program_end.h"
#include "tests/fakes/test_console.h"
#include "toolkit/restart_at_main_menu.h"
#include "toolkit/screen_state.h"

namespace {

using console::ConsoleError;

// One error number and what its first failure must lead to.
struct ErrorCase {
  int number;
  const char* message;  // on row 24 while the handler waits, or "" for none
  int first_column;     // of the message, or 0
  const char* outcome;  // "retry", "skip" or "report"
};

// clang-format off
const ErrorCase kErrors[] = {
    {53, "",                            0,  "skip"},
    {70, "FILE BUSY",                   36, "retry"},
    {7,  "OUT OF MEMORY",               34, "retry"},
    {14, "OUT OF STRING SPACE",         30, "retry"},
    {24, "DEVICE TIMEOUT",              33, "retry"},
    {25, "PRINTER NOT READY",           32, "retry"},
    {27, "PRINTER NOT READY",           32, "retry"},
    {61, "DISK FULL",                   36, "retry"},
    {67, "TOO MANY FILES IN DIRECTORY", 26, "retry"},
    {71, "DISK DRIVE NOT READY",        30, "retry"},
    {72, "DISK MEDIA ERROR",            32, "retry"},
    {62, "",                            0,  "report"},
    {64, "",                            0,  "report"},
    {5,  "",                            0,  "report"},
    {75, "",                            0,  "report"},
};
// clang-format on

// What one failing step led to, as seen from outside the handler.
struct Observed {
  // Runs of the step's body: 2 after a retry, 1 after a skip or a report.
  int attempts = 0;
  std::optional<toolkit::Step> result;  // none when the step never returned
  bool ended = false;
  int waits = 0;
  std::string row_24;  // the first time it showed anything at a key wait
  std::string row_24_at_retry;
};

// Fails the step once with `number` and notes what follows. Both keys are scripted up front, so
// what is left over shows how many the handler took.
Observed run_failing_step(test::TestConsole& t, toolkit::ScreenState& s, int number) {
  Observed seen;
  t.keys("k\r");  // a key for a message, Enter for a report's line
  t.keyboard.before_each_wait = [&] {
    ++seen.waits;
    const std::string row = t.console->screen().row_text(24);
    // Keeps the first text shown, so that later waits cannot replace it.
    if (seen.row_24.empty() && row != std::string(80, ' ')) {
      seen.row_24 = row;
    }
  };
  try {
    seen.result = toolkit::step(s, toolkit::Location::score_file_read, [&] {
      // Only the first run throws, so a retry always succeeds and the loop ends.
      if (++seen.attempts == 1) {
        throw ConsoleError(number);
      }
      // Read inside the second run, to show what the handler had left on the row before the step
      // went on.
      seen.row_24_at_retry = t.console->screen().row_text(24);
    });
  } catch (const console::ProgramEnd& end) {
    seen.ended = true;
    EXPECT_EQ(end.status, 1);
  }
  return seen;
}

// The end of the program is tested first, since a reported step has also run just once and would
// pass for a skip.
std::string outcome_of(const Observed& seen) {
  if (seen.ended) {
    return "report";
  }
  return seen.attempts == 2 ? "retry" : seen.attempts == 1 ? "skip" : "none";
}

TEST(ErrorReporting, EachNumberIsSkippedRetriedOrReported) {
  for (const ErrorCase& e : kErrors) {
    SCOPED_TRACE(e.number);
    // A fresh console for each number keeps keys and screen contents from leaking into the next
    // case.
    test::TestConsole t;
    toolkit::ScreenState s(*t.console);
    const Observed seen = run_failing_step(t, s, e.number);

    const std::string outcome = outcome_of(seen);
    EXPECT_EQ(outcome, e.outcome);
    const std::size_t first = seen.row_24.find_first_not_of(' ');
    const std::size_t last = seen.row_24.find_last_not_of(' ');
    // A blank row gives npos, which substr would reject with an exception. Otherwise PRINTER NOT
    // READY runs from offset 31 to 47, so 17 characters are cut out.
    const std::string message =
        first == std::string::npos ? "" : seen.row_24.substr(first, last - first + 1);
    EXPECT_EQ(message, e.message);
    // Offsets count from 0 and columns from 1, so offset 31 is column 32.
    EXPECT_EQ(first == std::string::npos ? 0 : static_cast<int>(first) + 1, e.first_column);
    if (outcome == "skip") {
      EXPECT_EQ(seen.result, toolkit::Step::file_missing);
      EXPECT_EQ(seen.waits, 0) << "a skip takes no key";
    } else if (outcome == "retry") {
      EXPECT_EQ(seen.result, toolkit::Step::done);
    } else {
      EXPECT_EQ(seen.result, std::nullopt);
    }
    if (outcome == "retry") {
      // The message was shown, then blanked before the step ran again.
      EXPECT_EQ(seen.row_24_at_retry, std::string(80, ' '));
      EXPECT_FALSE(t.keyboard.used_up()) << "one key taken, Enter left";
    }
    if (outcome == "report") {
      const std::string row = t.console->screen().row_text(1);
      EXPECT_EQ(row.substr(0, 8 + console::number_form(e.number).size()),
                "ERROR : " + console::number_form(e.number));
      // These columns hold the same text for one-digit 5 as for two-digit 62, so the width of the
      // number does not shift them.
      EXPECT_EQ(row.substr(14, 4), " 13 ");
    }
  }
}

TEST(ErrorReporting, TheMessageShowsAtItsColumnsDarkOnLight) {
  test::TestConsole t;
  toolkit::ScreenState s(*t.console);
  t.keys("k");
  std::string row_24;
  console::Cell first{};
  // Taken during the wait, the only time the message is on the screen.
  t.keyboard.before_each_wait = [&] {
    row_24 = t.console->screen().row_text(24);
    first = t.console->screen().cell(24, 32);
  };
  int attempts = 0;
  toolkit::step(s, toolkit::Location::printing, [&] {
    if (++attempts == 1) {
      throw ConsoleError(25);
    }
  });
  // Offset 31 is column 32 and the 17 letters end at column 48; the blanks at offsets 30 and 48
  // show that the message is no wider.
  EXPECT_EQ(row_24.substr(31, 17), "PRINTER NOT READY");
  EXPECT_EQ(row_24.substr(30, 1), " ");
  EXPECT_EQ(row_24.substr(48, 1), " ");
  EXPECT_EQ(first, (console::Cell{'P', 0, 7, false}));
}

TEST(ErrorReporting, ADeviceThatStaysAwayIsAskedForAfterEveryKey) {
  test::TestConsole t;
  toolkit::ScreenState s(*t.console);
  // One key for each of the four failures. A fifth wait would throw ScriptExhausted.
  t.keys("abcd");
  int attempts = 0;
  toolkit::step(s, toolkit::Location::printing, [&] {
    if (++attempts <= 4) {
      throw ConsoleError(71);
    }
  });
  EXPECT_EQ(attempts, 5);
}

// An allocation that fails anywhere in a step is error 7: its message, and
// the step again after each key.
TEST(ErrorReporting, AFailedAllocationIsOutOfMemoryAndTriedAgain) {
  test::TestConsole t;
  toolkit::ScreenState s(*t.console);
  // The check runs at the first wait, which then goes on to hand over the first key.
  t.at_next_wait(
      [&] { EXPECT_EQ(test::text_at(t.console->screen(), 24, 34, 13), "OUT OF MEMORY"); });
  t.keys("ab");
  int attempts = 0;
  toolkit::step(s, toolkit::Location::score_listing, [&] {
    if (++attempts <= 2) {
      throw std::bad_alloc();
    }
  });
  EXPECT_EQ(attempts, 3);
  // Two failures took the two keys, one each.
  EXPECT_TRUE(t.keyboard.used_up());
}

TEST(ErrorReporting, AnIdleBlankOutDuringTheMessageAbandonsTheStep) {
  test::TestConsole t;
  toolkit::ScreenState s(*t.console);
  // Six minutes pass on the fake clock before any key arrives.
  t.pause_ms(6 * 60 * 1000);
  t.keys("k");
  int attempts = 0;
  EXPECT_THROW(toolkit::step(s, toolkit::Location::printing,
                             [&] {
                               ++attempts;
                               throw ConsoleError(25);
                             }),
               toolkit::RestartAtMainMenu);
  // The step was abandoned, not tried again.
  EXPECT_EQ(attempts, 1);
  EXPECT_FALSE(s.reporting_error);  // later errors are handled as before
  t.keys("k");
  int later_attempts = 0;
  // The same ScreenState is used again: were the flag still set, this error would end in a plain
  // report instead of a retry.
  toolkit::step(s, toolkit::Location::printing, [&] {
    if (++later_attempts == 1) {
      throw ConsoleError(24);
    }
  });
  EXPECT_EQ(later_attempts, 2);
}

TEST(ErrorReporting, AnErrorWhileTheMessageIsShownEndsInAPlainReport) {
  test::TestConsole t;
  toolkit::ScreenState s(*t.console);
  // Enter answers the wait of the report.
  t.keys("\r");
  s.reporting_error = true;  // as if a message were being shown already
  EXPECT_THROW(toolkit::handle_console_error(s, 71, toolkit::Location::none), console::ProgramEnd);
  // Eight characters of "ERROR : " and the four of " 71 ", the number with a blank on either side,
  // make 12.
  EXPECT_EQ(test::text_at(t.console->screen(), 1, 1, 12), "ERROR :  71 ");
}

}  // namespace
