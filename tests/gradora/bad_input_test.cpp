#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tests/gradora/gradora_scenario.h"

namespace {

using test::GradoraScenario;

struct ModeFileCase {
  const char* name;
  std::string content;
  bool asks_to_reset;  // "RESET DATA DISK DRIVE!", as without a mode file
  int marker_row;      // where the menu's marker stands, or 0 when there is none
  const char* drive;   // between the menu's brackets, as UTF-8
};

// A file that ends before its record does is taken as missing; a whole
// record with an odd mode keeps it, with a marker only for modes 1 to 4.
// clang-format off
const ModeFileCase kModeFiles[] = {
    {"mode 3",       "3,\"B:\"\r\n",    false, 9, "[ = B:]"},
    {"mode 100",     "100,\"C:\"\r\n",  false, 0, "[ = C:]"},  // used to end with ERROR 5
    {"mode 9",       "9,\"C:\"\r\n",    false, 0, "[ = C:]"},  // would stand beside a menu line
    {"mode -3",      "-3,\"C:\"\r\n",   false, 0, "[ = C:]"},
    {"mode 2.5",     "2.5,\"C:\"\r\n",  false, 8, "[ = C:]"},  // 8.5 rounds to the even 8
    {"binary junk",  std::string("\x00\xff\x01\x1b\x80", 5) + ",\x81\x82\r\n", false, 7, "[ = üé]"},
    {"empty",        "",                 true,  7, "[ = ]  "},
    {"a line end",   "\r\n",             true,  7, "[ = ]  "},
    {"NUL bytes",    std::string(6, '\0'), true, 7, "[ = ]  "},
    {"one field",    "3\r\n",            true,  7, "[ = ]  "},
    {"no line end",  "3",                true,  7, "[ = ]  "},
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

TEST(BadModeFile, EachGetsADefinedResult) {
  for (const ModeFileCase& m : kModeFiles) {
    SCOPED_TRACE(m.name);
    GradoraScenario g;
    g.drive_c.write("MODE.PRG", m.content);
    bool asked_to_reset = false;
    g.at_next_wait([&] {
      asked_to_reset = test::text_at(g.screen(), 24, 29, 22) == "RESET DATA DISK DRIVE!";
    });
    if (m.asks_to_reset) {
      g.keys(" ");
    }
    EXPECT_EQ(g.run(), std::nullopt);
    EXPECT_EQ(asked_to_reset, m.asks_to_reset);
    EXPECT_EQ(test::text_at(g.screen(), 3, 33, 15), "TEACHER OPTIONS");
    EXPECT_EQ(marker_row(g.screen()), m.marker_row);
    EXPECT_EQ(test::text_at(g.screen(), 13, 50, 7), m.drive);
    EXPECT_EQ(g.drive_c.read("MODE.PRG"), m.content);
  }
}

// The damaged file stays as it is until the teacher saves a good one.
TEST(BadModeFile, ADamagedOneIsReplacedOnlyWhenTheTeacherSaves) {
  const std::string damaged = "3\r\n";
  {
    GradoraScenario g;
    g.drive_c.write("MODE.PRG", damaged);
    g.keys(" 1\r\x1b\x1b");  // the message's key, a choice, leave without saving
    EXPECT_EQ(g.run(), 0);
    EXPECT_EQ(g.drive_c.read("MODE.PRG"), damaged);
  }
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", damaged);
  g.keys(" 2\r\x1b\r");
  EXPECT_EQ(g.run(), 0);
  EXPECT_EQ(g.drive_c.read("MODE.PRG"), "2,\"\"\r\n");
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
