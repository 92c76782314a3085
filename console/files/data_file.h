#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/files/drives.h"
#include "console/files/field_reader.h"

namespace console {

// File number 1: the one sequential data file that may be open at a time.
// Input is read as the fields are asked for; output is collected and
// replaces the file atomically at the close. Using the file while it is closed raises
// 52, and in the other direction 54. An open drops whatever file 1 held
// before, unwritten records included, so that a step that opens, writes
// and closes can always be tried again from its start.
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
  // Writes out a file opened for output. On failure the old file stays
  // whole and the error is raised, while the file stays open with its
  // records, so that trying the close again writes them again.
  void close_all();

 private:
  bool is_open() const;
  void drop_open_file();
  void require_mode(bool for_output) const;

  Drives& drives_;
  std::optional<FieldReader> input_;
  std::optional<std::string> output_path_;
  std::string output_;
};

}  // namespace console
