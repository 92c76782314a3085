#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// Reads the comma- or line-separated fields of a text file held in memory:
// a field ends at a comma or a line end (CR LF, LF or CR); a text field in
// double quotes is taken without its quotes and may hold commas. Blanks and
// line ends before a field are skipped, so empty lines hold no field, while
// two commas in a row hold an empty one. An unquoted text loses its
// trailing blanks; a number is the number_value of its field. The content
// ends at the DOS end-of-file mark. Reading past the last field raises
// ConsoleError 62.
class FieldReader {
 public:
  explicit FieldReader(std::string content);

  std::string read_text();
  float read_number();
  // True when nothing but blanks, line ends and the DOS end-of-file mark is
  // left.
  bool at_end() const;

 private:
  std::size_t next_field_start() const;
  std::size_t delimiter_position() const;
  std::string quoted_text();
  void skip_delimiter();

  std::string content_;
  std::size_t position_ = 0;
};

}  // namespace console
