#include <gtest/gtest.h>

#include <algorithm>

#include "console/printer/pdf_file_name.h"
#include "console/printer/pdf_page_layout.h"
#include "console/printer/titled_sheets.h"

namespace {

TEST(PdfFileName, TheStemIsIdLastFirstInAscii) {
  const std::pair<const char*, const char*> cases[] = {
      {"1002 DOE, JANE", "1002-DOE-JANE"},
      {"1006 MÜLLER, JOSÉ", "1006-MULLER-JOSE"},
      {"7 STRAßE, ÆSA", "7-STRAssE-AESA"},
      {"12 VAN DER BERG, ANNA-LENA", "12-VANDERBERG-ANNA-LENA"},
      {"13 O'HARA/../X, $(rm)", "13-OHARAX-rm"},
      {"14 ΣIGMA, ", "14-IGMA"},
      {"15 , ", "15"},
      {"16 NOCOMMA", "16-NOCOMMA"},
      {"", ""},
      {"\xC3 \xFF\xFE, \xE2\x82", ""},
  };
  for (const auto& [title, stem] : cases) {
    EXPECT_EQ(console::pdf_file_stem(title), stem) << title;
  }
  // Always short enough for a file name, with room for the additions.
  EXPECT_EQ(console::pdf_file_stem("1 " + std::string(300, 'A') + ", B"),
            "1-" + std::string(198, 'A'));
  EXPECT_EQ(console::pdf_file_stem(std::string(300, 'A')), std::string(200, 'A'));
}

// DejaVu Sans Mono advances 0.602 of its size and its lines stand 1.164
// apart.
TEST(PdfPageLayout, EightyColumnsFillThePrintableWidthOfEachPaper) {
  struct Case {
    double width_pt, height_pt;
    double font_size_pt;
    int lines_per_page;
  };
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
  EXPECT_EQ(console::pages_of_sheet("", 2), Pages{{}});
  EXPECT_EQ(console::pages_of_sheet("A\n\nB\n", 2), (Pages{{"A", ""}, {"B"}}));
  EXPECT_EQ(console::pages_of_sheet("A\nB\n", 2), (Pages{{"A", "B"}}));
  EXPECT_EQ(console::pages_of_sheet("A\nB", 1), (Pages{{"A"}, {"B"}}));
}

}  // namespace

namespace {

TEST(TitledSheets, AnySheetAndTitleComeBackWhole) {
  const std::vector<console::TitledSheet> sheets = {
      {"1002 DOE, JANE", "LINE\n\f12 34\n"},
      {"", ""},
      {"7 A\n B", std::string("\0\xFF", 2)},
  };
  const auto decoded = console::decode_titled_sheets(console::encode_titled_sheets(sheets));
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->size(), sheets.size());
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    EXPECT_EQ((*decoded)[i].utf8_title, sheets[i].utf8_title);
    EXPECT_EQ((*decoded)[i].cp437_sheet, sheets[i].cp437_sheet);
  }
  EXPECT_TRUE(console::decode_titled_sheets("end\n")->empty());
}

// Cut short (no end record, or a record without all its bytes), bytes
// after the end, or no such records at all.
TEST(TitledSheets, BrokenRecordsAreRefused) {
  for (const char* bytes : {"3 4\nAB", "x 1\nA", "1\nA", "1 1", "99999999999999999999 1\nA",
                            "1 18446744073709551615\nAB", "-1 1\nAB", "00 0\n", "01 1\nAB", "",
                            "1 1\nAB", "1 1\nABend", "end\n1 1\nAB", "end\nend\n", "en", "end"}) {
    EXPECT_FALSE(console::decode_titled_sheets(bytes).has_value()) << bytes;
  }
}

// The helper takes each sheet as soon as its last byte has come, however
// the bytes are cut into parts, and holds no more than the sheet it reads.
TEST(TitledSheets, AStreamGivesEachSheetAsSoonAsItIsWhole) {
  using Next = console::TitledSheetStream::Next;
  const std::vector<console::TitledSheet> sheets = {
      {"1001 DOE, JANE", "A\nB\n"}, {"", ""}, {"12", std::string(300, 'x')}};
  const std::string bytes = console::encode_titled_sheets(sheets);
  for (const std::size_t part : {std::size_t{1}, std::size_t{3}, std::size_t{64}, bytes.size()}) {
    SCOPED_TRACE(part);
    console::TitledSheetStream stream;
    std::vector<std::pair<std::size_t, std::string>> taken;  // bytes fed when each came
    std::size_t fed = 0;
    console::TitledSheet sheet;
    Next next = Next::more_needed;
    while (next != Next::end && next != Next::broken) {
      next = stream.take(sheet);
      if (next == Next::sheet) {
        taken.emplace_back(fed, sheet.cp437_sheet);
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
      record_end += console::encode_titled_sheet(sheets[i]).size();
      EXPECT_EQ(taken[i].second, sheets[i].cp437_sheet);
      // Taken with the part that completed it, not later.
      EXPECT_LT(taken[i].first, record_end + part);
      EXPECT_GE(taken[i].first, record_end);
    }
  }
}

}  // namespace
