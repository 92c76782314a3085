/*
 * Runs the score files shipped in demo/ through gradora and compares the sheets with a table of
 * expected rows. For each I.D. a fresh scenario gets MODE.PRG and all five score files on drive C,
 * then keys lead from the menu to that sheet. The script ends there, so run() gives nullopt and
 * the sheet is still on the screen to be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/gradora/demo_files.h"
#include "tests/gradora/score_sheet_scenario.h"

namespace {

using test::demo_file;
using test::text_at;

struct DemoSheet {
  const char* id;
  const char* score_row;  // row 15 from column 34, up to the frame
  const char* list_row;   // row 17 from column 26
  const char* next_row;   // row 18, where a long list flows on
};

// The README sends the teacher to these I.D.s.
// clang-format off
const DemoSheet kDemoSheets[] = {
    {"1001", "SCORE : 100 %",  "",                 ""},
    {"1002", "SCORE : 90.0 %", " 4 , 11",          ""},
    {"1003", "SCORE :  0.0 %", " 2 , 9 , 15 , 20", ""},
    {"1004", "SCORE : 66.0 %",
     " 1 , 3 , 4 , 6 , 8 , 9 , 12 , 14 , 17 , 19 , 21 , 22 ,",
     " 25 , 27 , 30 , 33 , 34 , 36 , 38 , 41 , 43 , 45 , 48 , 50 , 52 , 55 , 57 , 59 ,"},
    {"1005", "SCORE : 85.0 %", " 5 , 12 , 40",     ""},
};
// clang-format on

TEST(DemoData, EveryDemoScoreFileGivesItsSheet) {
  for (const DemoSheet& sheet : kDemoSheets) {
    SCOPED_TRACE(sheet.id);
    test::GradoraScenario g;
    for (const std::string name :
         {"MODE.PRG", "1001.ECG", "1002.ECG", "1003.ECG", "1004.ECG", "1005.ECG"}) {
      const std::string bytes = demo_file(name);
      // demo_file gives an empty string for a file it cannot open, so a wrong source folder stops
      // the test here.
      ASSERT_FALSE(bytes.empty()) << name;
      EXPECT_NE(bytes.find("\r\n"), std::string::npos) << name;
      g.drive_c.write(name, bytes);
    }
    g.keys("5\r\r\r");
    g.keys(sheet.id);
    g.keys("\r");
    EXPECT_EQ(g.run(), std::nullopt);
    std::string score = text_at(g.screen(), 15, 34, 17);
    EXPECT_EQ(score.erase(score.find_last_not_of(' ') + 1), sheet.score_row);
    std::string list = text_at(g.screen(), 17, 26, 55);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so erase empties the
    // string and matches the "" of 1001.
    EXPECT_EQ(list.erase(list.find_last_not_of(' ') + 1), sheet.list_row);
    EXPECT_EQ(text_at(g.screen(), 8, 5, 13), std::string("NUMBER : ") + sheet.id);
    std::string next = text_at(g.screen(), 18, 1, 80);
    EXPECT_EQ(next.erase(next.find_last_not_of(' ') + 1), sheet.next_row);
  }
}

TEST(DemoData, TheModeFileNamesTestModeOnDriveC) {
  EXPECT_EQ(demo_file("MODE.PRG"), "4,\"C:\"\r\n");
}

}  // namespace
