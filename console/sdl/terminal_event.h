#pragma once

#include <cstdint>

#include "console/keyboard/key.h"

namespace console::sdl {

// What a terminal event carries in its SDL user event code.
enum class TerminalEvent : std::int32_t { key = 0, signal = 1 };

// A key of one or two bytes packed into an event's pointer-sized field.
inline std::intptr_t pack_key(const Key& key) {
  std::intptr_t packed = static_cast<std::intptr_t>(key.size() & 3) << 16;
  for (std::size_t i = 0; i < key.size() && i < 2; ++i) {
    packed |= static_cast<std::intptr_t>(static_cast<unsigned char>(key[i])) << (8 * i);
  }
  return packed;
}

inline Key unpack_key(std::intptr_t packed) {
  const auto length = static_cast<std::size_t>((packed >> 16) & 3);
  Key key;
  for (std::size_t i = 0; i < length && i < 2; ++i) {
    key.push_back(static_cast<char>((packed >> (8 * i)) & 0xFF));
  }
  return key;
}

}  // namespace console::sdl
