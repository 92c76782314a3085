/*
 * Drives a Printer against a fake port and checks the text it collects, the column its head stands
 * in and what reaches the port. Text, tabs and numbers build a pending sheet on lines of 80
 * columns, with a parallel UTF-8 copy of its letters. Submitting hands the sheet, its letters and
 * any attached chart to the port and empties them; discarding drops them. The job title and the
 * head column outlast a submitted sheet, and a refused sheet stays pending for another try.
 */
#include "console/printer/printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/printer/sheet_text.h"
#include "tests/support/raised_number.h"

namespace {

using console::Printer;

// Keeps the submitted sheets; refuses with `refuse_with` while it is set.
class FakePrinterPort : public console::PrinterPort {
 public:
  // The count goes up before a refusal can throw, so refused checks are counted as well.
  void check_ready() override {
    ++checks;
    refuse_if_asked();
  }
  // Refusing comes first, so a refused sheet leaves no trace in the lists. The title is stored
  // with each sheet because it may change before the next one.
  console::Delivery submit(std::string_view text) override {
    refuse_if_asked();
    sheets.emplace_back(text);
    titles.push_back(title);
    return {};
  }
  console::Delivery submit_typeset(const console::TypesetSheet& sheet) override {
    // Going through submit first means a refusal throws before letters or charts grow, which keeps
    // the entries of all four lists matched by index.
    submit(sheet.text);
    letters.emplace_back(sheet.utf8_letters);
    charts.push_back(sheet.chart ? std::optional(*sheet.chart) : std::nullopt);
    return {};
  }
  void set_job_title(std::string_view utf8_title) override { title = utf8_title; }

  // Zero accepts everything; any other value is the number of the error thrown.
  int refuse_with = 0;
  std::string title;
  std::vector<std::string> titles;  // of each sheet as submitted
  int checks = 0;
  std::vector<std::string> sheets;
  std::vector<std::string> letters;  // of each sheet, in UTF-8
  std::vector<std::optional<console::ItemAnalysisChart>> charts;

