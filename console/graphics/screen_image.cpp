/*
 * Translates between display memory and its saved file form, a 7-byte header followed by raw
 * bytes. Loading checks the header, cuts the body to the length that is really there and hands it
 * to DisplayMemory::load; saving writes the same fields in the same order, so what it writes
 * passes the checks of the loader.
 */
#include "console/graphics/screen_image.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace console {
namespace {

// The caller must make sure that at + 1 lies inside `bytes`. Going through unsigned char keeps a
// byte such as B8 hex from being sign-extended and spoiling the other bits.
unsigned word_at(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) |
         static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

void append_word(std::string& out, unsigned word) {
  out.push_back(static_cast<char>(word & 0xFF));
  out.push_back(static_cast<char>((word >> 8) & 0xFF));
}

}  // namespace

std::size_t load_screen_image_bytes(DisplayMemory& memory, std::string_view file_bytes) {
  // The size test has to come first: the tests after it read header bytes by index.
  if (file_bytes.size() < screen_image_header_bytes ||
      static_cast<unsigned char>(file_bytes[0]) != screen_image_marker ||
      word_at(file_bytes, 1) != screen_image_segment) {
    return 0;
  }
  const unsigned offset = word_at(file_bytes, 3);
  const unsigned length = word_at(file_bytes, 5);
  const std::string_view body = file_bytes.substr(screen_image_header_bytes);
  // A header that promises 16384 bytes over a body of 100 gives 100, so the span never reaches
  // past the file.
  const std::size_t available = std::min<std::size_t>(length, body.size());
  const auto* first = reinterpret_cast<const std::uint8_t*>(body.data());
  return memory.load(offset, std::span<const std::uint8_t>(first, available));
}

std::string screen_image_file_bytes(const DisplayMemory& memory) {
  std::string out;
  out.reserve(screen_image_max_bytes);
  out.push_back(static_cast<char>(screen_image_marker));
  append_word(out, screen_image_segment);
  append_word(out, 0);
  append_word(out, display_memory_bytes);
  for (const std::uint8_t byte : memory.bytes()) {
    out.push_back(static_cast<char>(byte));
  }
  return out;
}

}  // namespace console
