/*
 * Walks the text one UTF-8 sequence at a time and either copies the sequence or spells out each of
 * its bytes as an escape.
 */
#include "gradora_class/terminal_text.h"

#include <cstddef>

#include "console/files/text_field.h"

namespace gradora {
namespace {

void append_escaped(std::string& shown, std::string_view bytes) {
  constexpr char kHex[] = "0123456789abcdef";
  for (const char ch : bytes) {
    // Unsigned, as a negative char would index before kHex: 0x9B gives 9, then b.
    const auto byte = static_cast<unsigned char>(ch);
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 0x0F];
  }
}

bool kept_control(std::string_view bytes, std::size_t at) {
  switch (bytes[at]) {
    case '\n':
    case '\t':
      return true;
    case '\r':
      // A carriage return that ends the text is escaped, even if its line feed comes with the next
      // call.
      return at + 1 < bytes.size() && bytes[at + 1] == '\n';
    default:
      return false;
  }
}

// U+0080 to U+009F, which a terminal takes as controls as well.
bool is_c1(std::string_view sequence) {
  return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xC2 &&
         static_cast<unsigned char>(sequence[1]) < 0xA0;
}

}  // namespace

std::string shown_on_terminal(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = console::utf8_sequence_length(bytes, at);
    // Length 0 marks a byte that is no UTF-8. It is taken alone, so that the walk still moves on.
    const std::string_view sequence = bytes.substr(at, length == 0 ? 1 : length);
    const auto lead = static_cast<unsigned char>(sequence[0]);
    const bool control = length == 1 && (lead < 0x20 || lead == 0x7F) && !kept_control(bytes, at);
    if (length == 0 || control || is_c1(sequence)) {
      append_escaped(shown, sequence);
    } else {
      shown += sequence;
    }
    at += sequence.size();
  }
  return shown;
}

}  // namespace gradora
