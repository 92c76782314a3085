#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/gradora/score_sheet_scenario.h"

namespace {

using test::SheetScenario;
using test::text_at;

const char* const kWorkedExample = "\"CARDIOLOGY 1\",\"SMITH\",\"JOHN\",\"1001\",18,2,4,11\r\n";

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

std::string at_column(int column, const std::string& text) {
  return std::string(column - 1, ' ') + text;
}

// The sheet down to the 11 dashes under the score, for the worked example
// with its date.
std::vector<std::string> worked_example_top(const std::string& score_line) {
  return {
      std::string(79, '='),
      "",
      at_column(35, "VELTRACOR"),
      at_column(34, std::string(13, '*')),
      at_column(35, "TEST SCORE"),
      "",
      at_column(12, "EXAM NAME : CARDIOLOGY 1") + std::string(34, ' ') + "03-15-2024",
      "",
      std::string(79, '-'),
      "NAME : SMITH, JOHN",
      "NUMBER : 1001",
      std::string(80, '-'),
      "",
      "NUMBER RIGHT  18 ",
      "NUMBER WRONG  2 ",
      "",
      "",
      at_column(35, score_line),
      at_column(35, std::string(11, '-')),
  };
}

std::string worked_example_sheet() {
  auto lines = worked_example_top("SCORE :90.0");
  lines.insert(lines.end(), {"", "WRONG ANSWERS (PAGE #) :  4 , 11 ", std::string(79, '=')});
  return joined(lines);
}

// Prints the sheet of the one score file on drive C:.
void print_one(SheetScenario& g, const std::string& file_text) {
  g.drive_c.write("1001.ECG", file_text);
  g.to_sheet("1001");
  g.keys("Y");
}

// The printed lines after the first `skip` ones.
std::vector<std::string> lines_after(const std::string& printed, std::size_t skip) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(printed.substr(start, end - start));
  }
  lines.erase(lines.begin(), lines.begin() + static_cast<long>(std::min(skip, lines.size())));
  return lines;
}

TEST(PrintedSheet, TheWorkedExampleWithItsDate) {
  SheetScenario g;
  print_one(g, kWorkedExample);
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(g.printer.printed, worked_example_sheet());
  EXPECT_EQ(g.printer.submits, 1);
  EXPECT_EQ(text_at(g.screen(), 7, 30, 20), "SELECT EXAM TO PRINT");
}

TEST(PrintedSheet, TheDateIsPrintedFrom1984On) {
  const std::string exam_line = at_column(12, "EXAM NAME : CARDIOLOGY 1");
  // clang-format off
  const std::tuple<int, int, int, bool> dates[] = {
      {2024, 3, 15, true},
      {1980, 1, 1, false},
      {1983, 12, 31, false},
      {1984, 1, 1, true},
      {1989, 3, 15, true},
      {2000, 1, 1, true},
  };
  // clang-format on
  for (const auto& [year, month, day, printed] : dates) {
    SCOPED_TRACE(year);
    SheetScenario g;
    g.clock.set(year, month, day, 9, 30, 0);
    print_one(g, kWorkedExample);
    EXPECT_EQ(g.run(), std::nullopt);
    const auto lines = lines_after(g.printer.printed, 6);
    ASSERT_GE(lines.size(), 3u);
    if (printed) {
      char date[16];
      std::snprintf(date, sizeof date, "%02d-%02d-%04d", month, day, year);
      EXPECT_EQ(lines[0], exam_line + std::string(69 - exam_line.size(), ' ') + date);
      EXPECT_EQ(lines[1], "");
    } else {
      EXPECT_EQ(lines[0], exam_line);
      EXPECT_EQ(lines[1], std::string(79, '-'));
    }
  }
}

TEST(PrintedSheet, AnExamNamePastColumn69PutsTheDateOnTheNextLine) {
  // clang-format off
  const std::pair<int, bool> names[] = {
      {46, true},   // ends at column 69: the date follows on the same line
      {47, false},  // ends at column 70
      {50, false},
  };
  // clang-format on
  for (const auto& [length, same_line] : names) {
    SCOPED_TRACE(length);
    SheetScenario g;
    const std::string name(static_cast<std::size_t>(length), 'N');
    print_one(g, "\"" + name + "\",\"SMITH\",\"JOHN\",\"1001\",18,2,4,11\r\n");
    EXPECT_EQ(g.run(), std::nullopt);
    const auto lines = lines_after(g.printer.printed, 6);
    ASSERT_GE(lines.size(), 4u);
    const std::string exam_line = at_column(12, "EXAM NAME : " + name);
    const std::string date_at_70 = std::string(69, ' ') + "03-15-2024";
    if (same_line) {
      EXPECT_EQ(lines[0], exam_line + "03-15-2024");
      EXPECT_EQ(lines[1], "");
    } else {
      EXPECT_EQ(lines[0], exam_line);
      EXPECT_EQ(lines[1], date_at_70);
      EXPECT_EQ(lines[2], "");
      EXPECT_EQ(lines[3], std::string(79, '-'));
    }
  }
}

