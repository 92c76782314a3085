/*
 * Converts the bytes of a text file to UTF-8, choosing the source encoding from the bytes
 * themselves. A UTF-16 mark at the start decides at once; otherwise a UTF-8 mark is dropped, and
 * what remains is kept if it is well-formed UTF-8 and read as Windows-1252 if not. That last step
 * accepts every byte, so no input is refused.
 */
#include "console/files/text_file_encoding.h"

#include <cstdint>

#include "console/files/text_field.h"
#include "console/screen/codepage437.h"

namespace console {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252's codes 0x80 to 0x9F; the rest of its upper half is Latin-1.
// clang-format off
constexpr char32_t kUpperControls[32] = {
    0x20AC, kReplacement, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030,       0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122,       0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178,
};
// clang-format on

char32_t windows1252_character(unsigned char code) {
  // Outside the table a code is its own code point: 0xE9 stays U+00E9, while 0x80 takes entry 0,
  // U+20AC.
  return code >= 0x80 && code < 0xA0 ? kUpperControls[code - 0x80] : char32_t{code};
}

// UTF-16 in the given byte order; a lone or reversed surrogate becomes
// U+FFFD, as does an odd byte at the end.
std::string utf16_to_utf8(std::string_view bytes, bool big_endian) {
  const auto unit = [&](std::size_t at) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char32_t>(big_endian ? (first << 8) | second : (second << 8) | first);
  };
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  for (; at + 1 < bytes.size(); at += 2) {
    const char32_t high = unit(at);
    if (high >= 0xD800 && high < 0xDC00 && at + 3 < bytes.size()) {
      const char32_t low = unit(at + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // Each surrogate carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
        // U+1F600.
        cp437::append_utf8(out, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
        // Steps over the low surrogate; the loop's own step passes the high one.
        at += 2;
        continue;
      }
    }
    // Only this unit is replaced; the one after it is read afresh, so a valid character there
    // survives.
    cp437::append_utf8(out, high >= 0xD800 && high < 0xE000 ? kReplacement : high);
  }
  if (at < bytes.size()) {
    cp437::append_utf8(out, kReplacement);
  }
  return out;
}

}  // namespace

std::string windows1252_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (const char c : text) {
    cp437::append_utf8(out, windows1252_character(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string text_file_as_utf8(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
  } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    const bool big_endian = bytes[0] == '\xFE';
    return utf16_to_utf8(bytes.substr(2), big_endian);
  }
  return is_utf8(bytes) ? std::string(bytes) : windows1252_to_utf8(bytes);
}

// Gives the same result as the overload for views, but keeps the caller's buffer when the text is
// already UTF-8.
std::string text_file_as_utf8(std::string&& bytes) {
  const std::string_view after_mark =
      std::string_view(bytes).substr(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0);
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || !is_utf8(after_mark)) {
    // `bytes` still has its mark here, because the other overload looks for it again.
    return text_file_as_utf8(std::string_view(bytes));
  }
  // Removes three bytes or none; `after_mark` must not be used after this, as the text under it
  // has moved.
  bytes.erase(0, bytes.size() - after_mark.size());
  return std::move(bytes);
}

}  // namespace console
