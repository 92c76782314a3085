#include <gtest/gtest.h>

#include "tests/gradora/gradora_scenario.h"
#include "tests/support/screen_is.h"

namespace {

using test::GradoraScenario;
using test::screen_is;

const char* const kSpecifyDiskDrives = R"(

                             SPECIFY DISK DRIVES

              ╔══════════════════════════════════════════════════╗
              ║                                                  ║
              ║ 1.  FLOPPY DISK                                  ║
              ║ 2.  HARD DISK                                    ║
              ║                                                  ║
              ║ PRESS [ESC] TO EXIT                              ║
              ╚══════════════════════════════════════════════════╝


              ENTER CHOICE :
)";

TEST(DataDrive, ChoiceSixShowsTheOptionList) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", "1,\"B:\"\r\n");
  g.keys("6\r");
  EXPECT_EQ(g.run(), std::nullopt);
  const auto& s = g.screen();
  EXPECT_TRUE(screen_is(s, kSpecifyDiskDrives));
  EXPECT_EQ(s.cell(3, 30).foreground, 14);
  EXPECT_EQ(s.cell(5, 15).background, 1);
  EXPECT_EQ(s.cell(7, 16).background, 0);
  EXPECT_EQ(s.cell(14, 30), (console::Cell{' ', 0, 14, false}));
  EXPECT_EQ(s.cell(14, 31), (console::Cell{' ', 0, 14, false}));
  EXPECT_EQ(s.cell(14, 32).background, 0);
  EXPECT_EQ(s.cursor_row(), 14);
  EXPECT_EQ(s.cursor_column(), 30);
}

struct EntryCase {
  const char* typed;        // after choice 6, up to leaving the program
  const char* saved_drive;  // in the saved MODE.PRG; nullptr when nothing is saved
  int beeps;
};

// An accepted choice returns to the menu, where Esc leads to the save screen
// and Enter saves; a refused one leaves the list waiting, so Esc leaves it
// and Esc at the unchanged menu ends at once.
// clang-format off
const EntryCase kEntries[] = {
    {"1\r\x1b\r",      "B:",    0},
    {"2\r\x1b\r",      "C:",    0},
    {"2\t\x1b\r",      "C:",    0},
    {"3\r\x1b\x1b",    nullptr, 1},  // refused here: the screen is drawn anew
    {"3.\r\x1b\x1b",   nullptr, 1},
    {"1.5\r\x1b\r",    "B:",    0},  // the 5 does not fit the field: "1." is 1
    {"10\r\x1b\x1b",   nullptr, 1},
    {"0\r\x1b\x1b",    nullptr, 1},  // refused by the option list: the field is emptied
    {"11\r\x1b\x1b",   nullptr, 1},
    {"\r\x1b\x1b",     nullptr, 1},
    {"  \r\x1b\x1b",   nullptr, 1},
    {"2\x1b\x1b",       nullptr, 0},
};
// clang-format on

TEST(DataDrive, EntriesAreAcceptedOrRefused) {
  for (const EntryCase& e : kEntries) {
    SCOPED_TRACE(e.typed);
    GradoraScenario g;
    g.drive_c.write("MODE.PRG", "1,\"\"\r\n");
    g.keys("6\r");
    g.keys(e.typed);
    EXPECT_EQ(g.run(), 0);
    EXPECT_EQ(g.display.beeps, e.beeps);
    if (e.saved_drive == nullptr) {
      EXPECT_EQ(g.drive_c.read("MODE.PRG"), "1,\"\"\r\n");
      EXPECT_FALSE(g.drive_b.exists("MODE.PRG"));
    } else {
      const auto& drive = std::string(e.saved_drive) == "B:" ? g.drive_b : g.drive_c;
      EXPECT_EQ(drive.read("MODE.PRG"), "1,\"" + std::string(e.saved_drive) + "\"\r\n");
    }
  }
}

TEST(DataDrive, AnAcceptedChoiceShowsInTheMenuAndIsSavedOnThatDrive) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", "3,\"B:\"\r\n");
  g.keys("6\r2\r");
  g.at_next_wait([&] { EXPECT_EQ(test::text_at(g.screen(), 13, 50, 7), "[ = C:]"); });
  g.keys("\x1b\r");
  EXPECT_EQ(g.run(), 0);
  EXPECT_EQ(g.drive_c.read("MODE.PRG"), "3,\"C:\"\r\n");
}

TEST(DataDrive, ChoosingTheDriveAlreadySetStillOffersTheSave) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", "1,\"B:\"\r\n");
  g.keys("6\r1\r\x1b\r");
  EXPECT_EQ(g.run(), 0);
  EXPECT_EQ(g.drive_b.read("MODE.PRG"), "1,\"B:\"\r\n");
}

TEST(DataDrive, EscChangesNothing) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", "1,\"C:\"\r\n");
  g.keys("6\r1\x1b\x1b");
  EXPECT_EQ(g.run(), 0);  // nothing changed: Esc at the menu ends at once
  EXPECT_EQ(test::text_at(g.screen(), 13, 50, 7), "[ = C:]");
}

TEST(DataDrive, ARefusedChoiceRedrawsTheWholeScreenWithAnEmptyField) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", "1,\"\"\r\n");
  g.keys("6\r3\r");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(screen_is(g.screen(), kSpecifyDiskDrives));
  EXPECT_EQ(g.display.beeps, 1);
}

TEST(DataDrive, AfterAMissingModeFileFloppyIsSavedOnDriveB) {
  GradoraScenario g;
  g.keys(" 6\r1\r\x1b\r");
  EXPECT_EQ(g.run(), 0);
  EXPECT_EQ(g.drive_b.read("MODE.PRG"), "1,\"B:\"\r\n");
  EXPECT_EQ(g.drive_c.read("MODE.PRG"), "1,\"B:\"\r\n");  // for the next start and the quiz
}

}  // namespace
