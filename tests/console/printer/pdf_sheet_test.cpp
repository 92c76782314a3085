/*
 * Pins down how a sheet is laid out on PDF pages and how titled sheets travel as bytes. Layout
 * goes from paper size to font size, line height and lines per page, then from sheet text to
 * pages. In the byte form a sheet is a record of decimal lengths, a line feed and the bytes they
 * count, and an end record closes the list. That form is tested whole, damaged and as a stream,
 * with one chart constant shared between the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "console/printer/pdf_page_layout.h"
#include "console/printer/titled_sheets.h"

namespace {

// DejaVu Sans Mono advances 0.602 of its size and its lines stand 1.164
// apart.
TEST(PdfPageLayout, EightyColumnsFillThePrintableWidthOfEachPaper) {
  struct Case {
    double width_pt, height_pt;
    double font_size_pt;
    int lines_per_page;
  };
  // On A4, 595 less two margins of 42.52 leaves 509.96 points, which 80 columns of 0.602 fill at a
  // size of about 10.589. Lines then stand 12.325 apart, and the 756.96 points of height hold 61.4
  // of them, rounded down to 61.
  const Case cases[] = {
      {595, 842, 10.5886, 61},  // A4
      {612, 792, 10.9416, 55},  // Letter
  };
  for (const Case& c : cases) {
    const console::PdfPageLayout layout =
        console::pdf_page_layout(c.width_pt, c.height_pt, 0.602, 1.164);
    EXPECT_NEAR(layout.margin_pt, 42.52, 0.01);
    EXPECT_NEAR(layout.font_size_pt, c.font_size_pt, 0.001) << c.width_pt;
    EXPECT_NEAR(layout.font_size_pt * 0.602 * 80 + 2 * layout.margin_pt, c.width_pt, 0.001);
    EXPECT_NEAR(layout.line_height_pt, c.font_size_pt * 1.164, 0.001);
    EXPECT_EQ(layout.lines_per_page, c.lines_per_page) << c.width_pt;
  }
}

TEST(PdfPageLayout, ASheetRunsOnOverAsManyPagesAsItNeeds) {
  using Pages = std::vector<std::vector<std::string>>;
  // An empty sheet still gives one page, with no lines on it.
  EXPECT_EQ(console::pages_of_sheet("", 2), Pages{{}});
  EXPECT_EQ(console::pages_of_sheet("A\n\nB\n", 2), (Pages{{"A", ""}, {"B"}}));
  // The closing line feed ends the last line without opening another, so no empty second page
  // follows.
  EXPECT_EQ(console::pages_of_sheet("A\nB\n", 2), (Pages{{"A", "B"}}));
  EXPECT_EQ(console::pages_of_sheet("A\nB", 1), (Pages{{"A"}, {"B"}}));
}

}  // namespace

namespace {

const console::ItemAnalysisChart kChart{
    {0, 1, 0, 0, 2, 0, 0, 3, 4, 12}, {{7, 45, -12}, {19, 100, 0}, {3, 0, 100}}, false};

TEST(TitledSheets, AnySheetAndTitleComeBackWhole) {
  // Line feeds, a zero byte and 0xFF are carried by length, so content cannot pass for framing. A
  // default chart must come back as a chart, distinct from none.
  const std::vector<console::TitledSheet> sheets = {
      {"1002 DOE, JANE", "LINE\n\f12 34\n"},  {"", ""},
      {"7 A\n B", std::string("\0\xFF", 2)},  {"ITEM ANALYSIS E", "E\n", kChart},
      {"", "", console::ItemAnalysisChart{}},
  };
  const auto decoded = console::decode_titled_sheets(console::encode_titled_sheets(sheets));
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->size(), sheets.size());
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    EXPECT_EQ((*decoded)[i].utf8_title, sheets[i].utf8_title);
    EXPECT_EQ((*decoded)[i].utf8_sheet, sheets[i].utf8_sheet);
    EXPECT_EQ((*decoded)[i].chart, sheets[i].chart);
  }
  EXPECT_TRUE(console::decode_titled_sheets("end\n")->empty());
}

// Cut short (no end record, or a record without all its bytes), bytes
// after the end, or no such records at all.
TEST(TitledSheets, BrokenRecordsAreRefused) {
  // 18446744073709551615 fits in 64 bits, but adding the title's length of 1 wraps to 0, so a
  // check of the sum alone would pass it. The chart text of eleven digits and ten blanks has 21
  // characters; a length of 22 swallows the first letter of the end record.
  for (const char* bytes : {"3 4\nAB", "x 1\nA", "1\nA", "1 1", "99999999999999999999 1\nA",
                            "1 18446744073709551615\nAB", "-1 1\nAB", "00 0\n", "01 1\nAB", "",
                            "1 1\nAB", "1 1\nABend", "end\n1 1\nAB", "end\nend\n", "en", "end",
                            // a chart of no length, or of other numbers
                            "1 1 0\nABend\n", "1 1 22\nAB1 0 0 0 0 0 0 0 0 0 0end\n",
                            "1 1 21\nAB1 0 0 0 0 0 0 0 0 0 xend\n", "1 1 1\nAB1end\n"}) {
    EXPECT_FALSE(console::decode_titled_sheets(bytes).has_value()) << bytes;
  }
}

TEST(ItemAnalysisChart, OnlyTheFormEncodeWritesIsTaken) {
  EXPECT_EQ(console::encode_item_analysis_chart(kChart),
            "0 0 1 0 0 2 0 0 3 4 12 7 45 -12 19 100 0 3 0 100");
  EXPECT_EQ(console::decode_item_analysis_chart(console::encode_item_analysis_chart(kChart)),
            kChart);
  // The least is eleven numbers, a flag of 0 or 1 and ten counts, and items follow in whole
  // threes, so a trailing "7 45" is refused.
  for (const char* text :
       {"", "1", "1 0 0 0 0 0 0 0 0 0", "2 0 0 0 0 0 0 0 0 0 0", "1 0 0 0 0 0 0 0 0 0 0 7 45",
        "1 0 0 0 0 0 0 0 0 0 007", "1 0 0 0 0 0 0 0 0 0 -0", "1 0 0 0 0 0 0 0 0 0 +1",
        "1  0 0 0 0 0 0 0 0 0 0", "1 0 0 0 0 0 0 0 0 0 0 ", "1 0 0 0 0 0 0 0 0 0 99999999999"}) {
    EXPECT_FALSE(console::decode_item_analysis_chart(text).has_value()) << text;
  }
}

// The helper takes each sheet as soon as its last byte has come, however
// the bytes are cut into parts, and holds no more than the sheet it reads.
TEST(TitledSheets, AStreamGivesEachSheetAsSoonAsItIsWhole) {
  using Next = console::TitledSheetStream::Next;
  const std::vector<console::TitledSheet> sheets = {{"1001 DOE, JANE", "A\nB\n"},
                                                    {"", ""},
                                                    {"ITEM ANALYSIS E", "E\n", kChart},
                                                    {"12", std::string(300, 'x')}};
  const std::string bytes = console::encode_titled_sheets(sheets);
  for (const std::size_t part : {std::size_t{1}, std::size_t{3}, std::size_t{64}, bytes.size()}) {
    SCOPED_TRACE(part);
    console::TitledSheetStream stream;
    std::vector<std::pair<std::size_t, console::TitledSheet>> taken;  // bytes fed when each came
    std::size_t fed = 0;
    console::TitledSheet sheet;
    Next next = Next::more_needed;
    while (next != Next::end && next != Next::broken) {
      // Sheets are taken until the stream asks for more, because one part can complete several of
      // them.
      next = stream.take(sheet);
      if (next == Next::sheet) {
        taken.emplace_back(fed, sheet);
      } else if (next == Next::more_needed && fed == bytes.size()) {
        stream.input_ended();
      } else if (next == Next::more_needed) {
        const std::size_t size = std::min(part, bytes.size() - fed);
        stream.feed(std::string_view(bytes).substr(fed, size));
        fed += size;
      }
    }
    EXPECT_EQ(next, Next::end);
    ASSERT_EQ(taken.size(), sheets.size());
    std::size_t record_end = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      // The first record has 23 bytes: 5 for the lengths line "14 4", 14 of title and 4 of sheet.
      // Fed by threes, it must come at 24.
      record_end += console::encode_titled_sheet(sheets[i]).size();
      EXPECT_EQ(taken[i].second.utf8_sheet, sheets[i].utf8_sheet);
      EXPECT_EQ(taken[i].second.chart, sheets[i].chart);
      // Taken with the part that completed it, not later.
      EXPECT_LT(taken[i].first, record_end + part);
      EXPECT_GE(taken[i].first, record_end);
    }
  }
}

}  // namespace
