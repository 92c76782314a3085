/*
 * Writes sheets as length-prefixed records and reads them back from a buffer that may end in the
 * middle of one. TitledSheetStream::feed appends bytes; take parses one record from start_ and
 * moves start_ past it only when the whole record is there and its chart decodes, so a take that
 * lacked bytes can be repeated after the next feed. decode_titled_sheets runs the same parser over
 * a complete input.
 */
#include "console/printer/titled_sheets.h"

#include <charconv>

namespace console {
namespace {

enum class Taken { length, more_needed, broken };

// A length and the separator after it, one of `separators`, taken off
// `bytes`; `separator` tells which.
Taken take_length(std::string_view& bytes, std::string_view separators, std::size_t& length,
                  char& separator) {
  if (bytes.empty()) {
    return Taken::more_needed;
  }
  const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), length);
  if (end == bytes.data() + bytes.size() && error == std::errc()) {
    return Taken::more_needed;  // the digits may go on
  }
  // Only the form encode writes: no leading zeros.
  const bool canonical = end - bytes.data() == 1 || bytes.front() != '0';
  // The error test must come first: digits too large for size_t can run to the end of bytes, where
  // *end may not be read. "0 " passes, "007 " does not.
  if (error != std::errc() || end == bytes.data() ||
      separators.find(*end) == std::string_view::npos || !canonical) {
    return Taken::broken;
  }
  separator = *end;
  bytes.remove_prefix(static_cast<std::size_t>(end - bytes.data()) + 1);
  return Taken::length;
}

}  // namespace

std::string encode_titled_sheet(const TitledSheet& sheet) {
  // An empty string stands for no chart and leaves the third length out: a 4-byte title and a
  // 10-byte sheet then begin with "4 10\n".
  const std::string chart = sheet.chart ? encode_item_analysis_chart(*sheet.chart) : std::string();
  return std::to_string(sheet.utf8_title.size()) + " " + std::to_string(sheet.utf8_sheet.size()) +
         (chart.empty() ? "" : " " + std::to_string(chart.size())) + "\n" + sheet.utf8_title +
         sheet.utf8_sheet + chart;
}

void TitledSheetStream::feed(std::string_view bytes) {
  // What was taken goes once it is the larger part, so that the buffer
  // holds about one record however long the stream.
  if (start_ > 0 && start_ >= buffer_.size() - start_) {
    // This moves no more bytes than it drops: with 100 held and start_ at 60, 40 move down.
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(bytes);
}

TitledSheetStream::Next TitledSheetStream::take(TitledSheet& sheet) {
  std::string_view rest = std::string_view(buffer_).substr(start_);
  // Too few bytes is an error only once no more can come.
  const Next short_of_bytes = input_ended_ ? Next::broken : Next::more_needed;
  if (ended_) {
    return rest.empty() ? (input_ended_ ? Next::end : Next::more_needed) : Next::broken;
  }
  if (rest.starts_with(end_of_titled_sheets)) {
    ended_ = true;
    start_ += end_of_titled_sheets.size();
    // Goes one level deep, since ended_ now answers at the top.
    return take(sheet);
  }
  // An empty rest matches too, so input that stops without the end record is broken.
  if (end_of_titled_sheets.starts_with(rest)) {
    return short_of_bytes;  // the end record, or the digits of a length, may follow
  }
  std::size_t title_length = 0;
  std::size_t sheet_length = 0;
  std::size_t chart_length = 0;
  char after_sheet = '\n';
  char separator = ' ';
  for (auto [separators, length] : {std::pair{std::string_view(" "), &title_length},
                                    std::pair{std::string_view(" \n"), &sheet_length},
                                    std::pair{std::string_view("\n"), &chart_length}}) {
    if (length == &chart_length && after_sheet == '\n') {
      break;  // a sheet without a chart
    }
    switch (take_length(rest, separators, *length, separator)) {
      case Taken::length:
        break;
      case Taken::more_needed:
        return short_of_bytes;
      case Taken::broken:
        return Next::broken;
    }
    // The separator after the sheet length decides whether a chart length is read.
    if (length == &sheet_length) {
      after_sheet = separator;
    }
  }
  if (after_sheet == ' ' && chart_length == 0) {
    return Next::broken;  // a chart is never empty
  }
  // Subtracting from what is left avoids a sum of lengths that could wrap round. With 10 bytes
  // left, a title of 4 and a sheet of 7, 7 > 6 asks for more.
  if (title_length > rest.size() || sheet_length > rest.size() - title_length ||
      chart_length > rest.size() - title_length - sheet_length) {
    return short_of_bytes;
  }
  sheet.utf8_title.assign(rest.substr(0, title_length));
  sheet.utf8_sheet.assign(rest.substr(title_length, sheet_length));
  sheet.chart.reset();
  if (chart_length > 0) {
    sheet.chart =
        decode_item_analysis_chart(rest.substr(title_length + sheet_length, chart_length));
    if (!sheet.chart) {
      return Next::broken;
    }
  }
  rest.remove_prefix(title_length + sheet_length + chart_length);
  // rest ends where buffer_ ends, so its length gives the new start: 50 bytes held and 20 left
  // make 30.
  start_ = buffer_.size() - rest.size();
  return Next::sheet;
}

std::string encode_titled_sheets(const std::vector<TitledSheet>& sheets) {
  std::string bytes;
  for (const TitledSheet& sheet : sheets) {
    bytes += encode_titled_sheet(sheet);
  }
  bytes += end_of_titled_sheets;
  return bytes;
}

std::optional<std::vector<TitledSheet>> decode_titled_sheets(std::string_view bytes) {
  TitledSheetStream stream;
  stream.feed(bytes);
  // Told before the first take, so that a shortage of bytes comes back as broken and the loop
  // cannot wait for more.
  stream.input_ended();
  std::vector<TitledSheet> sheets;
  for (;;) {
    TitledSheet sheet;
    switch (stream.take(sheet)) {
      case TitledSheetStream::Next::sheet:
        sheets.push_back(std::move(sheet));
        break;
      case TitledSheetStream::Next::end:
        return sheets;
      case TitledSheetStream::Next::more_needed:
      case TitledSheetStream::Next::broken:
        return std::nullopt;
    }
  }
}

}  // namespace console
