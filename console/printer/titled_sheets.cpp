#include "console/printer/titled_sheets.h"

#include <charconv>

namespace console {
namespace {

// A length and the separator after it; nothing when there is none.
std::optional<std::size_t> take_length(std::string_view& bytes, char separator) {
  std::size_t length = 0;
  const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), length);
  // Only the form encode writes: no leading zeros.
  const bool canonical = end - bytes.data() == 1 || bytes.front() != '0';
  if (error != std::errc() || end == bytes.data() || end == bytes.data() + bytes.size() ||
      *end != separator || !canonical) {
    return std::nullopt;
  }
  bytes.remove_prefix(static_cast<std::size_t>(end - bytes.data()) + 1);
  return length;
}

}  // namespace

std::string encode_titled_sheets(const std::vector<TitledSheet>& sheets) {
  std::string bytes;
  for (const TitledSheet& sheet : sheets) {
    bytes += std::to_string(sheet.utf8_title.size()) + " " +
             std::to_string(sheet.utf8_sheet.size()) + "\n" + sheet.utf8_title + sheet.utf8_sheet;
  }
  return bytes;
}

std::optional<std::vector<TitledSheet>> decode_titled_sheets(std::string_view bytes) {
  std::vector<TitledSheet> sheets;
  while (!bytes.empty()) {
    const std::optional<std::size_t> title_length = take_length(bytes, ' ');
    const std::optional<std::size_t> sheet_length =
        title_length ? take_length(bytes, '\n') : std::nullopt;
    if (!sheet_length || *title_length > bytes.size() ||
        *sheet_length > bytes.size() - *title_length) {
      return std::nullopt;
    }
    sheets.push_back({std::string(bytes.substr(0, *title_length)),
                      std::string(bytes.substr(*title_length, *sheet_length))});
    bytes.remove_prefix(*title_length + *sheet_length);
  }
  return sheets;
}

}  // namespace console
