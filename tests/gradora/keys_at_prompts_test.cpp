// Keys as a teacher meets them at the score sheets' prompts: nothing of a
// key pressed at a prompt lands in the field that follows, a retried
// listing shows its prompt whole, and Shift and * prints the listing.
#include <gtest/gtest.h>

#include <string>

#include "console/host/file_printer.h"
#include "tests/gradora/score_sheet_scenario.h"

namespace {

using test::SheetScenario;
using test::text_at;

const char* const kSheet = "\"CARDIOLOGY 1\",\"DOE\",\"JANE\",\"1002\",18,2,4,11\r\n";

TEST(KeysAtPrompts, AnExtendedKeyAtTheListingLeavesNothingInTheIdField) {
  for (const int scan : {console::scan::down, console::scan::up, console::scan::home,
                         console::scan::del, console::scan::f1}) {
    SCOPED_TRACE(scan);
    SheetScenario g;
    g.drive_c.write("1002.ECG", kSheet);
    g.keys("5\r\r");
    g.key(console::extended_key(scan));  // at "PRESS ENTER TO CONTINUE"
    g.keys("1002\r");
    EXPECT_EQ(g.run(), std::nullopt);
    EXPECT_EQ(text_at(g.screen(), 7, 5, 22), "NAME : DOE, JANE      ");
    EXPECT_EQ(text_at(g.screen(), 20, 20, 40), "DO YOU WISH TO PRINT THIS SCORE SHEET ??");
  }
}

TEST(KeysAtPrompts, ARetriedListingShowsItsOwnPromptOnly) {
  SheetScenario g("B:");
  g.drive_b.write("3001.ECG", kSheet);
  g.diskette_out_until_asked();

  g.keys("5\r\r ");  // the space answers DISK DRIVE NOT READY
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(g.diskette_asked_for);
  EXPECT_EQ(g.screen().row_text(25),
            std::string(27, ' ') + "PRESS ENTER TO CONTINUE" + std::string(30, ' '));
}

// Through the printer file that VELTRACOR_PRINTER=file: names: the listing's
// text arrives once, the listing stays, and the * reaches no field.
TEST(KeysAtPrompts, ShiftAndStarAtTheListingPrintsTheListingOnce) {
  test::TempFolder paper;
  console::FilePrinter printer((paper.path() / "printed").string());
  SheetScenario g;
  g.use_printer(printer);
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  g.drive_c.write("1001.ECG", kSheet);
  g.drive_c.write("1002.ECG", kSheet);
  std::string listing;
  g.keys("5\r\r");
  g.at_next_wait([&] { listing = g.screen().to_text(); });
  g.keys("*");
  g.at_next_wait([&] {
    EXPECT_EQ(g.screen().to_text(), listing);
    EXPECT_EQ(paper.read("printed"), listing);
  });
  g.keys("\r");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(text_at(g.screen(), 11, 23, 19), "ENTER I.D. NUMBER :");
  EXPECT_NE(listing.find("1001.ECG        1002.ECG"), std::string::npos);
  EXPECT_EQ(paper.read("printed"), listing);
  EXPECT_EQ(g.display.beeps, 2);  // the two PRESS ENTER pauses', none for the print
}

// A choice and Shift and * in one burst: the screen printed shows the
// choice, as the teacher saw it when pressing the key.
TEST(KeysAtPrompts, ShiftAndStarInABurstPrintsTheScreenOfTheKeysBeforeIt) {
  SheetScenario g;
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  g.keyboard.add(test::TypedAhead{"3"});
  g.keyboard.add(test::TypedAhead{"*"});
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(g.printer.submits, 1);
  const std::size_t row_22 = [&] {
    std::size_t at = 0;
    for (int row = 1; row < 22; ++row) {
      at = g.printer.printed.find('\n', at) + 1;
    }
    return at;
  }();
  EXPECT_EQ(g.printer.printed.substr(row_22, g.printer.printed.find('\n', row_22) - row_22),
            std::string(22, ' ') + "ENTER CHOICE : 3");
}

}  // namespace
