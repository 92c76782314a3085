#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tests/gradora/gradora_scenario.h"

namespace {

using test::GradoraScenario;

struct ModeFileCase {
  const char* name;
  std::string content;
  int marker_row;      // where the menu's marker stands, or 0 when there is none
  const char* report;  // row 1 up to the location, when the program reports, else ""
};

// clang-format off
const ModeFileCase kModeFiles[] = {
    {"mode 100",     "100,\"C:\"\r\n",  0, "ERROR :  5"},    // the marker would be off the screen
    {"mode -3",      "-3,\"C:\"\r\n",   3, ""},
    {"mode 2.5",     "2.5,\"C:\"\r\n",  8, ""},              // 8.5 rounds to the even 8
    {"binary junk",  std::string("\x00\xff\x01\x1b\x80", 5) + ",\x81\x82\r\n", 7, ""},
    {"one field",    "3\r\n",           0, "ERROR :  62"},
    {"empty",        "",                0, "ERROR :  62"},
};
// clang-format on

// The row of the menu's marker "---->" (column 9), or 0.
int marker_row(const console::TextScreen& screen) {
  for (int row = 1; row <= console::TextScreen::rows; ++row) {
    if (test::text_at(screen, row, 9, 5) == "---->") {
      return row;
    }
  }
  return 0;
}

// Row 1 up to the location column, when it holds a report, else "".
std::string report_on(const console::TextScreen& screen) {
  std::string row = test::text_at(screen, 1, 1, 14);
  row.erase(row.find_last_not_of(' ') + 1);
  return row.rfind("ERROR : ", 0) == 0 ? row : "";
}

TEST(BadModeFile, EachGetsADefinedResult) {
  for (const ModeFileCase& m : kModeFiles) {
    SCOPED_TRACE(m.name);
    GradoraScenario g;
    g.drive_c.write("MODE.PRG", m.content);
    int shown_marker_row = -1;
    std::string shown_report;
    bool menu_shown = false;
    g.at_next_wait([&] {
      shown_marker_row = marker_row(g.screen());
      shown_report = report_on(g.screen());
      menu_shown = test::text_at(g.screen(), 3, 33, 15) == "TEACHER OPTIONS";
    });
    const bool reports = std::strlen(m.report) > 0;
    g.keys(reports ? "\r" : "\x1b");  // the report's line entry, or leaving the menu
    EXPECT_EQ(g.run(), reports ? 1 : 0);
    EXPECT_EQ(shown_marker_row, m.marker_row);
    EXPECT_EQ(shown_report, m.report);
    EXPECT_EQ(menu_shown, !reports);
  }
}

TEST(BadModeFile, AnOddModeIsWrittenBackUnchanged) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", "-3,\"C:\"\r\n");
  g.keys("6\r2\r\x1b\r");
  EXPECT_EQ(g.run(), 0);
  EXPECT_EQ(g.drive_c.read("MODE.PRG"), "-3,\"C:\"\r\n");
}

// Random keys of every code, ordinary and extended, in long runs: the
// program never fails, and whatever it shows stays on the 80 x 25 grid.
TEST(RandomKeys, TenThousandKeysNeverBreakTheProgram) {
  std::mt19937 random(2024);
  int keys_played = 0;
  while (keys_played < 10000) {
    GradoraScenario g;
    g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
    for (int i = 0; i < 2000; ++i) {
      const unsigned pick = random() % 320;
      if (pick < 256) {
        g.key(console::Key(1, static_cast<char>(pick)));
      } else {
        g.key(console::extended_key(static_cast<int>(random() % 256)));
      }
    }
    int waits = 0;
    g.keyboard.before_each_wait = [&] { ++waits; };
    const auto status = g.run();
    keys_played += waits;
    if (status.has_value()) {
      EXPECT_TRUE(*status == 0 || *status == 1);
    }
    const auto& s = g.screen();
    EXPECT_GE(s.cursor_row(), 1);
    EXPECT_LE(s.cursor_row(), 25);
    EXPECT_GE(s.cursor_column(), 1);
    EXPECT_LE(s.cursor_column(), 80);
  }
}

TEST(IdEntry, AnIdCorrectedWithBackspaceStillNamesItsFile) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  g.drive_c.write("1.ECG", "\"QUIZ\",\"DOE\",\"JO\",\"1\",3,1,7\r\n");
  g.keys("5\r  12\b\r");  // the drive screen, the listing, then "1 " as the I.D.
  g.at_next_wait([&] { EXPECT_EQ(test::text_at(g.screen(), 8, 5, 11), "NUMBER : 1 "); });
  g.keys("n\x1b\x1b");
  EXPECT_EQ(g.run(), 0);
}

}  // namespace
