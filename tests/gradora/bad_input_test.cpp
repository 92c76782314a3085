#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tests/gradora/gradora_scenario.h"

namespace {

using test::GradoraScenario;

struct ModeFileCase {
  const char* name;
  std::string content;
  int marker_row;      // where the marker stands, or 0 when the program reports
  const char* report;  // row 1 of the report, when there is one
};

// clang-format off
const ModeFileCase kModeFiles[] = {
    {"mode 100",     "100,\"C:\"\r\n",  0, "ERROR :  5 "},   // the marker would be off the screen
    {"mode -3",      "-3,\"C:\"\r\n",   3, nullptr},
    {"mode 2.5",     "2.5,\"C:\"\r\n",  8, nullptr},         // 8.5 rounds to the even 8
    {"binary junk",  std::string("\x00\xff\x01\x1b\x80", 5) + ",\x81\x82\r\n", 7, nullptr},
    {"one field",    "3\r\n",           0, "ERROR :  62 "},
    {"empty",        "",                0, "ERROR :  62 "},
};
// clang-format on

TEST(BadModeFile, EachGetsADefinedResult) {
  for (const ModeFileCase& m : kModeFiles) {
    SCOPED_TRACE(m.name);
    GradoraScenario g;
    g.drive_c.write("MODE.PRG", m.content);
    if (m.report != nullptr) {
      g.keys("\r");  // the report's line entry
      EXPECT_EQ(g.run(), 1);
      EXPECT_EQ(test::text_at(g.screen(), 1, 1, static_cast<int>(std::strlen(m.report))), m.report);
      continue;
    }
    g.keys("\x1b");
    EXPECT_EQ(g.run(), 0);
    EXPECT_EQ(test::text_at(g.screen(), m.marker_row, 9, 5), "---->");
    EXPECT_EQ(test::text_at(g.screen(), 3, 33, 15), "TEACHER OPTIONS");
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
