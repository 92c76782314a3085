/*
 * Keeps the state of file 1 in two optionals: a reader means open for input, a path means open for
 * output, neither means closed. Both opens clear the two first, so they are never set together.
 * Records gather in memory until close_all hands them to Drives.
 */
#include "console/files/data_file.h"

#include <new>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/numbers/number_forms.h"

namespace console {
namespace {

// The plain form of a number in a record: its text without the blank that
// stands for a plus sign.
std::string plain_number(float number) {
  std::string text = number_text(number);
  std::erase(text, ' ');
  return text;
}

}  // namespace

bool DataFile::is_open() const { return input_.has_value() || output_path_.has_value(); }

void DataFile::drop_open_file() {
  input_.reset();
  output_path_.reset();
  output_.clear();
}

void DataFile::require_mode(bool for_output) const {
  if (!is_open()) {
    throw ConsoleError(error::bad_file_number, "file 1 is not open");
  }
  // One of the two optionals is set by now, so the path alone tells the direction.
  if (output_path_.has_value() != for_output) {
    throw ConsoleError(error::bad_file_mode,
                       for_output ? "file 1 is open for input" : "file 1 is open for output");
  }
}

void DataFile::open_for_input(std::string_view pc_path) {
  drop_open_file();
  input_.emplace(drives_.open_file(pc_path));
}

void DataFile::open_for_output(std::string_view pc_path) {
  drop_open_file();
  // Raises a bad name or an empty drive at the open, before any record is written, and leaves file
  // 1 closed.
  drives_.check_replaceable(pc_path);
  output_path_ = std::string(pc_path);
}

float DataFile::read_number() {
  require_mode(false);
  return input_->read_number();
}

std::string DataFile::read_text() {
  require_mode(false);
  return input_->read_text();
}

bool DataFile::at_end_of_file() const {
  require_mode(false);
  return input_->at_end();
}

void DataFile::write_record(float number, std::string_view text) {
  require_mode(true);
  try {
    // The record is built whole before it is appended, so running out of memory leaves no partial
    // record in output_.
    output_ += plain_number(number) + ",\"" + std::string(text) + "\"\r\n";
  } catch (const std::bad_alloc&) {
    throw ConsoleError(error::out_of_memory, "no room for the record");
  }
}

void DataFile::close_all() {
  if (output_path_) {
    // A throw here skips the drop below, which keeps path and records for another close.
    drives_.replace_file(*output_path_, output_);
  }
  drop_open_file();
}

}  // namespace console