struct ScorePartCase {
  const char* name;
  const char* counts_and_pages;
  std::vector<std::string> tail;  // from the score line to the end
};

TEST(PrintedSheet, ScorePartLabelAndList) {
  const std::string dashes = at_column(35, std::string(11, '-'));
  const std::string closing(79, '=');
  const std::string label = "WRONG ANSWERS (PAGE #) : ";
  // clang-format off
  const ScorePartCase cases[] = {
      {"perfect with pages", "20,0,3,5",
       {at_column(35, "SCORE :100 %"), dashes, " 3 , 5 ", closing}},
      {"perfect",            "20,0",
       {at_column(35, "SCORE :100 %"), dashes, "", closing}},
      {"0 right 4 wrong",    "0,4,1,2,3,4",
       {at_column(35, "SCORE : 0.0"), dashes, "", label + " 1 , 2 , 3 , 4 ", closing}},
      {"1 right 19 wrong",   "1,19",
       {at_column(35, "SCORE : 5.0"), dashes, "", label, closing}},
      {"no answers",         "0,0,2",
       {at_column(35, "SCORE :"), dashes, "", label + " 2 ", closing}},
      {"an exact half up",   "9,7,3",
       {at_column(35, "SCORE :56.3"), dashes, "", label + " 3 ", closing}},
      {"no negative zero",   "-5,1000000",
       {at_column(35, "SCORE : 0.0"), dashes, "", label, closing}},
      {"huge counts",        "1e308,1e308",
       {at_column(35, "SCORE :50.0"), dashes, "", label, closing}},
      {"trailing -1",        "8,2,5,9,-1",
       {at_column(35, "SCORE :80.0"), dashes, "", label + " 5 , 9 ", closing}},
      {"past column 80",     "0,13,1,2,3,4,5,6,7,8,9,10,11,12,100",
       {at_column(35, "SCORE : 0.0"), dashes, "",
        label + " 1 , 2 , 3 , 4 , 5 , 6 , 7 , 8 , 9 , 10 , 11 , 12 ,", " 100 ", closing}},
  };
  // clang-format on
  for (const ScorePartCase& c : cases) {
    SCOPED_TRACE(c.name);
    SheetScenario g;
    print_one(g, std::string("\"CARDIOLOGY 1\",\"SMITH\",\"JOHN\",\"1001\",") + c.counts_and_pages +
                     "\r\n");
    EXPECT_EQ(g.run(), std::nullopt);
    EXPECT_EQ(lines_after(g.printer.printed, 17), c.tail) << g.printer.printed;
  }
}

TEST(PrintedSheet, TheSameStudentPrintedAgainGivesTheSameSheet) {
  SheetScenario g;
  print_one(g, kWorkedExample);
  g.keys("1001\rY");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(g.printer.printed, worked_example_sheet() + worked_example_sheet());
  EXPECT_EQ(g.printer.submits, 2);
}

TEST(PrintedSheet, NIsNotPrinted) {
  SheetScenario g;
  g.drive_c.write("1001.ECG", kWorkedExample);
  g.to_sheet("1001");
  g.keys("N");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(g.printer.submits, 0);
  EXPECT_EQ(text_at(g.screen(), 7, 30, 20), "SELECT EXAM TO PRINT");
}

struct PrinterError {
  int number;
  const char* message;
  int column;
};

// clang-format off
const PrinterError kPrinterErrors[] = {
    {24, "DEVICE TIMEOUT",    33},
    {25, "PRINTER NOT READY", 32},
    {27, "PRINTER NOT READY", 32},
};
// clang-format on

