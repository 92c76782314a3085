#include "console/files/field_reader.h"

#include <algorithm>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/files/string_input_file.h"
#include "console/numbers/number_forms.h"

namespace console {
namespace {

// Everything after the DOS end-of-file mark is not part of the text.
constexpr char end_of_file_mark = 26;
constexpr char byte_order_mark[] = "\xEF\xBB\xBF";
// Room for a whole kept field with its quotes and what follows it, and
// large enough that a file is read in few calls.
constexpr std::size_t buffer_size = 64 * 1024;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }
bool is_delimiter(char c) { return c == ',' || is_line_end(c); }

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && is_blank(text.back())) {
    text.pop_back();
  }
  return text;
}

}  // namespace

FieldReader::FieldReader(std::unique_ptr<InputFile> file)
    : file_(std::move(file)), buffer_(new char[buffer_size]) {}

FieldReader::FieldReader(std::string content)
    : FieldReader(std::make_unique<StringInputFile>(std::move(content))) {}

// Reads on until `count` bytes wait in the buffer or the text has ended. A
// failing read leaves the buffer as it was, so the caller may try again.
bool FieldReader::available(std::size_t count) const {
  while (buffered() < count && !file_ended_) {
    if (position_ > 0) {
      char* const start = buffer_.get();
      std::copy(start + position_, start + end_, start);
      end_ -= position_;
      dropped_ += position_;
      position_ = 0;
    }
    char* const fresh = buffer_.get() + end_;
    const std::size_t got = file_->read_some(fresh, buffer_size - end_);
    const char* const mark = std::find(fresh, fresh + got, end_of_file_mark);
    end_ = static_cast<std::size_t>(mark - buffer_.get());
    file_ended_ = got == 0 || mark != fresh + got;
  }
  return buffered() >= count;
}

void FieldReader::skip_byte_order_mark() const {
  if (mark_checked_) {
    return;
  }
  if (available(3) && std::equal(byte_order_mark, byte_order_mark + 3, buffer_.get() + position_)) {
    position_ += 3;
  }
  mark_checked_ = true;
}

void FieldReader::skip_to_next_field() const {
  skip_byte_order_mark();
  while (available(1) && (is_blank(at(0)) || is_line_end(at(0)))) {
    ++position_;
  }
}

bool FieldReader::at_end() const {
  if (taken_) {
    return false;
  }
  skip_to_next_field();
  return !available(1);
}

float FieldReader::read_number() { return number_value(read_text()); }

std::string FieldReader::read_text() {
  if (!taken_) {
    skip_to_next_field();
    if (!available(1)) {
      throw ConsoleError(error::input_past_end, "no field left");
    }
    available(longest_field + 2);
    last_field_.begin = offset_in_file();
    taken_ = at(0) == '"' ? take_quoted_text() : take_text();
  }
  pass_rest_of_field();
  last_field_.end = offset_in_file();
  skip_delimiter();
  std::string text = std::move(*taken_);
  taken_.reset();
  return text;
}

std::string FieldReader::take_text() {
  const std::size_t limit = std::min(buffered(), longest_field);
  std::size_t length = 0;
  while (length < limit && !is_delimiter(at(length))) {
    ++length;
  }
  std::string text(buffer_.get() + position_, length);
  position_ += length;
  return without_trailing_blanks(std::move(text));
}

// The text up to the closing quote; a quote left open closes at the line
// end, so one bad line never swallows the rest of the file.
std::string FieldReader::take_quoted_text() {
  ++position_;
  const std::size_t limit = std::min(buffered(), longest_field);
  std::size_t length = 0;
  while (length < limit && at(length) != '"' && !is_line_end(at(length))) {
    ++length;
  }
  std::string text(buffer_.get() + position_, length);
  position_ += length;
  inside_quotes_ = true;
  return text;
}

// What is left of a long field, and what stands between a closing quote
// and the delimiter, is dropped.
void FieldReader::pass_rest_of_field() {
  if (inside_quotes_) {
    while (available(1) && at(0) != '"' && !is_line_end(at(0))) {
      ++position_;
    }
    if (available(1) && at(0) == '"') {
      ++position_;
    }
    inside_quotes_ = false;
  }
  while (available(1) && !is_delimiter(at(0))) {
    ++position_;
  }
}

// One comma, or one line end (CR LF counts as one).
void FieldReader::skip_delimiter() {
  available(2);
  if (buffered() == 0) {
    return;
  }
  const char delimiter = at(0);
  ++position_;
  if (delimiter == '\r' && buffered() > 0 && at(0) == '\n') {
    ++position_;
  }
}

}  // namespace console
