#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// Sheets with their jobs' titles, as the program hands a whole class to
// the print helper in one go: each as "TITLE-LENGTH SHEET-LENGTH\n", then
// the title and the sheet, so that no byte of either needs escaping.
struct TitledSheet {
  std::string utf8_title;
  std::string utf8_sheet;  // with the letters its Unicode text had
};

std::string encode_titled_sheets(const std::vector<TitledSheet>& sheets);
// Nothing when `bytes` are not such records, cut short included.
std::optional<std::vector<TitledSheet>> decode_titled_sheets(std::string_view bytes);

}  // namespace console
