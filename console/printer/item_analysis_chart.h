#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// The figures of one exam's item analysis that a port that sets type
// (PDF) draws beside the report's text: the scores' histogram and the
// item map. Shares are in hundredths, rounded as the text shows them.
struct ItemAnalysisChart {
  // Students per band of 10 %: 0-9.9, ..., 90-100.
  std::array<int, 10> bands{};
  struct Page {
    int page = 0;
    int p_hundredths = 0;  // the share of the students who did not miss it
    int d_hundredths = 0;  // p in the upper group minus p in the lower
    bool operator==(const Page&) const = default;
  };
  std::vector<Page> pages;  // those that any student missed
  // False for a class too small for D to say anything about a page.
  bool discrimination_meaningful = true;

  bool operator==(const ItemAnalysisChart&) const = default;
};

// The usual bands of an item map, in hundredths: a page whose D is below
// the first is one to review, one whose p is above the second is easy,
// below the third hard.
inline constexpr int review_below_d_hundredths = 20;
inline constexpr int easy_above_p_hundredths = 90;
inline constexpr int hard_below_p_hundredths = 30;

// As whole numbers between single blanks, so that no byte needs escaping;
// nothing when `text` is not that form, which encode gives back exactly.
std::string encode_item_analysis_chart(const ItemAnalysisChart& chart);
std::optional<ItemAnalysisChart> decode_item_analysis_chart(std::string_view text);

}  // namespace console
