#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// A text field of a data file as Unicode (UTF-8). A field that is valid
// UTF-8 and holds a multi-byte sequence was written on a modern machine
// and is taken as it is; any other field is code page 437, as the PC's
// programs wrote it. A field cut at the reader's limit may end inside a
// character; that broken end is dropped.
std::string text_field_as_utf8(std::string_view field);

// True when the text is well-formed UTF-8 throughout (plain ASCII is).
bool is_utf8(std::string_view text);

// The length of the well-formed UTF-8 sequence that starts at `at`; 0 when
// the bytes there are none (a stray byte, or a sequence broken or cut off).
std::size_t utf8_sequence_length(std::string_view text, std::size_t at);

}  // namespace console
