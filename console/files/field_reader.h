#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "console/files/file_system.h"

namespace console {

// Reads the comma- or line-separated fields of a text file: a field ends
// at a comma or a line end (CR LF, LF or CR); a text field in double quotes
// is taken without its quotes and may hold commas. Blanks and line ends
// before a field are skipped, so empty lines hold no field, while two
// commas in a row hold an empty one. An unquoted text loses its trailing
// blanks; a number is the number_value of its field. The content ends at
// the DOS end-of-file mark, and a UTF-8 byte-order mark at its very start
// is skipped. Reading past the last field raises ConsoleError 62.
//
// The file is read only as far as the fields asked for need it, and a
// field keeps no more than its first `longest_field` characters (the rest
// is passed over), so a huge file costs little memory. A read that the
// file fails may be tried again: it goes on where the failure stopped it.
class FieldReader {
 public:
  // The longest text the PC's strings held.
  static constexpr std::size_t longest_field = 255;

  explicit FieldReader(std::unique_ptr<InputFile> file);
  explicit FieldReader(std::string content);

  std::string read_text();
  float read_number();
  // True when nothing but blanks, line ends and the DOS end-of-file mark is
  // left.
  bool at_end() const;

  // Where the field read last stands in the file: its first byte (a quote
  // included) and the byte after its last, before the delimiter; so that a
  // field can be written anew with the rest of the file kept as it is.
  struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
  };
  Span last_field() const { return last_field_; }

 private:
  bool available(std::size_t count) const;
  std::size_t buffered() const { return end_ - position_; }
  std::size_t offset_in_file() const { return dropped_ + position_; }
  char at(std::size_t offset) const { return buffer_[position_ + offset]; }
  void skip_byte_order_mark() const;
  void skip_to_next_field() const;
  std::string take_text();
  std::string take_quoted_text();
  void pass_rest_of_field();
  void skip_delimiter();

  std::unique_ptr<InputFile> file_;
  // What has been read of the file and not yet taken; filled on demand,
  // also by the look ahead of at_end.
  std::unique_ptr<char[]> buffer_;
  mutable std::size_t position_ = 0;
  mutable std::size_t end_ = 0;
  // The bytes of the file already dropped from the buffer's front.
  mutable std::size_t dropped_ = 0;
  mutable bool file_ended_ = false;
  mutable bool mark_checked_ = false;
  // A field taken whose end has not yet been passed.
  std::optional<std::string> taken_;
  bool inside_quotes_ = false;
  Span last_field_;
};

}  // namespace console
