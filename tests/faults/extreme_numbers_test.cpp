// Score files whose counts and page numbers are at the edges of single
// precision (huge, negative, infinite, not a number): the sheet is shown
// and printed, and the program carries on to the next I.D.
#include <gtest/gtest.h>

#include <string>

#include "tests/faults/fault_scenario.h"

namespace {

// clang-format off
const char* const kScoreFiles[] = {
    "X,A,B,1,1e38,1e38,1e38,-1e38,100.5,0.5\r\n",
    "X,A,B,1,3.4e38,-3.4e38,2147483648,4294967297,-2147483649\r\n",
    "X,A,B,1,1e39,1,1e39\r\n",                  // past the largest float
    "X,A,B,1,-1e39,-1e39,-1e39\r\n",
    "X,A,B,1,2,-1,99.999999,100.00001\r\n",     // a score of 200
    "X,A,B,1,1,-1,1\r\n",                       // right + wrong = 0
    "X,A,B,1,nan,inf,nan,inf,-inf\r\n",
    "X,A,B,1,1e-45,1e-45,1e-45\r\n",
    "X,A,B,1,99999999999999999999999999999,1,99999999999999999999999999999\r\n",
};
// clang-format on

TEST(ExtremeNumbers, EachSheetIsShownAndPrintedAndTheProgramGoesOn) {
  for (const char* content : kScoreFiles) {
    SCOPED_TRACE(content);
    faults::FaultScenario g;
    g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
    g.drive_c.write("1001.ECG", content);
    g.keys("5\r\r\r1001\r");
    g.at_next_wait([&] {
      EXPECT_NE(g.row(20).find("DO YOU WISH TO PRINT THIS SCORE SHEET ??"), std::string::npos);
    });
    g.keys("Y");
    g.at_next_wait([&] { EXPECT_NE(g.row(11).find("ENTER I.D. NUMBER :"), std::string::npos); });
    g.keys("\x1b\x1b");
    EXPECT_EQ(g.run(), 0);
    EXPECT_TRUE(g.keyboard.used_up());
    EXPECT_EQ(g.printer.submits, 1);
  }
}

}  // namespace
