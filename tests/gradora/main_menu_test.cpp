#include <gtest/gtest.h>

#include "tests/gradora/gradora_scenario.h"
#include "tests/support/screen_is.h"

namespace {

using test::GradoraScenario;
using test::screen_is;

const char* const kMainMenuNoDrive = R"(

                                TEACHER OPTIONS

              ╔══════════════════════════════════════════════════╗
              ║                                                  ║
        ----> ║  1.  NORMAL MODE - GRADING AND COMMENTS          ║
              ║  2.  COMMENTS MODE - COMMENTS - NO GRADING       ║
              ║  3.  DELAYED MODE - ANSWERS AT END OF QUIZ       ║
              ║  4.  TEST MODE - ANSWERS STORED TO DISKETTE      ║
              ║                                                  ║
              ║  5.  PRINT TEST SCORES FROM DISK                 ║
              ║  6.  CONFIGURE DATA DISK DRIVE   [ = ]           ║
              ║                                                  ║
              ║                                                  ║
              ║  PRESS [ESC] TO EXIT                             ║
              ╚══════════════════════════════════════════════════╝




                      ENTER CHOICE :
)";

TEST(StartUp, MissingModeFileAsksToResetTheDriveThenShowsTheMenu) {
  GradoraScenario g;
  g.at_next_wait([&] {
    const auto& screen = g.screen();
    EXPECT_EQ(test::text_at(screen, 24, 29, 22), "RESET DATA DISK DRIVE!");
    EXPECT_EQ(test::text_at(screen, 25, 28, 25), "PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(screen.cell(24, 29), (console::Cell{'R', 0, 7, false}));
    EXPECT_EQ(screen.cell(25, 28), (console::Cell{'P', 7, 0, false}));
  });
  g.keys(" ");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(screen_is(g.screen(), kMainMenuNoDrive));
}

TEST(MainMenu, ColoursOfTheMenu) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", "1,\"\"\r\n");
  EXPECT_EQ(g.run(), std::nullopt);
  const auto& s = g.screen();
  EXPECT_TRUE(screen_is(s, kMainMenuNoDrive));
  // clang-format off
  const std::tuple<int, int, int, int> cells[] = {
      {3, 33, 4, 0},    // title in red on black
      {5, 15, 14, 1},   // frame in yellow on blue
      {17, 66, 14, 1},
      {7, 9, 14, 0},    // marker and items in yellow on black
      {7, 18, 14, 0},
      {13, 50, 14, 0},
      {22, 23, 2, 0},   // prompt in green
      {22, 38, 0, 14},  // the field in black on yellow
      {22, 39, 0, 14},
  };
  // clang-format on
  for (const auto& [row, column, foreground, background] : cells) {
    EXPECT_EQ(s.cell(row, column).foreground, foreground) << row << "," << column;
    EXPECT_EQ(s.cell(row, column).background, background) << row << "," << column;
  }
  EXPECT_EQ(s.cursor_row(), 22);
  EXPECT_EQ(s.cursor_column(), 38);
}

TEST(MainMenu, ModeFileSetsMarkerDriveAndPrefix) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", "3,\"C:\"\r\n");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(test::text_at(g.screen(), 9, 9, 5), "---->");
  EXPECT_EQ(test::text_at(g.screen(), 7, 9, 5), "     ");
  EXPECT_EQ(test::text_at(g.screen(), 13, 50, 8), "[ = C:] ");
}

// The row of the marker "---->" (column 9), or 0 when none is shown.
int marker_row(const console::TextScreen& screen) {
  for (int row = 1; row <= console::TextScreen::rows; ++row) {
    if (test::text_at(screen, row, 9, 5) == "---->") {
      return row;
    }
  }
  return 0;
}

TEST(MainMenu, EntriesOutsideOneToSixBeepAndAskAgain) {
  struct EntryCase {
    const char* typed;  // at the menu of mode 2
    int beeps;
    bool ends;       // the program ended; else the menu waits again
    int marker_row;  // where the menu then shows the mode
  };
  // clang-format off
  const EntryCase entries[] = {
      {"0\r",    1, false, 8}, {"7\r", 1, false, 8}, {"-1\r", 1, false, 8}, {".5\r", 1, false, 8},
      {"A\r",    1, false, 8}, {" \r", 1, false, 8},
      {"3X\r",   0, false, 9},  // 3, then the X ends the number
      {".9\r",   0, false, 7},  // rounds to 1
      {"6\x1b",  0, true,  8},  // Esc leaves the menu as it stands, whatever was typed
  };
  // clang-format on
  for (const EntryCase& e : entries) {
    SCOPED_TRACE(e.typed);
    GradoraScenario g;
    g.drive_c.write("MODE.PRG", "2,\"\"\r\n");
    g.keys(e.typed);
    const bool ended = g.run().has_value();
    EXPECT_EQ(ended, e.ends);
    EXPECT_EQ(g.display.beeps, e.beeps);
    EXPECT_EQ(marker_row(g.screen()), e.marker_row);
    if (!ended) {
      // Asked again: the menu with an empty field, the cursor on it.
      EXPECT_EQ(test::text_at(g.screen(), 22, 38, 2), "  ");
      EXPECT_EQ(g.screen().cursor_row(), 22);
      EXPECT_EQ(g.screen().cursor_column(), 38);
    }
  }
}

