#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer/item_analysis_chart.h"

namespace console {

// Sheets with their jobs' titles, as the program hands a whole class to
// the print helper in one go: each as "TITLE-LENGTH SHEET-LENGTH\n", then
// the title and the sheet, so that no byte of either needs escaping. A
// sheet with a chart has "TITLE-LENGTH SHEET-LENGTH CHART-LENGTH\n", and
// the chart's numbers after the sheet.
struct TitledSheet {
  std::string utf8_title;
  std::string utf8_sheet;  // with the letters its Unicode text had
  std::optional<ItemAnalysisChart> chart = std::nullopt;
};

std::string encode_titled_sheets(const std::vector<TitledSheet>& sheets);
// Nothing when `bytes` are not such records, cut short included.
std::optional<std::vector<TitledSheet>> decode_titled_sheets(std::string_view bytes);

}  // namespace console
