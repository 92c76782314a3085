/*
 * Checks with_names_replaced, which takes a score file's bytes and returns them with the second
 * and third fields replaced, or nullopt. The tests compare whole strings, so a change to any byte
 * outside the two names fails.
 */
#include "scores/score_file_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gradora {
namespace {

// A replaced name comes out in quotes even if it had none, and blanks after it go while blanks
// before it stay: SMITH and two blanks become "SMYTHE" right before the comma. With only two
// fields there is no first name to replace, hence nullopt.
TEST(ScoreFileNames, OnlyTheTwoNamesChange) {
  struct Case {
    const char* what;
    std::string before;
    std::optional<std::string> after;
  };
  const std::string long_name(300, 'X');
  const Case cases[] = {
      {"one line, as the quiz writes it",
       "\"ECG BASICS 1\",\"SMITH\",\"JOHN\",\"1002\",18,2,4,11\r\n",
       "\"ECG BASICS 1\",\"SMYTHE\",\"JON\",\"1002\",18,2,4,11\r\n"},
      {"a field a line, LF only, blanks before the fields",
       "\"RHYTHMS\"\n  \"BERG\"\n\"ANNA\"\n\"1005\"\n17\n3\n5\n",
       "\"RHYTHMS\"\n  \"SMYTHE\"\n\"JON\"\n\"1005\"\n17\n3\n5\n"},
      {"unquoted names with trailing blanks", "EXAM,SMITH  ,JOHN,1002,1,0\r\n",
       "EXAM,\"SMYTHE\",\"JON\",1002,1,0\r\n"},
      {"a byte-order mark and an end-of-file mark with bytes after it",
       "\xEF\xBB\xBF\"E\",\"\xC3\x89MILE\",\"B\",\"7\",1,1,3\x1A junk",
       "\xEF\xBB\xBF\"E\",\"SMYTHE\",\"JON\",\"7\",1,1,3\x1A junk"},
      {"a name longer than the reader keeps", "\"E\",\"" + long_name + "\",\"B\",\"7\",1,0",
       "\"E\",\"SMYTHE\",\"JON\",\"7\",1,0"},
      {"an empty first name", "\"E\",\"A\",,\"7\",1,0", "\"E\",\"SMYTHE\",\"JON\",\"7\",1,0"},
      {"too few fields", "\"E\",\"A\"", std::nullopt},
      {"an empty file", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(with_names_replaced(c.before, "SMYTHE", "JON"), c.after) << c.what;
  }
}

TEST(ScoreFileNames, ANameWithAQuoteIsRefused) {
  const std::string file = "\"E\",\"A\",\"B\",\"7\",1,0";
  // A quote inside a quoted field would end it early, so it is refused in either name.
  EXPECT_EQ(with_names_replaced(file, "O\"NEIL", "B"), std::nullopt);
  EXPECT_EQ(with_names_replaced(file, "A", "\""), std::nullopt);
  // An apostrophe and a lone byte above ASCII pass through unchanged.
  EXPECT_EQ(with_names_replaced(file, "O'NEIL", "\x8E"), "\"E\",\"O'NEIL\",\"\x8E\",\"7\",1,0");
}

TEST(ScoreFileNames, ANameGivenAsNoneKeepsItsBytes) {
  const std::string file = "\"E\", WA\xC5\x81\xC4\x98SA ,\"\xC5\x81UKASZ\"\r\n\"7\",1,0";
  EXPECT_EQ(with_names_replaced(file, std::nullopt, "LUKE"),
            "\"E\", WA\xC5\x81\xC4\x98SA ,\"LUKE\"\r\n\"7\",1,0");
  // The new last name gains quotes and loses the trailing blank, which the call above had to keep.
  EXPECT_EQ(with_names_replaced(file, "WALESA", std::nullopt),
            "\"E\", \"WALESA\",\"\xC5\x81UKASZ\"\r\n\"7\",1,0");
  EXPECT_EQ(with_names_replaced(file, std::nullopt, std::nullopt), file);
}

}  // namespace
}  // namespace gradora