TEST(MainMenu, ChoosingAModeAndLeavingSavesTheModeFile) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", "1,\"C:\"\r\n");
  g.keys("3\r\x1b");  // mode 3, then leave: the save screen
  g.at_next_wait([&] {
    EXPECT_TRUE(screen_is(g.screen(), R"(

                                CHANGE CONFIGURATION

              ╔══════════════════════════════════════════════════╗
              ║                                                  ║
              ║  <ESC> TO EXIT WITHOUT CHANGES                   ║
              ║                                                  ║
              ║  <ENTER> TO SAVE DATA                            ║
              ╚══════════════════════════════════════════════════╝


                      ENTER CHOICE :
)"));
    EXPECT_EQ(g.screen().cell(3, 33).foreground, 4);
    EXPECT_EQ(g.screen().cell(13, 23).foreground, 4);
  });
  g.keys("N\r");  // whatever is typed, Enter saves
  EXPECT_EQ(g.run(), 0);
  EXPECT_EQ(g.drive_c.read("MODE.PRG"), "3,\"C:\"\r\n");
}

TEST(MainMenu, TabAsksAgainInPlainColoursAndEscLeavesWithoutSaving) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", "1,\"\"\r\n");
  g.keys("2\r\x1b\t");
  g.at_next_wait([&] { EXPECT_EQ(g.screen().cell(13, 23).foreground, 7); });
  g.keys("\x1b");
  EXPECT_EQ(g.run(), 0);
  EXPECT_EQ(g.drive_c.read("MODE.PRG"), "1,\"\"\r\n");
}

TEST(MainMenu, TheSameModeChangesNothingAndAnEmptyEntryEndsAtOnce) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", "2,\"B:\"\r\n");
  g.keys("2\r\r");
  EXPECT_EQ(g.run(), 0);
  EXPECT_EQ(test::text_at(g.screen(), 3, 33, 15), "TEACHER OPTIONS");
  EXPECT_EQ(test::text_at(g.screen(), 8, 9, 5), "---->");
  EXPECT_EQ(test::text_at(g.screen(), 13, 50, 7), "[ = B:]");
  EXPECT_EQ(g.drive_c.read("MODE.PRG"), "2,\"B:\"\r\n");
  EXPECT_FALSE(g.drive_b.exists("MODE.PRG"));
}

TEST(MainMenu, ModeTwoThenBackStillCountsAsAChange) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", "1,\"\"\r\n");
  g.keys("2\r1\r\x1b");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(test::text_at(g.screen(), 3, 33, 20), "CHANGE CONFIGURATION");
}

TEST(MainMenu, AfterAMissingModeFileAnyChoiceMarksAChangeAndSavesTheBareName) {
  GradoraScenario g;
  g.keys(" 5\r\x1b\x1b\r");  // the message key, choice 5 and back, leave, save
  EXPECT_EQ(g.run(), 0);
  EXPECT_EQ(g.drive_c.read("MODE.PRG"), "1,\"\"\r\n");
}

// The save lands under the data drive; on B: the start-up's own MODE.PRG,
// which the quiz and the next start read, gets the same record.
TEST(MainMenu, SavesUnderTheDataDriveAndForTheNextStart) {
  struct Case {
    const char* mode_file;
    const char* typed;
    const char* on_b;  // B:MODE.PRG afterwards, or nullptr when there is none
    const char* on_c;
  };
  // clang-format off
  const Case cases[] = {
      {"1,\"B:\"\r\n", "4\r\x1b\r",     "4,\"B:\"\r\n", "4,\"B:\"\r\n"},
      {"1,\"C:\"\r\n", "6\r1\r\x1b\r",  "1,\"B:\"\r\n", "1,\"B:\"\r\n"},  // B: chosen
      {"1,\"B:\"\r\n", "6\r2\r\x1b\r",  nullptr,        "1,\"C:\"\r\n"},  // C: chosen
      {"1,\"\"\r\n",   "3\r\x1b\r",     nullptr,        "3,\"\"\r\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    GradoraScenario g;
    g.drive_c.write("MODE.PRG", c.mode_file);
    g.keys(c.typed);
    EXPECT_EQ(g.run(), 0);
    EXPECT_EQ(g.drive_b.exists("MODE.PRG"), c.on_b != nullptr);
    if (c.on_b != nullptr) {
      EXPECT_EQ(g.drive_b.read("MODE.PRG"), c.on_b);
    }
    EXPECT_EQ(g.drive_c.read("MODE.PRG"), c.on_c);
  }
}

// The next start reads what the teacher chose.
TEST(MainMenu, AfterSavingOnBTheNextStartShowsDriveB) {
  GradoraScenario first;
  first.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  first.keys("6\r1\r\x1b\r");
  ASSERT_EQ(first.run(), 0);
  GradoraScenario next;
  next.drive_c.write("MODE.PRG", first.drive_c.read("MODE.PRG"));
  EXPECT_EQ(next.run(), std::nullopt);
  EXPECT_EQ(test::text_at(next.screen(), 13, 50, 7), "[ = B:]");
}

}  // namespace
