// Arbitrary bytes as a saved picture: the loader takes at most what the
// file and the memory hold, puts exactly those bytes at the header's
// offset, leaves the rest alone, and the saved form loads back unchanged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/graphics/screen_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint8_t, console::display_memory_bytes> blank{};
  console::DisplayMemory memory;
  const std::size_t loaded = console::load_screen_image_bytes(
      memory, std::string_view(reinterpret_cast<const char*>(data), size));
  if (loaded > 0 && loaded > size - console::screen_image_header_bytes) {
    std::abort();
  }
  const std::size_t first = loaded > 0 ? data[3] | (data[4] << 8) : 0;
  const std::uint8_t* bytes = memory.bytes().data();
  if (first + loaded > console::display_memory_bytes ||
      std::memcmp(bytes, blank.data(), first) != 0 ||
      std::memcmp(bytes + first, data + console::screen_image_header_bytes, loaded) != 0 ||
      std::memcmp(bytes + first + loaded, blank.data(),
                  console::display_memory_bytes - first - loaded) != 0) {
    std::abort();
  }
  console::DisplayMemory again;
  console::load_screen_image_bytes(again, console::screen_image_file_bytes(memory));
  if (std::memcmp(again.bytes().data(), bytes, console::display_memory_bytes) != 0) {
    std::abort();
  }
  return 0;
}
