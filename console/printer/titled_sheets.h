#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer/item_analysis_chart.h"

namespace console {

// Sheets with their jobs' titles, as the program streams a whole class to
// the print helper: each as "TITLE-LENGTH SHEET-LENGTH\n", then the title
// and the sheet, so that no byte of either needs escaping; then "end\n",
// so that a program cut short mid-class is told from a finished one. A
// sheet with a chart has "TITLE-LENGTH SHEET-LENGTH CHART-LENGTH\n", and
// the chart's numbers after the sheet.
struct TitledSheet {
  std::string utf8_title;
  std::string utf8_sheet;  // with the letters its Unicode text had
  std::optional<ItemAnalysisChart> chart = std::nullopt;
};

inline constexpr std::string_view end_of_titled_sheets = "end\n";

// One sheet's record.
std::string encode_titled_sheet(const TitledSheet& sheet);

// Records taken as their bytes come, holding no more than the record
// being read: feed what arrives, then take the sheets it completes.
class TitledSheetStream {
 public:
  enum class Next { sheet, more_needed, end, broken };

  void feed(std::string_view bytes);
  // The next whole sheet into `sheet`; more_needed when its bytes have not
  // all come yet; end after the end record, once nothing follows it;
  // broken for bytes that are no such records (a stream cut short is one,
  // when told by input_ended).
  Next take(TitledSheet& sheet);
  // No more bytes will come.
  void input_ended() { input_ended_ = true; }

 private:
  std::string buffer_;
  std::size_t start_ = 0;  // of the first record not yet taken
  bool input_ended_ = false;
  bool ended_ = false;
};

// A whole stream at once: the records and their end.
std::string encode_titled_sheets(const std::vector<TitledSheet>& sheets);
// Nothing when `bytes` are not such a stream, cut short included.
std::optional<std::vector<TitledSheet>> decode_titled_sheets(std::string_view bytes);

}  // namespace console
