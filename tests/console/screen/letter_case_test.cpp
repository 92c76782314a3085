/*
 * Checks the capitals made from UTF-8 text: a table of whole strings, then a sweep over the 256
 * codes of code page 437 and of Latin-1. The table fixes what letters become; the sweep asks only
 * that a second pass changes nothing.
 */
#include "console/screen/letter_case.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen/codepage437.h"

namespace {

using console::upper_case_letters;

// Signs such as ÷ and also ß stay as they are, and so do bytes that are not valid UTF-8: the lone
// \x81 does not stop the letters after it from being changed.
TEST(LetterCase, SmallLettersOfBothCodePagesBecomeCapitals) {
  // clang-format off
  const std::pair<std::string, std::string> cases[] = {
      {"ecg basics 1",        "ECG BASICS 1"},
      {"écg avancé",          "ÉCG AVANCÉ"},
      {"ÉCG AVANCÉ",          "ÉCG AVANCÉ"},
      {"àáâãäåæçèéêëìíîï",    "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ"},
      {"ðñòóôõöøùúûüýþ",      "ÐÑÒÓÔÕÖØÙÚÛÜÝÞ"},
      {"ÿ ƒ µ",               "Ÿ Ƒ Μ"},
      {"αβγδεπστφω ς",        "ΑΒΓΔΕΠΣΤΦΩ Σ"},
      {"÷ ß ₧ ½ ░",           "÷ ß ₧ ½ ░"},
      {"m\x81ller",           "M\x81LLER"},
      {"\xC3",                "\xC3"},
      {"",                    ""},
  };
  // clang-format on
  for (const auto& [text, capitals] : cases) {
    EXPECT_EQ(upper_case_letters(text), capitals) << text;
  }
}

// Each code of code page 437 and of Latin-1 gives the same result in
// either case: the capital is folded to itself.
TEST(LetterCase, FoldingTwiceChangesNothing) {
  for (int code = 0; code < 256; ++code) {
    std::string cp437_letter;
    console::cp437::append_utf8(cp437_letter, console::cp437::to_unicode(code));
    std::string latin1_letter;
    console::cp437::append_utf8(latin1_letter, static_cast<char32_t>(code));
    for (const std::string& letter : {cp437_letter, latin1_letter}) {
      // The small ÿ, U+00FF, becomes Ÿ, U+0178, which is outside Latin-1 and must still stay put
      // on the second pass.
      const std::string once = upper_case_letters(letter);
      EXPECT_EQ(upper_case_letters(once), once) << code;
    }
  }
}

}  // namespace
