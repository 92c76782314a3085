#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace gradora {

// A number in `n` bytes, low byte first, so that a record the class's
// forms keep by the hundred thousand carries no padding.
template <std::size_t n>
void put_bytes(std::array<std::uint8_t, n>& bytes, std::uint64_t value) {
  for (std::size_t i = 0; i < n; ++i) {
    bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

template <std::size_t n>
std::uint64_t bytes_value(const std::array<std::uint8_t, n>& bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < n; ++i) {
    value |= std::uint64_t{bytes[i]} << (8 * i);
  }
  return value;
}

}  // namespace gradora
