/*
 * Packs and unpacks single two-bit pixels in the interlaced display memory; a write that lands on
 * the screen raises the generation even if the byte keeps its value.
 */
#include "console/graphics/display_memory.h"

#include <algorithm>

namespace console {
namespace {

// Needs a point on the screen. Point (5, 3) lies in the second odd row, so its byte is 8192 + 80 +
// 1 = 8273.
std::size_t byte_offset(long long x, long long y) {
  const auto row = static_cast<std::size_t>(y);
  return (row % 2) * odd_rows_offset + (row / 2) * bytes_per_pixel_row +
         static_cast<std::size_t>(x) / 4;
}

// Columns 0 to 3 of a byte give shifts 6, 4, 2 and 0.
int bit_shift(long long x) { return 6 - 2 * static_cast<int>(x % 4); }

}  // namespace

int DisplayMemory::pixel(long long x, long long y) const {
  if (!on_screen(x, y)) {
    return 0;
  }
  return (bytes_[byte_offset(x, y)] >> bit_shift(x)) & 3;
}

void DisplayMemory::set_pixel(long long x, long long y, int colour) {
  if (!on_screen(x, y)) {
    return;
  }
  std::uint8_t& byte = bytes_[byte_offset(x, y)];
  const int shift = bit_shift(x);
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((colour & 3) << shift));
  ++generation_;
}

void DisplayMemory::clear() {
  bytes_.fill(0);
  ++generation_;
}

std::size_t DisplayMemory::load(std::size_t offset, std::span<const std::uint8_t> bytes) {
  if (offset >= bytes_.size()) {
    return 0;
  }
  const std::size_t count = std::min(bytes.size(), bytes_.size() - offset);
  std::copy_n(bytes.begin(), count, bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
  ++generation_;
  return count;
}

}  // namespace console
