#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace console {

// clang-format off
inline constexpr int         screen_width_px      = 320;
inline constexpr int         screen_height_px     = 200;
inline constexpr std::size_t display_memory_bytes = 16384;
inline constexpr std::size_t odd_rows_offset      = 8192;
inline constexpr std::size_t bytes_per_pixel_row  = 80;
// clang-format on

// The 320 x 200 four-colour mode as the adapter held it: 80 bytes a pixel
// row, four pixels a byte with the leftmost in the top two bits, the even
// rows from offset 0 and the odd rows from offset 8192.
class DisplayMemory {
 public:
  static bool on_screen(long long x, long long y) {
    return x >= 0 && x < screen_width_px && y >= 0 && y < screen_height_px;
  }

  // Colour 0 to 3; a point off the screen reads as 0.
  int pixel(long long x, long long y) const;
  // A point off the screen is not drawn; only the low two bits of the colour count.
  void set_pixel(long long x, long long y, int colour);
  void clear();
  // Copies bytes in at `offset`, as far as the memory reaches; returns how many.
  std::size_t load(std::size_t offset, std::span<const std::uint8_t> bytes);

  std::span<const std::uint8_t, display_memory_bytes> bytes() const { return bytes_; }
  // Changes with every write, so a display presents only what changed.
  std::uint64_t generation() const { return generation_; }

 private:
  std::array<std::uint8_t, display_memory_bytes> bytes_{};
  std::uint64_t generation_ = 0;
};

}  // namespace console
