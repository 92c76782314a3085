#include "console/printer/titled_sheets.h"

#include <charconv>

namespace console {
namespace {

// A length and the separator after it, one of `separators`; nothing when
// there is none.
std::optional<std::pair<std::size_t, char>> take_length(std::string_view& bytes,
                                                        std::string_view separators) {
  std::size_t length = 0;
  const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), length);
  // Only the form encode writes: no leading zeros.
  const bool canonical = end - bytes.data() == 1 || bytes.front() != '0';
  if (error != std::errc() || end == bytes.data() || end == bytes.data() + bytes.size() ||
      separators.find(*end) == std::string_view::npos || !canonical) {
    return std::nullopt;
  }
  const char separator = *end;
  bytes.remove_prefix(static_cast<std::size_t>(end - bytes.data()) + 1);
  return std::pair{length, separator};
}

// The lengths of one record's parts: title, sheet and chart (0: none).
std::optional<std::array<std::size_t, 3>> take_lengths(std::string_view& bytes) {
  const auto title = take_length(bytes, " ");
  const auto sheet = title ? take_length(bytes, " \n") : std::nullopt;
  if (!sheet) {
    return std::nullopt;
  }
  if (sheet->second == '\n') {
    return std::array<std::size_t, 3>{title->first, sheet->first, 0};
  }
  const auto chart = take_length(bytes, "\n");
  if (!chart || chart->first == 0) {
    return std::nullopt;
  }
  return std::array<std::size_t, 3>{title->first, sheet->first, chart->first};
}

}  // namespace

std::string encode_titled_sheets(const std::vector<TitledSheet>& sheets) {
  std::string bytes;
  for (const TitledSheet& sheet : sheets) {
    const std::string chart =
        sheet.chart ? encode_item_analysis_chart(*sheet.chart) : std::string();
    bytes += std::to_string(sheet.utf8_title.size()) + " " +
             std::to_string(sheet.utf8_sheet.size()) +
             (chart.empty() ? "" : " " + std::to_string(chart.size())) + "\n" + sheet.utf8_title +
             sheet.utf8_sheet + chart;
  }
  return bytes;
}

std::optional<std::vector<TitledSheet>> decode_titled_sheets(std::string_view bytes) {
  std::vector<TitledSheet> sheets;
  while (!bytes.empty()) {
    const std::optional<std::array<std::size_t, 3>> lengths = take_lengths(bytes);
    if (!lengths) {
      return std::nullopt;
    }
    const auto [title_length, sheet_length, chart_length] = *lengths;
    if (title_length > bytes.size() || sheet_length > bytes.size() - title_length ||
        chart_length > bytes.size() - title_length - sheet_length) {
      return std::nullopt;
    }
    TitledSheet sheet{std::string(bytes.substr(0, title_length)),
                      std::string(bytes.substr(title_length, sheet_length)),
                      {}};
    if (chart_length > 0) {
      sheet.chart =
          decode_item_analysis_chart(bytes.substr(title_length + sheet_length, chart_length));
      if (!sheet.chart) {
        return std::nullopt;
      }
    }
    sheets.push_back(std::move(sheet));
    bytes.remove_prefix(title_length + sheet_length + chart_length);
  }
  return sheets;
}

}  // namespace console
