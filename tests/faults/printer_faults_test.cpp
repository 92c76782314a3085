// A printer that fails in the middle of a sheet, at gradora's level: the
// message of each number, a key per failure, and then the sheet on paper
// whole and once.
#include <gtest/gtest.h>

#include <string>

#include "console/error_numbers.h"
#include "tests/faults/fault_scenario.h"
#include "tests/faults/flaky_printer.h"
#include "tests/faults/read_back.h"

namespace {

using faults::FaultScenario;
using faults::FlakyPrinter;
using faults::trimmed;
namespace error = console::error;

const char* const kScoreFile = "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n";

// Takes gradora to the sheet of 1001 and answers Y; `failures` keys follow,
// each checked to come at the printer's message, then Esc twice to leave.
// Returns what reached the paper.
std::string print_sheet(FlakyPrinter& printer, int failures, const std::string& message) {
  FaultScenario g;
  g.use_printer(printer);
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  g.drive_c.write("1001.ECG", kScoreFile);
  g.keys("5\r\r\r1001\rY");
  for (int i = 0; i < failures; ++i) {
    g.at_next_wait([&] { EXPECT_EQ(trimmed(g.row(24)), message); });
    g.keys("x");
  }
  g.at_next_wait([&] { EXPECT_NE(g.row(11).find("ENTER I.D. NUMBER :"), std::string::npos); });
  g.keys("\x1b\x1b");
  EXPECT_EQ(g.run(), 0);
  EXPECT_TRUE(g.keyboard.used_up());  // every check above was made
  return printer.printed;
}

struct PrinterFault {
  int number;
  const char* message;
  int first_failing_check;  // 1: the first printing step
  int failing_checks;
  int failing_submits;
};

// clang-format off
const PrinterFault kFaults[] = {
  {error::device_timeout, "DEVICE TIMEOUT",    1,  2, 0},
  {error::device_fault,   "PRINTER NOT READY", 1,  1, 0},
  {error::out_of_paper,   "PRINTER NOT READY", 1,  1, 0},
  {error::device_fault,   "PRINTER NOT READY", 12, 3, 0},  // mid-sheet
  {error::out_of_paper,   "PRINTER NOT READY", 24, 1, 0},  // the last steps
  {error::device_timeout, "DEVICE TIMEOUT",    1,  0, 2},  // the hand-over
  {error::device_fault,   "PRINTER NOT READY", 1,  0, 1},
  {error::out_of_paper,   "PRINTER NOT READY", 5,  2, 2},
};
// clang-format on

TEST(PrinterFaults, EachMessageThenTheWholeSheetOnce) {
  FlakyPrinter healthy;
  const std::string sheet = print_sheet(healthy, 0, "");
  ASSERT_EQ(healthy.submits, 1);
  ASSERT_GE(healthy.checks, 25);  // the cases below fail steps that exist
  ASSERT_NE(sheet.find("NUMBER : 1001"), std::string::npos);
  EXPECT_EQ(healthy.titles, "1001 DOE, JANE\n");
  for (const PrinterFault& f : kFaults) {
    SCOPED_TRACE(std::string(f.message) + " from check " + std::to_string(f.first_failing_check));
    FlakyPrinter printer;
    printer.number = f.number;
    printer.first_failing_check = f.first_failing_check;
    printer.failing_checks = f.failing_checks;
    printer.failing_submits = f.failing_submits;
    EXPECT_EQ(print_sheet(printer, f.failing_checks + f.failing_submits, f.message), sheet);
    EXPECT_EQ(printer.submits, 1);
    EXPECT_EQ(printer.titles, "1001 DOE, JANE\n");
    EXPECT_EQ(printer.failed_checks, f.failing_checks);
    EXPECT_EQ(printer.failed_submits, f.failing_submits);
  }
}

}  // namespace
