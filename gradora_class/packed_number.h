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

// A number in as few bytes as it needs, for records whose numbers are
// mostly small: seven bits a byte, low bits first, the top bit set on
// every byte but the last. `out` is a store of bytes (push_back).
template <class Bytes>
void put_varying(Bytes& out, std::uint64_t value) {
  constexpr std::uint64_t kMore = 0x80;
  while (value >= kMore) {
    out.push_back(static_cast<std::uint8_t>(value | kMore));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

// The number put_varying wrote at `at`, which is left past it. Bits
// beyond the 64th, which put_varying never writes, are dropped.
template <class Iterator>
std::uint64_t take_varying(Iterator& at) {
  std::uint64_t value = 0;
  for (unsigned shift = 0;; shift += 7) {
    const auto byte = static_cast<std::uint8_t>(*at++);
    if (shift < 64) {
      value |= std::uint64_t{byte & 0x7Fu} << shift;
    }
    if ((byte & 0x80u) == 0) {
      return value;
    }
  }
}

// A signed number as an unsigned one that is small when the number's size
// is (0, -1, 1, -2, ... as 0, 1, 2, 3, ...), for put_varying.
constexpr std::uint64_t interleaved_sign(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

constexpr std::int64_t signed_of_interleaved(std::uint64_t value) {
  return static_cast<std::int64_t>((value >> 1) ^ (~(value & 1) + 1));
}

}  // namespace gradora
