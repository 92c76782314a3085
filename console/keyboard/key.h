#pragma once

#include <string>

namespace console {

// A key as the PC delivered it: one character, or for an extended key the
// character of code 0 followed by the scan code.
using Key = std::string;

namespace key {
// clang-format off
inline constexpr char backspace = 8;
inline constexpr char tab       = 9;
inline constexpr char enter     = 13;
inline constexpr char escape    = 27;
// clang-format on
}  // namespace key

namespace scan {
// clang-format off
inline constexpr int shift_tab = 15;
inline constexpr int f1        = 59;
inline constexpr int f2        = 60;
inline constexpr int f3        = 61;
inline constexpr int f4        = 62;
inline constexpr int f5        = 63;
inline constexpr int f6        = 64;
inline constexpr int f7        = 65;
inline constexpr int f8        = 66;
inline constexpr int f9        = 67;
inline constexpr int f10       = 68;
inline constexpr int home      = 71;
inline constexpr int up        = 72;
inline constexpr int page_up   = 73;
inline constexpr int left      = 75;
inline constexpr int right     = 77;
inline constexpr int end       = 79;
inline constexpr int down      = 80;
inline constexpr int page_down = 81;
inline constexpr int insert    = 82;
inline constexpr int del       = 83;
// clang-format on
}  // namespace scan

inline Key ordinary_key(char c) { return Key(1, c); }
inline Key extended_key(int scan_code) { return Key{'\0', static_cast<char>(scan_code)}; }
inline bool is_extended(const Key& k) { return k.size() == 2 && k[0] == '\0'; }
inline bool is_key(const Key& k, char c) { return k.size() == 1 && k[0] == c; }

}  // namespace console
