#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/drives.h"
#include "console/field_reader.h"

namespace console {

// File number 1: the one sequential data file that may be open at a time.
// Input is read whole at the open; output is collected and replaces the
// file atomically at the close.
class DataFile {
 public:
  explicit DataFile(Drives& drives) : drives_(drives) {}

  void open_for_input(std::string_view pc_path);
  void open_for_output(std::string_view pc_path);
  float read_number();
  std::string read_text();
  // The number without blanks, a comma, the text in double quotes, CR LF.
  void write_record(float number, std::string_view text);
  bool at_end_of_file() const;
  // Writes out a file opened for output; on failure the output is dropped,
  // the old file stays whole, and the error is raised.
  void close_all();

 private:
  Drives& drives_;
  std::optional<FieldReader> input_;
  std::optional<std::string> output_path_;
  std::string output_;
};

}  // namespace console