TEST(PrinterErrors, AMessageOnRow24ThenTheStepAgain) {
  for (const PrinterError& e : kPrinterErrors) {
    SCOPED_TRACE(e.number);
    SheetScenario waiting;
    waiting.printer.fail_checks_with = e.number;
    waiting.printer.failing_checks = 1;
    print_one(waiting, kWorkedExample);
    EXPECT_EQ(waiting.run(), std::nullopt);
    const auto length = static_cast<int>(std::string(e.message).size());
    EXPECT_EQ(text_at(waiting.screen(), 24, e.column, length), e.message);
    EXPECT_EQ(waiting.screen().cell(24, e.column).foreground, 0);
    EXPECT_EQ(waiting.screen().cell(24, e.column).background, 7);
    EXPECT_EQ(text_at(waiting.screen(), 25, 28, 25), "PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(waiting.printer.submits, 0);

    SheetScenario retried;
    retried.printer.fail_checks_with = e.number;
    retried.printer.failing_checks = 2;  // still off after the first key
    print_one(retried, kWorkedExample);
    retried.keys("  ");
    EXPECT_EQ(retried.run(), std::nullopt);
    EXPECT_EQ(retried.printer.printed, worked_example_sheet());
    EXPECT_EQ(retried.printer.submits, 1);
    EXPECT_EQ(text_at(retried.screen(), 7, 30, 20), "SELECT EXAM TO PRINT");
  }
}

TEST(PrinterErrors, ARefusedHandOverIsTriedAgain) {
  SheetScenario g;
  g.printer.fail_submits_with = 25;
  g.printer.failing_submits = 1;
  print_one(g, kWorkedExample);
  g.keys(" ");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(g.printer.printed, worked_example_sheet());
  EXPECT_EQ(g.printer.submits, 1);
}

TEST(PrinterErrors, ASheetAbandonedByTheIdleBlankOutIsNotPrintedWithTheNextOne) {
  SheetScenario g;
  g.printer.fail_submits_with = 27;
  g.printer.failing_submits = 1;
  print_one(g, kWorkedExample);
  g.pause_ms(6 * 60 * 1000);  // nobody answers the message: the screen blanks
  g.keys(" ");                // the key that ends the blank-out: the main menu
  g.to_sheet("1001");
  g.keys("Y");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(g.printer.printed, worked_example_sheet());
  EXPECT_EQ(g.printer.submits, 1);
}

// The whole screen, a row a line.
std::vector<std::string> screen_rows(const SheetScenario& g) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) {
    rows.push_back(text_at(g.screen(), row, 1, 80));
  }
  return rows;
}

// The screen of the print question, before Y.
std::vector<std::string> question_screen() {
  SheetScenario g;
  g.drive_c.write("1001.ECG", kWorkedExample);
  g.to_sheet("1001");
  EXPECT_EQ(g.run(), std::nullopt);
  return screen_rows(g);
}

// A row of 80 with `text` centred as the message line centres it: from
// column 40 - length / 2, a half rounded to the even column.
std::string centred(const std::string& text) {
  const auto column = static_cast<std::size_t>(std::nearbyint(40.0 - text.size() / 2.0));
  return std::string(column - 1, ' ') + text + std::string(81 - column - text.size(), ' ');
}

// No printer set up at all says so, in the message line's own style, over
// the sheet it was asked to print; a printer that is there but not ready
// keeps the PC's words, and the cause changes nothing but 25's.
TEST(PrinterErrors, NoPrinterSetUpSaysSoOverTheSheet) {
  using console::ErrorCause;
  const struct {
    int number;
    ErrorCause cause;
    const char* message;
  } cases[] = {
      {25, ErrorCause::nothing_set_up, "NO PRINTER IS SET UP"},
      {25, ErrorCause::unspecified, "PRINTER NOT READY"},
      {24, ErrorCause::nothing_set_up, "DEVICE TIMEOUT"},
  };
  const std::vector<std::string> question = question_screen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    SheetScenario g;
    g.printer.fail_checks_with = c.number;
    g.printer.fail_cause = c.cause;
    g.printer.failing_checks = 1;
    print_one(g, kWorkedExample);
    EXPECT_EQ(g.run(), std::nullopt);
    std::vector<std::string> expected = question;
    expected[23] = centred(c.message);
    expected[24] = centred("PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(screen_rows(g), expected);
    const auto column = static_cast<int>(expected[23].find_first_not_of(' ')) + 1;
    EXPECT_EQ(g.screen().cell(24, column).foreground, 0);
    EXPECT_EQ(g.screen().cell(24, column).background, 7);
  }
}

