/*
 * Checks the conversions between numbers and their text: a number printed freely, a number fitted
 * into a pattern, the number at the start of a text, and rounding to a whole number. Each test
 * feeds literal inputs to stateless calls and compares the results exactly, with no tolerance, so
 * a float off by its last bit fails.
 */
#include "console/numbers/number_forms.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <utility>

namespace {

using console::formatted_number;
using console::number_text;
using console::number_value;

TEST(NumberForms, NumberTextIsASignPlaceAndTheShortestDigits) {
  // 16777216 needs all eight digits, because 16777220 is a different float, and it comes out with
  // an exponent, while 100 stays plain. A fraction below 1 has no 0 before its point.
  const std::pair<float, const char*> cases[] = {
      {18.0f, " 18"},
      {0.0f, " 0"},
      {-3.0f, "-3"},
      {0.5f, " .5"},
      {2.5f, " 2.5"},
      {100.0f, " 100"},
      {1e30f, " 1E+30"},
      {16777216.0f, " 1.6777216E+07"},
      {2.0f / 3.0f * 100.0f, " 66.66667"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(number_text(value), text) << value;
  }
  // Unlike number_text, number_form also puts a space after the number.
  EXPECT_EQ(console::number_form(4.0f), " 4 ");
}

TEST(NumberForms, FormattedNumberRightAlignsAndRounds) {
  // A minus sign uses up one # place. 99.96 rounds to 100.0, too wide for two places before the
  // point, so it is given whole behind a %. 6.25 is an exact tie and goes to the even 6.2.
  const std::tuple<const char*, float, const char*> cases[] = {
      {"##.# %", 90.0f, "90.0 %"}, {"##.# %", 5.0f, " 5.0 %"},
      {"##.# %", 0.0f, " 0.0 %"},  {"##.# %", 200.0f / 3.0f, "66.7 %"},
      {"##.#", 6.25f, " 6.2"},     {"##.#", 99.96f, "%100.0"},
      {"##.#", -5.0f, "-5.0"},     {"x#y", 7.0f, "x7y"},
  };
  for (const auto& [pattern, value, text] : cases) {
    EXPECT_EQ(formatted_number(pattern, value), text) << pattern << " " << value;
  }
}

TEST(NumberForms, NumberValueTakesTheNumberTheTextBeginsWith) {
  // Reading stops at the first character that cannot continue the number: 1.5.2 gives 1.5, and an
  // E without digits is ignored. D marks an exponent as E does, and leading zeros in an exponent
  // do not count.
  const std::pair<const char*, float> cases[] = {
      {"", 0.0f},           {"   ", 0.0f},       {"3A", 3.0f},
      {" 12", 12.0f},       {".9", 0.9f},        {".5", 0.5f},
      {"-1", -1.0f},        {"1.5.2", 1.5f},     {"A1", 0.0f},
      {"2E1", 20.0f},       {"1e99", FLT_MAX},   {"1e-99", 0.0f},
      {"+4", 4.0f},         {"7E", 7.0f},        {"1e999999999", FLT_MAX},
      {"1e0000001", 10.0f}, {"2D-000001", 0.2f}, {"-1E+0000000000038", -1e38f},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(number_value(text), value) << '"' << text << '"';
  }
}

// Beyond what a double holds: the tiny ones are 0 whether or not an
// exponent says so, the huge ones the largest single value. A six-digit
// exponent still brings a long run of zeros back into range.
TEST(NumberForms, NumberValueOfLongRunsOfDigits) {
  // With 400 zeros after the point, the 1 stands for 1e-401, so e999 makes it 1e598, beyond any
  // float. In the last case 1e-99996 times 1e100000 is 1e4.
  const std::string zeros(400, '0');
  // clang-format off
  const std::pair<std::string, float> cases[] = {
      {"." + zeros + "1",                           0.0f},
      {"-0." + zeros + "1",                         0.0f},
      {"0." + zeros + "1e50",                       0.0f},
      {"1" + zeros,                                 FLT_MAX},
      {"-1" + zeros + ".5",                         -FLT_MAX},
      {"1" + zeros + "e-50",                        FLT_MAX},
      {"0." + zeros + "1e999",                      FLT_MAX},
      {"1" + zeros + "e-999",                       0.0f},
      {"0." + std::string(99995, '0') + "1e100000", 1e4f},
  };
  // clang-format on
  for (const auto& [text, value] : cases) {
    // The inputs run to 100,000 characters, so a failure shows only the length and the start.
    EXPECT_EQ(number_value(text), value) << text.size() << " characters: " << text.substr(0, 6);
  }
}

// The second argument comes back when the value is too large, as for 1e30.
TEST(NumberForms, WholeNumbersRoundHalfToEven) {
  EXPECT_EQ(console::whole_number(0.5, -1), 0);
  EXPECT_EQ(console::whole_number(1.5, -1), 2);
  EXPECT_EQ(console::whole_number(2.5, -1), 2);
  EXPECT_EQ(console::whole_number(0.9, -1), 1);
  EXPECT_EQ(console::whole_number(-0.5, -1), 0);
  EXPECT_EQ(console::whole_number(1e30, -1), -1);
  EXPECT_EQ(console::whole_number(FLT_MAX, -1), -1);
}

}  // namespace
