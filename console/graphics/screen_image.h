#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/graphics/display_memory.h"

namespace console {

// A saved image of the display memory, the form of "PHEART.PIC": the byte
// FD hex, then the segment B800 hex, the offset and the length, each a
// little-endian 16-bit word, then the bytes themselves.
// clang-format off
inline constexpr std::size_t    screen_image_header_bytes = 7;
inline constexpr unsigned char  screen_image_marker       = 0xFD;
inline constexpr unsigned       screen_image_segment      = 0xB800;
// clang-format on
// The most a loader ever needs to read of such a file.
inline constexpr std::size_t screen_image_max_bytes =
    screen_image_header_bytes + display_memory_bytes;

// Puts the image's bytes into `memory` at the offset its header names and
// returns how many were loaded. A file of another form (too short for the
// header, another marker or segment) loads nothing; a short file loads what
// it holds; bytes beyond the header's length or the memory's end are ignored.
std::size_t load_screen_image_bytes(DisplayMemory& memory, std::string_view file_bytes);

// The whole display memory in the saved form, offset 0, length 16384.
std::string screen_image_file_bytes(const DisplayMemory& memory);

}  // namespace console
