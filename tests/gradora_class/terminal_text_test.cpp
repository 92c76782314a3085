#include "gradora_class/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace gradora {
namespace {

struct ShownCase {
  std::string bytes;
  std::string shown;
};

TEST(TerminalText, ControlBytesAreShownEscapedAndTextIsKept) {
  const ShownCase cases[] = {
      {"OKAFOR, CHIDI", "OKAFOR, CHIDI"},
      {"\xC3\x89VIL \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\x89VIL \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"a\tb\r\nc\n", "a\tb\r\nc\n"},
      {"\x1B]0;PWNED\x07", "\\x1b]0;PWNED\\x07"},
      {"\x1B[2J", "\\x1b[2J"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7F", "del\\x7f"},
      // A carriage return that does not end a line could hide what is before it.
      {"JO\rHN", "JO\\x0dHN"},
      {"end\r", "end\\x0d"},
      // C1 controls as UTF-8, and the bytes themselves (no UTF-8).
      {"\xC2\x9B"
       "6n",
       "\\xc2\\x9b6n"},
      {"\xC2\x80\xC2\x9F\xC2\xA0", "\\xc2\\x80\\xc2\\x9f\xC2\xA0"},
      {"\x9B"
       "6n",
       "\\x9b6n"},
      {"\xC3", "\\xc3"},
      {"\xE2\x82", "\\xe2\\x82"},
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},
      {"\xFF", "\\xff"},
  };
  for (const ShownCase& c : cases) {
    EXPECT_EQ(shown_on_terminal(c.bytes), c.shown) << c.shown;
  }
}

}  // namespace
}  // namespace gradora