 private:
  void refuse_if_asked() const {
    if (refuse_with != 0) {
      throw console::ConsoleError(refuse_with, "fake printer refuses");
    }
  }
};

class PrinterTest : public ::testing::Test {
 protected:
  // The port must be declared before the printer, as members are built in that order and the
  // printer is constructed from it.
  FakePrinterPort port;
  Printer printer{port};
};

TEST_F(PrinterTest, TabPadsTheLineWithBlanksUpToTheColumn) {
  printer.text("AB");
  // After "AB" the head stands in column 3, so three blanks bring it to column 6.
  printer.tab(6);
  printer.text("C");
  printer.tab(7);  // the head stands there already
  printer.text("D");
  EXPECT_EQ(printer.pending_sheet(), "AB   CD");
  EXPECT_EQ(printer.head_column(), 8);
}

TEST_F(PrinterTest, TabToAColumnLeftOfTheHeadGoesToThatColumnOfTheNextLine) {
  printer.text("EXAM NAME : ANATOMY");
  // The 19 characters leave the head in column 20, so column 5 can only be reached by a line feed
  // and four blanks.
  printer.tab(5);
  printer.text("X");
  EXPECT_EQ(printer.pending_sheet(), "EXAM NAME : ANATOMY\n    X");
  EXPECT_EQ(printer.head_column(), 6);
}

TEST_F(PrinterTest, TabColumnsOutsideTheLineAreBroughtOntoIt) {
  // clang-format off
  const std::pair<int, int> cases[] = {
      // column, where the head lands
      {  0,  1},
      {-40,  1},
      { 80, 80},
      { 81,  1},
      {150, 70},
  };
  // clang-format on
  for (const auto& [column, landing] : cases) {
    Printer fresh(port);
    fresh.tab(column);
    EXPECT_EQ(fresh.head_column(), landing) << column;
    EXPECT_EQ(fresh.pending_sheet(), std::string(static_cast<std::size_t>(landing - 1), ' '))
        << column;
  }
}

TEST_F(PrinterTest, TextPastColumn80ContinuesOnTheNextLine) {
  printer.text(std::string(75, 'a'));
  // Five characters fill columns 76 to 80; the sixth forces the break and starts the next line.
  printer.line("bcdefghij");
  EXPECT_EQ(printer.pending_sheet(), std::string(75, 'a') + "bcdef\nghij\n");
  EXPECT_EQ(printer.head_column(), 1);
}

TEST_F(PrinterTest, ALineOfExactly80CharactersLeavesNoEmptyLineBehind) {
  // Filling column 80 writes no line feed by itself. The break waits for the next character, so
  // the one that ends the line is not doubled.
  printer.line(std::string(80, '-'));
  printer.line("");
  EXPECT_EQ(printer.pending_sheet(), std::string(80, '-') + "\n\n");
}

TEST_F(PrinterTest, TabOnAFullLineGoesToTheNextLine) {
  printer.text(std::string(80, '='));
  // A full line has its head past column 80, so even column 80 lies to the left and is reached on
  // the next line after 79 blanks.
  printer.tab(80);
  printer.text("x");
  EXPECT_EQ(printer.pending_sheet(), std::string(80, '=') + "\n" + std::string(79, ' ') + "x");
}

TEST_F(PrinterTest, ANumberIsNeverSplitOverTwoLines) {
  // " 18 " takes four columns.
  // clang-format off
  const struct {
    // The number fits when its start plus 3 is at most 80. Otherwise the break comes before its
    // leading blank, and on a full line there is just one break.
    int head_column;
    bool on_next_line;
  } cases[] = {
      { 1, false},
      {77, false},  // columns 77 to 80 are just enough
      {78, true},
      {80, true},
      {81, true},   // the line is full
  };
  // clang-format on
  for (const auto& c : cases) {
    Printer fresh(port);
    fresh.text(std::string(static_cast<std::size_t>(c.head_column - 1), '.'));
    fresh.number(18.0f);
    const std::string dots(static_cast<std::size_t>(c.head_column - 1), '.');
    EXPECT_EQ(fresh.pending_sheet(), c.on_next_line ? dots + "\n 18 " : dots + " 18 ")
        << c.head_column;
  }
}

TEST_F(PrinterTest, AFormattedNumberIsPrintedWholeOnOneLine) {
  printer.tab(42);
  // "90.0" takes columns 42 to 45 and the dots fill 46 to 80, so the second number, padded to four
  // columns, starts a new line.
  printer.formatted_number("##.#", 90.0f);
  printer.text(std::string(35, '.'));
  printer.formatted_number("##.#", 5.0f);
  EXPECT_EQ(printer.pending_sheet(),
            std::string(41, ' ') + "90.0" + std::string(35, '.') + "\n 5.0");
}

TEST_F(PrinterTest, ALineFeedInTheTextEndsTheLine) {
  printer.text("AB\nC");
  EXPECT_EQ(printer.pending_sheet(), "AB\nC");
  EXPECT_EQ(printer.head_column(), 2);
}

TEST_F(PrinterTest, AFailingBeginStepRaisesThePortsNumberAndAddsNothing) {
  printer.line("FIRST STEP");
  for (const int number : {console::error::device_timeout, console::error::device_fault,
                           console::error::out_of_paper}) {
    port.refuse_with = number;
    EXPECT_EQ(test::raised_number([&] { printer.begin_step(); }), number);
    EXPECT_EQ(printer.pending_sheet(), "FIRST STEP\n");
    EXPECT_EQ(printer.head_column(), 1);
  }
  port.refuse_with = 0;
  EXPECT_EQ(test::raised_number([&] { printer.begin_step(); }), 0);
  // Three refused checks and one that passed; starting a step submits nothing.
  EXPECT_EQ(port.checks, 4);
  EXPECT_TRUE(port.sheets.empty());
}

TEST_F(PrinterTest, ARefusedSheetStaysCollectedAndGoesOutWholeOnTheRetry) {
  printer.line("VELTRACOR");
  printer.text("NUMBER RIGHT ");
  printer.number(18.0f);
  printer.line("");
  port.refuse_with = console::error::out_of_paper;
  // The pending text may be cleared only after the port has accepted it, or the retry would have
  // nothing to send.
  EXPECT_EQ(test::raised_number([&] { printer.submit_sheet(); }), console::error::out_of_paper);
  EXPECT_EQ(printer.pending_sheet(), "VELTRACOR\nNUMBER RIGHT  18 \n");
  port.refuse_with = 0;
  printer.submit_sheet();
  ASSERT_EQ(port.sheets.size(), 1u);
  EXPECT_EQ(port.sheets[0], "VELTRACOR\nNUMBER RIGHT  18 \n");
  EXPECT_EQ(printer.pending_sheet(), "");
}

TEST_F(PrinterTest, TheHeadColumnIsKeptFromOneSheetToTheNext) {
  printer.text("ABC");
  printer.submit_sheet();
  EXPECT_EQ(printer.head_column(), 4);
  // The head is still in column 4 from the sheet before, so going back to column 2 puts a line
  // feed at the start of this one.
  printer.tab(2);
  printer.text("D");
  printer.submit_sheet();
  EXPECT_EQ(port.sheets, (std::vector<std::string>{"ABC", "\n D"}));
}

TEST_F(PrinterTest, ADiscardedSheetLeavesTheHeadWhereTheLastSubmittedSheetEnded) {
  printer.text("AB");
  printer.submit_sheet();
  printer.line("NEVER PRINTED");
  printer.text("XY");
  printer.discard_sheet();
  EXPECT_EQ(printer.pending_sheet(), "");
  // Column 3 is where "AB" ended, the position to which discarding returns.
  EXPECT_EQ(printer.head_column(), 3);
  printer.text("C");
  printer.submit_sheet();
  EXPECT_EQ(port.sheets, (std::vector<std::string>{"AB", "C"}));
}

TEST_F(PrinterTest, AnEmptySheetIsNotHandedToThePort) {
  printer.submit_sheet();
  EXPECT_TRUE(port.sheets.empty());
}

// The title names the sheets that follow it, in UTF-8 and without a
// control code, however odd the name in the score file.
TEST_F(PrinterTest, TheJobTitleGoesWithTheSheetsThatFollowIt) {
  // The bytes are code page 437: 0x8E is Ä, 0x99 is Ö and control code 0x01 has the glyph ☺.
  printer.set_job_title("1002 \x8E\x99ST, J\x01");
  printer.line("A");
  printer.submit_sheet();
  printer.set_job_title(std::string(150, 'N'));
  printer.line("B");
  printer.submit_sheet();
  ASSERT_EQ(port.titles.size(), 2u);
  EXPECT_EQ(port.titles[0], "1002 ÄÖST, J☺");
  EXPECT_EQ(port.titles[1], std::string(console::longest_job_title, 'N'));
}

// A record's names are Unicode: paper gets code page 437 with "?" for a
// letter it lacks, as ever; the letters go along for a port that sets
// type. A control code is the code page's, shown by its glyph; a C1 code
// or a broken sequence is "?" in both.
TEST_F(PrinterTest, UnicodeTextIsPrintedInTheCodePageAndKeepsItsLetters) {
  struct Case {
    const char* utf8;
    const char* paper;    // code page 437
    const char* letters;  // UTF-8
  };
  // The literals are broken after \x7F because a following C would be read as one more hex digit.
  // U+0085, written as C2 85, is the C1 code here; a lone C3 or FF is the broken sequence. A line
  // feed keeps its meaning in both texts.
  const Case cases[] = {
      {"NAME : WAŁĘSA, ŁUKASZ", "NAME : WA??SA, ?UKASZ\n", "NAME : WAŁĘSA, ŁUKASZ\n"},
      {"MÜLLER, JOSÉ", "M\x9ALLER, JOS\x90\n", "MÜLLER, JOSÉ\n"},
      {"ΣΩ ЖЯ", "\xE4\xEA ??\n", "ΣΩ ЖЯ\n"},
      {"A\aB\x7F"
       "C\xC2\x85"
       "D",
       "A\aB\x7F"
       "C?D\n",
       "A•B⌂C?D\n"},
      {"\xC3 \xFF", "? ?\n", "? ?\n"},
      {"A\nB", "A\nB\n", "A\nB\n"},
  };
  for (const Case& c : cases) {
    printer.unicode_line(c.utf8);
    EXPECT_EQ(printer.pending_sheet(), c.paper) << c.utf8;
    EXPECT_EQ(printer.pending_letters(), c.letters) << c.utf8;
    printer.submit_sheet();
    // Stops the test before back() is called on an empty list, which would be undefined.
    ASSERT_FALSE(port.sheets.empty());
    EXPECT_EQ(port.sheets.back(), c.paper) << c.utf8;
    EXPECT_EQ(port.letters.back(), c.letters) << c.utf8;
  }
}

// The letters are the same sheet: the code page's own text, the tabs and
// the line breaks stand where they do on paper, and a dropped sheet
// leaves none behind.
TEST_F(PrinterTest, TheLettersFollowThePapersColumnsAndLines) {
  printer.text("\x8E");
  printer.tab(4);
  printer.unicode_text("Ł");
  printer.line("");
  printer.text(std::string(79, 'A'));
  // Ł takes column 80 and Ę wraps. Width is counted in letters, not bytes: each is two bytes in
  // UTF-8 but fills one column, as its "?" does on paper.
  printer.unicode_text("ŁĘ");
  printer.number(7);
  EXPECT_EQ(printer.pending_sheet(), "\x8E  ?\n" + std::string(79, 'A') + "?\n? 7 ");
  EXPECT_EQ(printer.pending_letters(), "Ä  Ł\n" + std::string(79, 'A') + "Ł\nĘ 7 ");
  printer.discard_sheet();
  EXPECT_EQ(printer.pending_letters(), "");
  printer.unicode_line("Ż");
  printer.submit_sheet();
  EXPECT_EQ(port.letters, std::vector<std::string>{"Ż\n"});
}

TEST_F(PrinterTest, AUnicodeJobTitleKeepsItsLettersAndShowsNoControlCode) {
  const std::pair<std::string, std::string> cases[] = {
      {"2008 WAŁĘSA, ŁUKASZ\x01", "2008 WAŁĘSA, ŁUKASZ☺"},
      {"A\x1B[2J\xC2\x9B"
       "B",
       "A←[2J?B"},
      {std::string(150, 'N'), std::string(console::longest_job_title, 'N')},
  };
  for (const auto& [title, shown] : cases) {
    printer.set_unicode_job_title(title);
    printer.line("A");
    printer.submit_sheet();
    EXPECT_EQ(port.titles.back(), shown);
  }
  std::string long_title;
  for (int i = 0; i < 150; ++i) {
    long_title += "Ł";
  }
  printer.set_unicode_job_title(long_title);
  printer.line("A");
  printer.submit_sheet();
  // Each Ł is two bytes, so twice the limit in bytes shows that the title is cut by characters and
  // no letter is split.
  EXPECT_EQ(port.titles.back(), long_title.substr(0, 2 * console::longest_job_title));
}

// A chart goes with the sheet it was attached to and no further, a
// dropped sheet's included.
TEST_F(PrinterTest, AChartGoesWithItsSheetAlone) {
  const console::ItemAnalysisChart chart{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {{4, 50, 25}}, true};
  printer.attach_chart(chart);
  printer.line("DROPPED");
  // Discarding must drop the chart with the text, or it would turn up on the "PLAIN" sheet.
  printer.discard_sheet();
  printer.line("PLAIN");
  printer.submit_sheet();
  printer.attach_chart(chart);
  printer.line("REPORT");
  printer.submit_sheet();
  printer.line("NEXT");
  printer.submit_sheet();
  EXPECT_EQ(port.sheets, (std::vector<std::string>{"PLAIN\n", "REPORT\n", "NEXT\n"}));
  EXPECT_EQ(port.charts, (std::vector<std::optional<console::ItemAnalysisChart>>{
                             std::nullopt, chart, std::nullopt}));
}

}  // namespace
