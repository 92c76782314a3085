#include "console/files/text_field.h"

#include <gtest/gtest.h>

#include <string>

#include "console/files/field_reader.h"

namespace {

using console::text_field_as_utf8;

TEST(TextField, Utf8WithAMultiByteSequenceStaysElseTheFieldIsCodePage437) {
  struct Case {
    const char* what;
    std::string field;
    std::string utf8;
  };
  // clang-format off
  const Case cases[] = {
      {"plain ASCII",            "MILLER",                 "MILLER"},
      {"empty",                  "",                       ""},
      {"UTF-8, two bytes",       "M\xC3\xBCLLER",          "MüLLER"},
      {"UTF-8, three bytes",     "\xE2\x82\xAC" "5",       "€5"},
      {"UTF-8, four bytes",      "A\xF0\x9F\x98\x80",      "A😀"},
      {"UTF-8 outside CP437",    "\xC5\x81UKASZ",          "ŁUKASZ"},
      {"code page 437",          "M\x81LLER",              "MüLLER"},
      {"CP437 that looks UTF-8 at first", "\xC3\xBC\x81", "├╝ü"},
      {"a lone lead byte",       "M\xC3",                  "M├"},
      {"an overlong slash",      "\xC0\xAF",               "└»"},
      {"a surrogate",            "\xED\xA0\x80",           "φáÇ"},
      {"above U+10FFFF",         "\xF4\x90\x80\x80",       "⌠ÉÇÇ"},
      {"CP437 box corner",       "\xC9\xCD\xBB",           "╔═╗"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(text_field_as_utf8(c.field), c.utf8);
  }
}

// The reader keeps the first bytes of a long field, which may end inside
// a character: only that broken end goes.
TEST(TextField, AFieldCutAtTheReadersLimitLosesOnlyItsBrokenEnd) {
  const std::size_t limit = console::FieldReader::longest_field;
  const std::string cut = std::string(limit - 1, 'A') + "\xC3";
  EXPECT_EQ(text_field_as_utf8("\xC3\xBC" + cut.substr(2)), "ü" + std::string(limit - 3, 'A'));
  // Shorter than the limit, the same end is code page 437; so is a field at
  // the limit with no whole multi-byte sequence before its end.
  EXPECT_EQ(text_field_as_utf8(std::string("\xC3\xBC") + "A\xC3"), "├╝A├");
  EXPECT_EQ(text_field_as_utf8("\x01" + cut.substr(1)), "☺" + std::string(limit - 2, 'A') + "├");
}

}  // namespace
