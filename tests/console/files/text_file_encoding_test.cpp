/*
 * Checks the conversion of a whole text file to UTF-8. A byte-order mark decides for UTF-8 or
 * UTF-16 and is dropped; without one, text that is well-formed UTF-8 stays as it is and anything
 * else is read as Windows-1252. What has no character becomes U+FFFD, so the result is well-formed
 * in each case, which is_utf8 confirms.
 */
#include "console/files/text_file_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "console/files/text_field.h"

namespace {

using console::text_file_as_utf8;

TEST(TextFileEncoding, EachExportsEncodingBecomesUtf8) {
  struct Case {
    const char* what;
    // A std::string, because the UTF-16 cases contain NUL bytes and are built with an explicit
    // length.
    std::string bytes;
    // For the surrogate pair, D83D and DE00 give 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, one
    // character of four UTF-8 bytes.
    std::string utf8;
  };
  // clang-format off
  const Case cases[] = {
      {"ASCII",                          "id,email\r\n",                 "id,email\r\n"},
      {"empty",                          "",                             ""},
      {"UTF-8 stays",                    "M\xC3\xBCller \xE2\x82\xAC",   "Müller €"},
      {"a UTF-8 byte-order mark goes",   "\xEF\xBB\xBFid",               "id"},
      {"Windows-1252 Latin letters",     "M\xFCller, Jos\xE9",           "Müller, José"},
      {"Windows-1252's own upper codes", "\x80\x8A\x93x\x94\x9F",        "€Š“x”Ÿ"},
      {"its undefined codes",            "a\x81\x8D\x8F\x90\x9D" "b",    "a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDb"},
      {"one stray byte makes the whole text Windows-1252",
                                         "\xC3\xBC \xFC",                "Ã¼ ü"},
      {"ESC stays a character to be dealt with", "a\x1B[2Jb",            "a\x1B[2Jb"},
      {"UTF-16 little-endian",           std::string("\xFF\xFEi\0d\0\xE9\0", 8),   "idé"},
      {"UTF-16 big-endian",              std::string("\xFE\xFF\0i\0d\x20\xAC", 8), "id€"},
      {"UTF-16 surrogate pair",          std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "😀"},
      {"UTF-16 lone surrogate, odd end", std::string("\xFF\xFE\x3D\xD8x\0y", 7), "\uFFFDx\uFFFD"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string utf8 = text_file_as_utf8(c.bytes);
    EXPECT_EQ(utf8, c.utf8);
    EXPECT_TRUE(console::is_utf8(utf8));
  }
}

// Every byte a file can hold gives well-formed UTF-8, whatever follows it.
TEST(TextFileEncoding, AnyBytesGiveWellFormedUtf8) {
  // Counts in an int, since a char cannot reach 256 and the loop would not end.
  for (int first = 0; first < 256; ++first) {
    // The tails let a lead byte find one continuation byte, two, none, or a letter: C3 with 80 is
    // valid UTF-8, while C3 alone must fall back to Windows-1252.
    for (const char* tail : {"", "\x80", "\xBF\xBF", "a"}) {
      const std::string bytes = std::string(1, static_cast<char>(first)) + tail;
      EXPECT_TRUE(console::is_utf8(text_file_as_utf8(bytes))) << first;
    }
  }
}

// Right-looking bit patterns are not enough: C0 AF is a slash in too many bytes, ED A0 80 is the
// surrogate U+D800, and F4 90 80 80 is 0x110000, one past the last code point.
TEST(TextFileEncoding, IsUtf8RejectsWhatTheFieldReaderRejects) {
  // clang-format off
  const std::pair<std::string, bool> cases[] = {
      {"plain", true}, {"", true}, {"\xC3\xBC", true}, {"\xF0\x9F\x98\x80", true},
      {"\xC3", false}, {"\xC0\xAF", false}, {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false}, {"\xFC", false}, {"a\x80", false},
  };
  // clang-format on
  for (const auto& [text, utf8] : cases) {
    EXPECT_EQ(console::is_utf8(text), utf8) << text;
  }
}

}  // namespace