// Esc at a printer's message gives up the sheet, at a step or at the
// hand-over: on to the next I.D. as after N, nothing printed, and the next
// sheet printed whole, without a piece of the one given up. Any other key
// still tries the step again.
TEST(PrinterErrors, EscGivesUpTheSheetAnyOtherKeyTriesAgain) {
  const struct {
    bool at_hand_over;
    const char* keys;
    int submits;
  } cases[] = {
      {false, "\x1b", 0}, {true, "\x1b", 0}, {false, " ", 1}, {true, "x", 1}, {false, " \x1b", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.at_hand_over ? "hand-over " : "step ") + c.keys);
    SheetScenario g;
    g.printer.fail_checks_with = 25;
    g.printer.fail_submits_with = 25;
    (c.at_hand_over ? g.printer.failing_submits : g.printer.failing_checks) =
        static_cast<int>(std::string(c.keys).size());
    print_one(g, kWorkedExample);
    g.keys(c.keys);
    bool checked = false;
    g.at_next_wait([&] {
      checked = true;
      EXPECT_EQ(g.printer.submits, c.submits);
      EXPECT_EQ(g.printer.printed, c.submits == 1 ? worked_example_sheet() : "");
      EXPECT_EQ(text_at(g.screen(), 7, 30, 20), "SELECT EXAM TO PRINT");
      EXPECT_EQ(text_at(g.screen(), 24, 1, 80), std::string(80, ' '));
    });
    g.keys("1001\rY");
    EXPECT_EQ(g.run(), std::nullopt);
    EXPECT_TRUE(checked);
    EXPECT_EQ(g.printer.printed,
              worked_example_sheet() + (c.submits == 1 ? worked_example_sheet() : ""));
  }
}

// A printer that saves each sheet as a file names it on the message line
// for a moment, over the sheet, then the next I.D. is asked for; a key
// pressed meanwhile ends the moment and is the I.D.'s first.
TEST(PrintedSheet, ASheetSavedAsAFileIsNamedForAMoment) {
  const std::vector<std::string> question = question_screen();
  SheetScenario g;
  g.printer.saves_as = "1001-SMITH-JOHN.pdf";
  print_one(g, kWorkedExample);
  std::vector<std::string> during;
  g.at_next_wait([&] { during = screen_rows(g); });
  g.pause_ms(3000);
  EXPECT_EQ(g.run(), std::nullopt);
  std::vector<std::string> expected = question;
  expected[23] = centred("SAVED AS 1001-SMITH-JOHN.pdf");
  expected[24] = std::string(80, ' ');  // the question's prompt is answered
  EXPECT_EQ(during, expected);
  EXPECT_EQ(text_at(g.screen(), 7, 30, 20), "SELECT EXAM TO PRINT");
  EXPECT_EQ(g.printer.submits, 1);

  SheetScenario typed;
  typed.printer.saves_as = "1001-SMITH-JOHN.pdf";
  print_one(typed, kWorkedExample);
  typed.keys("7");
  EXPECT_EQ(typed.run(), std::nullopt);
  EXPECT_EQ(text_at(typed.screen(), 11, 44, 1), "7");
  EXPECT_EQ(typed.clock.elapsed_ms(), 0) << "the moment was waited out";

  SheetScenario paper;  // nothing to tell: straight on to the next I.D.
  print_one(paper, kWorkedExample);
  EXPECT_EQ(paper.run(), std::nullopt);
  EXPECT_EQ(text_at(paper.screen(), 7, 30, 20), "SELECT EXAM TO PRINT");
}

TEST(PrinterErrors, AnotherNumberEndsTheProgramWithItsLocation) {
  // clang-format off
  const std::tuple<bool, const char*> failures[] = {
      {true,  "ERROR :  57    21 "},  // a printing step
      {false, "ERROR :  57    22 "},  // the hand-over
  };
  // clang-format on
  for (const auto& [at_step, report] : failures) {
    SCOPED_TRACE(report);
    SheetScenario g;
    if (at_step) {
      g.printer.fail_checks_with = 57;
      g.printer.failing_checks = 1;
    } else {
      g.printer.fail_submits_with = 57;
      g.printer.failing_submits = 1;
    }
    print_one(g, kWorkedExample);
    g.keys("\r");  // the report's line entry
    EXPECT_EQ(g.run(), 1);
    EXPECT_EQ(text_at(g.screen(), 1, 1, 18), report);
    EXPECT_EQ(g.printer.submits, 0);
  }
}

}  // namespace
