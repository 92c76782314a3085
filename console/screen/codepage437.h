#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console::cp437 {

// The Unicode character that code page 437 shows for a code; the control
// codes 1-31 and 127 map to their screen glyphs (1 is U+263A), 0 to a blank.
char32_t to_unicode(std::uint8_t code);
// The code page 437 code of a Unicode character, if the code page has it.
std::optional<std::uint8_t> from_unicode(char32_t ch);

std::string to_utf8(std::string_view cp437_text);
// to_utf8 for printed or filed text: line ends (CR, LF) stay control codes.
std::string lines_to_utf8(std::string_view cp437_text);
// Characters outside the code page become '?'.
std::string from_utf8(std::string_view utf8_text);
void append_utf8(std::string& out, char32_t ch);
// The character of the UTF-8 sequence at `at`, which it moves past it; a
// malformed sequence is U+FFFD.
char32_t next_utf8(std::string_view utf8_text, std::size_t& at);

}  // namespace console::cp437
