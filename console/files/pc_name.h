#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// A PC path taken apart: the drive letter (upper case) and the name after
// it, still unchecked. No drive means the current drive C:.
struct PcPath {
  char drive = 'C';
  std::string_view name;
};

// Raises 68 for a drive letter other than B or C; a colon anywhere else
// stays in the name, which makes it invalid.
PcPath split_pc_path(std::string_view pc_path);

// An 8.3 name in its upper-case form: a base of 1 to 8 characters, then a
// point and an extension of up to 3. Letters, digits, the punctuation the
// PC allowed (! # $ % & ' ( ) - @ ^ _ ` { } ~) and the codes 128-255 may
// be used; only ASCII letters have a case.
struct ShortName {
  std::string base;
  std::string extension;

  std::string text() const;  // "BASE.EXT", or "BASE" without an extension
  friend bool operator==(const ShortName&, const ShortName&) = default;
};

// The name, or nothing when it is not a valid 8.3 name.
std::optional<ShortName> parse_short_name(std::string_view cp437_name);

// A short name's text held in place rather than on the heap, so that the
// listing of a folder of 100,000 files costs 13 bytes a name.
class ListedName {
 public:
  explicit ListedName(const ShortName& name);

  std::string_view view() const { return {places_.data(), length_}; }
  std::string text() const { return std::string(view()); }

  friend bool operator==(const ListedName& a, const ListedName& b) { return a.view() == b.view(); }
  friend std::strong_ordering operator<=>(const ListedName& a, const ListedName& b) {
    return a.view() <=> b.view();
  }

 private:
  std::array<char, 12> places_{};  // "BASE.EXT": 8, the point, 3
  std::uint8_t length_ = 0;
};

// An 8.3 pattern in which ? stands for any character (or none at the end of
// a part) and * for the rest of its part, as the PC's directory search had
// it: "*.ECG" finds every name with the extension ECG, "*.*" every name and
// "*" only the names without an extension. An empty pattern is "*.*".
class NamePattern {
 public:
  // Raises 64 when the pattern is not an 8.3 name with wildcards.
  explicit NamePattern(std::string_view cp437_pattern);

  bool matches(const ShortName& name) const;

 private:
  std::string slots_;  // 8 base and 3 extension places, '?' for any
};

}  // namespace console
