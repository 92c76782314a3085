#include "console/files/field_reader.h"

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/numbers/number_forms.h"

namespace console {
namespace {

// Everything after the DOS end-of-file mark is not part of the text.
constexpr char end_of_file_mark = 26;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }

std::string without_trailing_blanks(std::string_view text) {
  auto end = text.size();
  while (end > 0 && is_blank(text[end - 1])) {
    --end;
  }
  return std::string(text.substr(0, end));
}

}  // namespace

FieldReader::FieldReader(std::string content) : content_(std::move(content)) {
  const auto mark = content_.find(end_of_file_mark);
  if (mark != std::string::npos) {
    content_.resize(mark);
  }
}

std::size_t FieldReader::next_field_start() const {
  auto position = position_;
  while (position < content_.size() &&
         (is_blank(content_[position]) || is_line_end(content_[position]))) {
    ++position;
  }
  return position;
}

bool FieldReader::at_end() const { return next_field_start() == content_.size(); }

float FieldReader::read_number() { return number_value(read_text()); }

std::string FieldReader::read_text() {
  position_ = next_field_start();
  if (position_ == content_.size()) {
    throw ConsoleError(error::input_past_end, "no field left");
  }
  std::string text;
  if (content_[position_] == '"') {
    text = quoted_text();
  } else {
    const auto end = delimiter_position();
    text = without_trailing_blanks(std::string_view(content_).substr(position_, end - position_));
    position_ = end;
  }
  skip_delimiter();
  return text;
}

std::size_t FieldReader::delimiter_position() const {
  const auto end = content_.find_first_of(",\r\n", position_);
  return end == std::string::npos ? content_.size() : end;
}

// The text up to the closing quote; a quote left open closes at the line
// end, so one bad line never swallows the rest of the file. What stands
// between the closing quote and the delimiter is dropped.
std::string FieldReader::quoted_text() {
  const auto start = position_ + 1;
  auto end = content_.find_first_of("\"\r\n", start);
  if (end == std::string::npos) {
    end = content_.size();
  }
  std::string text = content_.substr(start, end - start);
  position_ = end < content_.size() && content_[end] == '"' ? end + 1 : end;
  position_ = delimiter_position();
  return text;
}

// One comma, or one line end (CR LF counts as one).
void FieldReader::skip_delimiter() {
  if (position_ == content_.size()) {
    return;
  }
  const char delimiter = content_[position_++];
  if (delimiter == '\r' && position_ < content_.size() && content_[position_] == '\n') {
    ++position_;
  }
}

}  // namespace console
