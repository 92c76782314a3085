/*
 * Drives gradora from a script of keys and checks the text and colours it leaves on the screen
 * while printing score sheets. A test writes score files into the scenario's drive folders, queues
 * keys and calls run, which is expected to return std::nullopt; the screen then shows the wait at
 * which the keys ran out. Choice 5 leads through the drive screen, the listing and the I.D. entry
 * to a sheet, so a script's length decides which of them is seen. Files and keys must be in place
 * before run, and tests that look at two stops use a scenario for each.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/gradora/score_sheet_scenario.h"
#include "tests/support/screen_is.h"

namespace {

using test::screen_is;
using test::SheetScenario;
using test::text_at;

// The text begins with a line break, so row 1 is blank and the frame's top falls on row 9. Rows
// and columns count from 1, which is how cell(11, 24) is the P of PLACE.
const char* const kDriveScreenB = R"(







                    ╔══════════════════════════════════════╗
                    ║                                      ║
                    ║  PLACE SCORE DISKETTE IN DRIVE B     ║
                    ║                                      ║
                    ║      READY PRINTER AND PAPER         ║
                    ║                                      ║
                    ╚══════════════════════════════════════╝









                           PRESS ENTER TO CONTINUE
)";

const char* const kDriveScreenC = R"(







                    ╔══════════════════════════════════════╗
                    ║                                      ║
                    ║  SCORES WILL BE READ FROM DRIVE C    ║
                    ║                                      ║
                    ║      READY PRINTER AND PAPER         ║
                    ║                                      ║
                    ╚══════════════════════════════════════╝









                           PRESS ENTER TO CONTINUE
)";

// Here the text starts right after the parenthesis, so the title is row 1 and the names begin on
// row 3. A name takes 16 cells, five names to a row of 80.
const char* const kListing = R"(                   THIS DISK CONTAINS THE FOLLOWING TEST FILES
                     PRESS SHIFT AND * KEYS TO PRINT SCREEN
1001.ECG        1002.ECG        1003.ECG        1004.ECG        1005.ECG
77.ECG




















                           PRESS ENTER TO CONTINUE
)";

// The entry field has no mark of its own in plain text; ExamSelection checks its place by colour
// and cursor.
const char* const kExamSelection = R"(





                             SELECT EXAM TO PRINT

                   ╔════════════════════════════════════════╗
                   ║                                        ║
                   ║  ENTER I.D. NUMBER :                   ║
                   ║                                        ║
                   ╚════════════════════════════════════════╝

                             PRESS [ESC] TO EXIT
)";

// Row 2 holds the heading, rows 10 to 16 the panel and row 17 the wrong pages. The tests below
// address cells by these rows, so moving a line here means moving their numbers too.
const char* const kWorkedExampleSheet = R"(
                                  TEST SCORE

                 EXAM NAME : CARDIOLOGY 1

--------------------------------------------------------------------------------
    NAME : SMITH, JOHN
    NUMBER : 1001
--------------------------------------------------------------------------------
                             ╔════════════════════╗
                             ║                    ║
                             ║ NUMBER RIGHT : 18  ║
                             ║ NUMBER WRONG : 2   ║
                             ║                    ║
                             ║   SCORE : 90.0 %   ║
                             ╚════════════════════╝
WRONG ANSWERS (PAGE #) :  4 , 11


                   DO YOU WISH TO PRINT THIS SCORE SHEET ??

                                   Y = YES
                                   N = NO

                             PRESS DESIRED KEY
)";

// The fields are exam, last name, first name, I.D., number right, number wrong, then the wrong
// pages. 18 right and 2 wrong give 18 / 20 = 90.0 %, with pages 4 and 11 listed.
const char* const kWorkedExample = "\"CARDIOLOGY 1\",\"SMITH\",\"JOHN\",\"1001\",18,2,4,11\r\n";

// A score file of one line; the exam and the names do not matter here.
std::string score_file(const std::string& counts_and_pages) {
  // The argument goes in unquoted and must start with the right and wrong counts; whatever follows
  // them is read as pages. "8,2,5" means 8 right, 2 wrong, page 5.
  return "\"EXAM\",\"DOE\",\"JANE\",\"7\"," + counts_and_pages + "\r\n";
}

// An empty drive must give the same screen as "C:", so the mode file may leave the drive out.
TEST(DriveScreen, NamesTheDriveOfThePrefix) {
  // clang-format off
  const std::pair<const char*, const char*> drives[] = {
      {"B:", kDriveScreenB},
      {"C:", kDriveScreenC},
      {"",   kDriveScreenC},  // no drive in the mode file: read from C
  };
  // clang-format on
  for (const auto& [drive, golden] : drives) {
    SCOPED_TRACE(drive);
    SheetScenario g(drive);
    // Choice 5 and its Enter use up the script, which leaves the drive screen waiting.
    g.keys("5\r");
    EXPECT_EQ(g.run(), std::nullopt);
    EXPECT_TRUE(screen_is(g.screen(), golden));
    const auto& s = g.screen();
    EXPECT_EQ(s.cell(11, 24).foreground, 4) << "title on background";
    EXPECT_EQ(s.cell(11, 24).background, 0);
    EXPECT_EQ(s.cell(9, 21).background, 1);
    EXPECT_EQ(s.cell(25, 28), (console::Cell{'P', 2, 0, true}));
  }
}

// The files are written out of order and one in lower case, yet the screen must show them sorted
// as text and in capitals: 77.ECG comes after 1005.ECG because '7' sorts after '1'.
TEST(Listing, ShowsTheScoreFilesOfTheDataDriveInGreen) {
  SheetScenario g;
  for (const char* name : {"1003.ECG", "1001.ECG", "1005.ECG", "1002.ECG", "1004.ECG", "77.ecg"}) {
    g.drive_c.write(name, kWorkedExample);
  }
  // Neither of these two files may appear: one lacks the ECG extension, the other lies on a drive
  // the mode file does not name. The comparison with the whole screen would show either.
  g.drive_c.write("NOTES.TXT", "not a score file");
  g.drive_b.write("9999.ECG", kWorkedExample);
  g.keys("5\r\r");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(screen_is(g.screen(), kListing));
  const auto& s = g.screen();
  EXPECT_EQ(s.cell(1, 20).foreground, 14);
  EXPECT_EQ(s.cell(2, 22).foreground, 2);
  EXPECT_EQ(s.cell(3, 1), (console::Cell{'1', 2, 0, false}));
}

// Both drives hold a file in either case, so a listing taken from the wrong drive shows the wrong
// name instead of merely none.
TEST(Listing, TakesTheFilesOfDriveBOrOfTheCurrentDrive) {
  // clang-format off
  const std::tuple<const char*, const char*, const char*> drives[] = {
      {"B:", "2002.ECG", "2001.ECG"},
      {"",   "2001.ECG", "2002.ECG"},
  };
  // clang-format on
  for (const auto& [drive, shown, hidden] : drives) {
    SCOPED_TRACE(drive);
    SheetScenario g(drive);
    g.drive_c.write("2001.ECG", kWorkedExample);
    g.drive_b.write("2002.ECG", kWorkedExample);
    g.keys("5\r\r");
    EXPECT_EQ(g.run(), std::nullopt);
    EXPECT_EQ(text_at(g.screen(), 3, 1, 16), std::string(shown) + "        ");
    // Searching the whole screen also catches a hidden name listed after the expected one, which
    // the check of the first 16 cells would miss.
    EXPECT_EQ(g.screen().to_text().find(hidden), std::string::npos);
  }
}

// Having no files is not an error: the listing stays blank and Enter still leads on to the I.D.
// entry. The second scenario goes one Enter further to show that.
TEST(Listing, AnEmptyDriveShowsNoNamesAndGoesOn) {
  SheetScenario listing;
  listing.keys("5\r\r");
  EXPECT_EQ(listing.run(), std::nullopt);
  EXPECT_EQ(text_at(listing.screen(), 3, 1, 80), std::string(80, ' '));
  EXPECT_EQ(text_at(listing.screen(), 25, 28, 23), "PRESS ENTER TO CONTINUE");
  SheetScenario selection;
  selection.to_exam_selection();
  EXPECT_EQ(selection.run(), std::nullopt);
  EXPECT_TRUE(screen_is(selection.screen(), kExamSelection));
}

TEST(Listing, AMissingDisketteIsAskedForAndTheListingTriedAgain) {
  SheetScenario g("B:");
  g.drive_b.write("3001.ECG", kWorkedExample);
  // The score file has to be written before this call, because the call renames the whole folder
  // away and the file travels with it.
  g.diskette_out_until_asked();

  // The final space answers DISK DRIVE NOT READY. The scenario's hook runs before a wait takes its
  // key, so the folder is back by the time the listing is tried again.
  g.keys("5\r\r ");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(g.diskette_asked_for);
  EXPECT_EQ(text_at(g.screen(), 3, 1, 16), "3001.ECG        ");
  EXPECT_EQ(g.screen().cell(3, 1).foreground, 2);
  // The retry must also wipe the message, or it would stay on row 24 beneath the finished listing.
  EXPECT_EQ(text_at(g.screen(), 24, 30, 20), std::string(20, ' '));
}

// The field runs from column 44 to 51, eight cells. Both ends are checked for its background and
// column 52 for the lack of it, so a field one cell too long fails; the cursor waits on the first
// cell.
TEST(ExamSelection, AsksForTheIdInAnEightCellField) {
  SheetScenario g;
  g.to_exam_selection();
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(screen_is(g.screen(), kExamSelection));
  const auto& s = g.screen();
  EXPECT_EQ(s.cell(11, 23).foreground, 14);
  for (const int column : {44, 51}) {
    EXPECT_EQ(s.cell(11, column).background, 14) << column;
  }
  EXPECT_EQ(s.cell(11, 52).background, 0);
  EXPECT_EQ(s.cursor_row(), 11);
  EXPECT_EQ(s.cursor_column(), 44);
}

TEST(Sheet, TheWorkedExample) {
  SheetScenario g;
  g.drive_c.write("1001.ECG", kWorkedExample);
  g.to_sheet("1001");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(screen_is(g.screen(), kWorkedExampleSheet));
}

// Samples are taken on both sides of where a colour should change: TEST SCORE fills columns 35 to
// 44 of row 2, so 44 has the panel's background and 45 is still as cleared.
TEST(Sheet, HeadingColours) {
  SheetScenario g;
  g.drive_c.write("1001.ECG", kWorkedExample);
  g.to_sheet("1001");
  EXPECT_EQ(g.run(), std::nullopt);
  const auto& s = g.screen();
  // clang-format off
  const std::tuple<int, int, int, int> cells[] = {
      {2, 35, 14, 1},   // heading: text on panel_background
      {2, 44, 14, 1},
      {2, 45, 7, 0},    // cells not written stay as cleared
      {4, 17, 7, 0},
      {4, 18, 14, 1},
      {4, 30, 4, 1},    // the exam name in title
      {6, 80, 14, 1},
      {7, 4, 7, 0},
      {7, 5, 14, 1},
      {8, 17, 14, 1},
      {9, 1, 14, 1},
      {10, 30, 14, 1},  // the frame
      {12, 32, 4, 0},   // counts in title on background
      {15, 34, 4, 0},
      {15, 42, 14, 0},  // the score in text
      {17, 1, 14, 0},
      {17, 27, 14, 0},
  };
  // clang-format on
  for (const auto& [row, column, foreground, background] : cells) {
    EXPECT_EQ(s.cell(row, column).foreground, foreground) << row << "," << column;
    EXPECT_EQ(s.cell(row, column).background, background) << row << "," << column;
  }
}

// One score file and the two rows it must produce. The score is right / (right + wrong) in
// percent, to one decimal: 9 and 7 give 56.25, shown as 56.3. No wrong answers give 100 % and no
// page list, even if the file has pages. Counts 0 and 0 leave the score blank, whereas 5 and -5,
// whose sum is also 0, show 0.0 %. For 1e308 twice the plain sum overflows a double, yet 50.0 % is
// expected.
struct SheetCase {
  const char* name;
  // Page numbers are filtered before they are listed: 3,3,7 shows 3 once, 100 is kept, and 101, 0,
  // -3 and 2.5 are left out. The order matters as well, since 12,5 lists only 5.
  std::string counts_and_pages;
  const char* score_row;  // row 15 from column 34
  const char* list_row;   // row 17
};

// clang-format off
const SheetCase kSheets[] = {
    {"perfect with pages", "20,0,3,5",     "SCORE : 100 %",  ""},
    {"0 right 4 wrong",    "0,4,1,2,3,4",  "SCORE :  0.0 %", "WRONG ANSWERS (PAGE #) :  1 , 2 , 3 , 4"},
    {"no pages 3 wrong",   "7,3",          "SCORE : 70.0 %", "WRONG ANSWERS (PAGE #) :"},
    {"pages 12 then 5",    "8,2,12,5",     "SCORE : 80.0 %", "WRONG ANSWERS (PAGE #) :  5"},
    {"pages 3,3,7",        "8,2,3,3,7",    "SCORE : 80.0 %", "WRONG ANSWERS (PAGE #) :  3 , 7"},
    {"2 right 1 wrong",    "2,1,9",        "SCORE : 66.7 %", "WRONG ANSWERS (PAGE #) :  9"},
    {"1 right 19 wrong",   "1,19",         "SCORE :  5.0 %", "WRONG ANSWERS (PAGE #) :"},
    {"no answers",         "0,0,2",        "SCORE :",        "WRONG ANSWERS (PAGE #) :  2"},
    {"counts cancel",      "5,-5,2",       "SCORE :  0.0 %", "WRONG ANSWERS (PAGE #) :  2"},
    {"odd pages",          "9,6,7,101,0,-3,2.5,1E30", "SCORE : 60.0 %", "WRONG ANSWERS (PAGE #) :  7"},
    {"fractional last",    "9,2,5,8,7.5",  "SCORE : 81.8 %", "WRONG ANSWERS (PAGE #) :  5 , 8"},
    {"trailing 0",         "9,1,5,0",      "SCORE : 90.0 %", "WRONG ANSWERS (PAGE #) :  5"},
    {"trailing -1",        "8,2,5,9,-1",   "SCORE : 80.0 %", "WRONG ANSWERS (PAGE #) :  5 , 9"},
    {"page 100 kept",      "9,1,100",      "SCORE : 90.0 %", "WRONG ANSWERS (PAGE #) :  100"},
    // An exact half rounds up; no negative zero.
    {"56.25",              "9,7",          "SCORE : 56.3 %", "WRONG ANSWERS (PAGE #) :"},
    {"6.25",               "1,15",         "SCORE :  6.3 %", "WRONG ANSWERS (PAGE #) :"},
    {"just below a half",  "1,2999",       "SCORE :  0.0 %", "WRONG ANSWERS (PAGE #) :"},
    {"negative right",     "-5,1000000",   "SCORE :  0.0 %", "WRONG ANSWERS (PAGE #) :"},
    {"huge counts",        "1e308,1e308",  "SCORE : 50.0 %", "WRONG ANSWERS (PAGE #) :"},
};
// clang-format on

TEST(Sheet, ScoreAndWrongAnswerList) {
  for (const SheetCase& sheet : kSheets) {
    SCOPED_TRACE(sheet.name);
    SheetScenario g;
    g.drive_c.write("7.ECG", score_file(sheet.counts_and_pages));
    g.to_sheet("7");
    EXPECT_EQ(g.run(), std::nullopt);
    // Cuts off trailing blanks so that the table can hold short strings. On a blank row
    // find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase leaves an empty string,
    // as the perfect sheet needs.
    auto row = [&](int r, int column, int length) {
      std::string text = text_at(g.screen(), r, column, length);
      return text.erase(text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(row(15, 34, 17), sheet.score_row);  // up to the frame
    EXPECT_EQ(row(17, 1, 80), sheet.list_row);
    // None of these lists is long enough to wrap, so row 18 must stay blank.
    EXPECT_EQ(row(18, 1, 80), "");
  }
}

// The panel of the counts and the score, rows 10 to 16 and columns 30 to
// 51, keeps every cell of its frame whatever the file's counts are.
TEST(Sheet, TheFrameStaysWholeForAnyCounts) {
  // clang-format off
  const struct { const char* counts; const char* right; const char* wrong; const char* score; }
  // A count has five cells after its colon; one that does not fit becomes its sign and four
  // asterisks, while 1000 still fits by giving up its trailing blank. A score that rounds to 100.0
  // without being exact gets a leading percent sign: 99999999999 right and 1 wrong show %100.0 %,
  // but 99999 and 0 show 100 %. 1000000 and -999999 add up to 1, far too large a score, so
  // asterisks fill all nine cells.
  cases[] = {
      {"18,2",              " 18 ",  " 2 ",   "90.0 %"},
      {"1000,1",            " 1000", " 1 ",   "99.9 %"},
      {"99999,0",           " ****", " 0 ",   "100 %"},
      {"1e308,1e308",       " ****", " ****", "50.0 %"},
      {"99999999999,1",     " ****", " 1 ",   "%100.0 %"},
      {"-99999,5",          "-****", " 5 ",   "%100.0 %"},
      {"-1e308,1",          "-****", " 1 ",   "%100.0 %"},
      {"1000000,-999999",   " ****", "-****", "******* %"},
      {"5,-4",              " 5 ",   "-4 ",   "%500.0 %"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counts);
    SheetScenario g;
    g.drive_c.write("7.ECG", score_file(c.counts));
    g.to_sheet("7");
    EXPECT_EQ(g.run(), std::nullopt);
    const auto& s = g.screen();
    // The codes are the double-line box characters of code page 437: four corners here, 186 for
    // the sides and 205 for the top and bottom.
    EXPECT_EQ(s.cell(10, 30).code, 201);
    EXPECT_EQ(s.cell(10, 51).code, 187);
    EXPECT_EQ(s.cell(16, 30).code, 200);
    EXPECT_EQ(s.cell(16, 51).code, 188);
    // The right side in column 51 is what an overlong count or score would overwrite first.
    for (int row = 11; row <= 15; ++row) {
      EXPECT_EQ(s.cell(row, 30).code, 186) << row;
      EXPECT_EQ(s.cell(row, 51).code, 186) << row;
    }
    for (int column = 31; column <= 50; ++column) {
      EXPECT_EQ(s.cell(10, column).code, 205) << column;
      EXPECT_EQ(s.cell(16, column).code, 205) << column;
    }
    // Every cell from the text up to the frame, blanks included.
    auto inside = [&](int row, int column) { return text_at(s, row, column, 51 - column); };
    // The text must not be longer than the width: the subtraction is unsigned and would wrap to a
    // huge count, making append throw. Table entries are therefore limited to 5 cells for a count
    // and 9 for a score.
    auto padded = [](std::string text, std::size_t width) {
      return text.append(width - text.size(), ' ');
    };
    EXPECT_EQ(inside(12, 32), "NUMBER RIGHT :" + padded(c.right, 5));
    EXPECT_EQ(inside(13, 32), "NUMBER WRONG :" + padded(c.wrong, 5));
    EXPECT_EQ(inside(15, 42), padded(c.score, 9));
  }
}

// The label, nine one-digit pages and three two-digit pages with their commas take 76 of the 80
// cells. " 100 " needs five and only four are left, so it moves to row 18 whole, while the comma
// before it stays on row 17.
TEST(Sheet, AListTooLongForItsRowMovesAWholeNumberToTheNextRow) {
  SheetScenario g;
  g.drive_c.write("7.ECG", score_file("0,13,1,2,3,4,5,6,7,8,9,10,11,12,100"));
  g.to_sheet("7");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(text_at(g.screen(), 17, 1, 80),
            "WRONG ANSWERS (PAGE #) :  1 , 2 , 3 , 4 , 5 , 6 , 7 , 8 , 9 , 10 , 11 , 12 ,    ");
  EXPECT_EQ(text_at(g.screen(), 18, 1, 6), " 100  ");
}

// Line ends separate fields just as commas do, and unquoted names are accepted, so this file must
// give exactly the sheet of the one-line example.
TEST(Sheet, FieldsSpreadOverLinesReadAsOneLine) {
  SheetScenario g;
  g.drive_c.write("1001.ECG", "CARDIOLOGY 1\r\nSMITH\r\nJOHN\r\n1001\r\n18\r\n2\r\n4\r\n11\r\n");
  g.to_sheet("1001");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(screen_is(g.screen(), kWorkedExampleSheet));
}

// The typed I.D. only picks the file, 123.ECG; the number on the sheet comes from the file's
// fourth field.
TEST(Sheet, ShowsTheIdOfTheFileNotTheTypedOne) {
  SheetScenario g("B:");
  g.drive_b.write("123.ECG", "\"EXAM\",\"DOE\",\"JANE\",\"A-77\",1,1\r\n");
  g.to_sheet("123");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(text_at(g.screen(), 8, 5, 14), "NUMBER : A-77 ");
}

TEST(Sheet, TheNextStudentStartsWithNoWrongPages) {
  SheetScenario g;
  g.drive_c.write("1001.ECG", kWorkedExample);
  g.drive_c.write("1002.ECG", score_file("19,1,20"));
  g.to_sheet("1001");
  // N needs no Enter and returns straight to the I.D. entry, so the next I.D. follows at once.
  // Pages 4 and 11 of the first student would show up beside 20 if they were carried over.
  g.keys("N1002\r");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(text_at(g.screen(), 17, 1, 32), "WRONG ANSWERS (PAGE #) :  20    ");
}

// A perfect sheet leaves out the page label and a sheet with counts 0 and 0 has no score, so
// showing one after the other reveals whether anything from the first sheet decides what the
// second one shows.
TEST(Sheet, ASheetWithoutAnswersHasItsLabelAfterAPerfectSheetToo) {
  SheetScenario g;
  g.drive_c.write("1.ECG", score_file("20,0"));
  g.drive_c.write("2.ECG", score_file("0,0,6"));
  g.to_sheet("1");
  g.keys("N2\r");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(text_at(g.screen(), 15, 34, 8), "SCORE : ");
  EXPECT_EQ(text_at(g.screen(), 17, 1, 28), "WRONG ANSWERS (PAGE #) :  6 ");
}

TEST(Sheet, TabEndsTheIdLikeEnter) {
  SheetScenario g;
  g.drive_c.write("1001.ECG", kWorkedExample);
  g.to_exam_selection();
  g.keys("1001\t");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(screen_is(g.screen(), kWorkedExampleSheet));
}

// Any key after the message leads back to the drive screen rather than to the I.D. entry. The
// second scenario presses that key, since the first one stops at the message.
TEST(NotFound, ShowsTheMessageThenTheDriveScreenAgain) {
  SheetScenario g;
  g.drive_c.write("1001.ECG", kWorkedExample);
  g.to_sheet("1002");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(text_at(g.screen(), 24, 33, 14), "FILE NOT FOUND");
  EXPECT_EQ(g.screen().cell(24, 33), (console::Cell{'F', 0, 7, false}));
  EXPECT_EQ(text_at(g.screen(), 25, 28, 25), "PRESS ANY KEY TO CONTINUE");

  SheetScenario again;
  again.to_sheet("1002");
  again.keys(" ");
  EXPECT_EQ(again.run(), std::nullopt);
  EXPECT_TRUE(screen_is(again.screen(), kDriveScreenC));
}

// Unlike N at the print question, a missing file sends the teacher through the drive screen and
// the listing again, which is why two Enters come before the next I.D.
TEST(NotFound, AfterTheDriveScreenTheNextFileIsRead) {
  SheetScenario g;
  g.drive_c.write("1001.ECG", kWorkedExample);
  g.to_sheet("1002");
  g.keys(" \r\r1001\r");  // the message, the drive screen, the listing, the I.D.
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(screen_is(g.screen(), kWorkedExampleSheet));
}

// The message appears over the selection screen with the typed I.D. still in its field, and it
// names the file with its drive.
const char* const kDamagedMessage = R"(





                             SELECT EXAM TO PRINT

                   ╔════════════════════════════════════════╗
                   ║                                        ║
                   ║  ENTER I.D. NUMBER :  2009             ║
                   ║                                        ║
                   ╚════════════════════════════════════════╝

                             PRESS [ESC] TO EXIT








                             C:2009.ECG IS DAMAGED
                           PRESS ANY KEY TO CONTINUE
)";

// A score file that ends before its six fields is named on the message
// line, as FILE NOT FOUND is said, and the teacher goes on to the next I.D.
TEST(DamagedFile, IsNamedOnTheMessageLine) {
  SheetScenario g;
  // Only three of the six required fields are present, so the I.D. and both counts are missing.
  g.drive_c.write("2009.ECG", "\"EXAM\",\"DOE\",\"JANE\"\r\n");
  g.to_sheet("2009");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(screen_is(g.screen(), kDamagedMessage));
  EXPECT_EQ(g.screen().cell(24, 30), (console::Cell{'C', 0, 7, false}));
}

// Runs the same failure three times for each drive, stopping at the message, at the drive screen
// and at the next student's sheet, because a run shows only its last screen.
TEST(DamagedFile, ThenTheDriveScreenAndTheNextIdAsAfterFileNotFound) {
  struct Case {
    const char* drive;
    const char* message;
    const char* drive_screen;
  };
  const Case cases[] = {
      {"C:", "C:2009.ECG IS DAMAGED", kDriveScreenC},
      {"B:", "B:2009.ECG IS DAMAGED", kDriveScreenB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drive);
    // The return type is spelled out so that the lambda hands back the scenario's own folder by
    // reference; plain auto would deduce a value instead.
    const auto files = [&](SheetScenario& g) -> test::TempFolder& {
      return std::string(c.drive) == "B:" ? g.drive_b : g.drive_c;
    };
    SheetScenario message(c.drive);
    files(message).write("2009.ECG", "");
    message.to_sheet("2009");
    EXPECT_EQ(message.run(), std::nullopt);
    EXPECT_EQ(text_at(message.screen(), 24, 30, 21), c.message);

    SheetScenario drive_screen(c.drive);
    files(drive_screen).write("2009.ECG", "");
    drive_screen.to_sheet("2009");
    drive_screen.keys(" ");
    EXPECT_EQ(drive_screen.run(), std::nullopt);
    EXPECT_TRUE(screen_is(drive_screen.screen(), c.drive_screen));

    SheetScenario next(c.drive);
    // Five fields, with only the number wrong missing, is the nearest a file can come to the six
    // it needs. The runs above use an empty file, the other extreme.
    files(next).write("2009.ECG", "\"EXAM\",\"DOE\",\"JANE\",\"2009\",18\r\n");
    files(next).write("1001.ECG", kWorkedExample);
    next.to_sheet("2009");
    next.keys(" \r\r1001\r");  // the message, the drive screen, the listing, the I.D.
    EXPECT_EQ(next.run(), std::nullopt);
    EXPECT_TRUE(screen_is(next.screen(), kWorkedExampleSheet));
  }
}

TEST(Leaving, EscAtEachWaitOrAnEmptyIdReturnsToTheMenu) {
  // clang-format off
  const char* const scripts[] = {
      "5\r\x1b",         // the drive screen
      "5\r\r\x1b",       // the listing
      "5\r\r\r\x1b",     // the I.D. entry
      "5\r\r\r12\x1b",   // the I.D. entry, with an I.D. typed
      "5\r\r\r\r",       // an empty I.D.
      "5\r\r\r1001\rN\r",  // after a sheet, an empty I.D.
  };
  // clang-format on
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    SheetScenario g;
    g.drive_c.write("1001.ECG", kWorkedExample);
    // This file matches the I.D. typed before Esc in the fourth script, so Esc must drop the entry
    // rather than open a sheet that does exist.
    g.drive_c.write("12.ECG", kWorkedExample);
    g.keys(script);
    EXPECT_EQ(g.run(), std::nullopt);
    EXPECT_EQ(text_at(g.screen(), 3, 33, 15), "TEACHER OPTIONS");
    EXPECT_EQ(text_at(g.screen(), 22, 23, 14), "ENTER CHOICE :");
    // Two of the ways out pass close to a sheet or come after one, and none may have sent anything
    // to the printer.
    EXPECT_EQ(g.printer.submits, 0);
  }
}

// After six idle minutes at FILE NOT FOUND, a key leads to the main menu instead of the drive
// screen. The other waits get ten idle minutes each and must still take their key as usual.
TEST(Waits, OnlyTheNotFoundMessageBlanksTheScreenWhenIdle) {
  SheetScenario idle_message;
  idle_message.to_sheet("1002");
  idle_message.pause_ms(6 * 60 * 1000);
  idle_message.keys(" ");  // ends the blank-out: the main menu
  EXPECT_EQ(idle_message.run(), std::nullopt);
  EXPECT_EQ(text_at(idle_message.screen(), 3, 33, 15), "TEACHER OPTIONS");

  SheetScenario idle_prompts;
  idle_prompts.drive_c.write("1001.ECG", kWorkedExample);
  idle_prompts.keys("5\r");
  for (const char* key : {"\r", "\r", "1001\r", "N"}) {  // drive screen, listing, I.D., print
    idle_prompts.pause_ms(10 * 60 * 1000);
    idle_prompts.keys(key);
  }
  EXPECT_EQ(idle_prompts.run(), std::nullopt);
  // N at the print question returns to the I.D. entry. Had one of the four waits blanked the
  // screen, its key would have been spent on ending that and the script would have finished
  // elsewhere.
  EXPECT_TRUE(screen_is(idle_prompts.screen(), kExamSelection));
}

}  // namespace
