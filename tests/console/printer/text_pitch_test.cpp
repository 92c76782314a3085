/*
 * Checks the characters per inch chosen for a paper's printable width in millimetres, and works
 * the columns out again from the expected pitch, so a wrong table entry fails too.
 */
#include "console/printer/text_pitch.h"

#include <gtest/gtest.h>

namespace {

TEST(TextPitch, EightyColumnsAndOneToSpareFitThePrintableWidth) {
  struct Paper {
    const char* name;
    double printable_mm;
    int pitch;
  };
  // clang-format off
  const Paper papers[] = {
      {"A4, 6.35 mm margins",        210.0 - 12.7, 12},  // 10 cpi gives 77 columns
      {"Letter, 6.35 mm margins",    215.9 - 12.7, 12},  // 10 cpi gives exactly 80
      {"Letter, no margins",         215.9,        10},
      {"A4, 25 mm margins",          210.0 - 50.0, 15},
      {"A5, 6.35 mm margins",        148.0 - 12.7, 17},
      {"just too narrow for 17 cpi", 81.0 / 17 * 25.4 - 0.1, 20},
      {"80 mm receipt paper",        72.0,         29},
      {"unknown",                    0.0,          12},
      {"nonsense",                   -5.0,         12},
  };
  // clang-format on
  for (const Paper& paper : papers) {
    EXPECT_EQ(console::characters_per_inch(paper.printable_mm), paper.pitch) << paper.name;
    // Letter with margins is 203.2 mm, or 8 inches: 96 columns at 12 cpi, but 80 at 10 cpi, one
    // short of 81.
    const double columns = paper.printable_mm / 25.4 * paper.pitch;
    // Zero and negative widths hold no columns, so only their pitch of 12 is checked.
    if (paper.printable_mm > 0) {
      EXPECT_GE(columns, 81.0) << paper.name;
    }
  }
}

}  // namespace
