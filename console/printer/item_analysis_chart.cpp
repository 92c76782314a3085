/*
 * Writes an item analysis chart as one line of numbers and reads it back. The order is the flag,
 * the ten bands, then page, p and d for each page, and both directions must keep to it. Decoding
 * splits the text, checks the count and the flag, fills a chart and encodes that again to compare
 * with the text.
 */
#include "console/printer/item_analysis_chart.h"

#include <charconv>

namespace console {
namespace {

// The whole numbers of `text`, each after one blank but the first.
std::optional<std::vector<int>> numbers_of(std::string_view text) {
  std::vector<int> numbers;
  while (!text.empty()) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc()) {
      return std::nullopt;
    }
    numbers.push_back(number);
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (!text.empty()) {
      if (text.front() != ' ') {
        return std::nullopt;
      }
      // A single blank at the very end gets through here, because the loop then stops; the
      // comparison in decode turns it away.
      text.remove_prefix(1);
    }
  }
  return numbers;
}

}  // namespace

std::string encode_item_analysis_chart(const ItemAnalysisChart& chart) {
  std::string text = chart.discrimination_meaningful ? "1" : "0";
  for (const int band : chart.bands) {
    text += " " + std::to_string(band);
  }
  for (const ItemAnalysisChart::Page& page : chart.pages) {
    text += " " + std::to_string(page.page) + " " + std::to_string(page.p_hundredths) + " " +
            std::to_string(page.d_hundredths);
  }
  return text;
}

std::optional<ItemAnalysisChart> decode_item_analysis_chart(std::string_view text) {
  const std::optional<std::vector<int>> numbers = numbers_of(text);
  constexpr std::size_t kHead = 11;
  // The size is tested before the subtraction, which is unsigned and would wrap round. Two pages
  // make 17 numbers, and 17 - 11 = 6 divides by 3.
  if (!numbers || numbers->size() < kHead || (numbers->size() - kHead) % 3 != 0 ||
      (*numbers)[0] < 0 || (*numbers)[0] > 1) {
    return std::nullopt;
  }
  ItemAnalysisChart chart;
  chart.discrimination_meaningful = (*numbers)[0] == 1;
  for (std::size_t band = 0; band < chart.bands.size(); ++band) {
    chart.bands[band] = (*numbers)[1 + band];
  }
  for (std::size_t at = kHead; at < numbers->size(); at += 3) {
    chart.pages.push_back({(*numbers)[at], (*numbers)[at + 1], (*numbers)[at + 2]});
  }
  // Only the form encode writes ("007", "-0" and "+1" are not it).
  if (encode_item_analysis_chart(chart) != text) {
    return std::nullopt;
  }
  return chart;
}

}  // namespace console
