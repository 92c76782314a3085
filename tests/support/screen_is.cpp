/*
 * Reduces a screen and a golden text to lists of rows cleaned in the same way, compares the lists,
 * and on a difference builds a report of every row for GoogleTest. Both lists are filled up with
 * empty rows to at least the screen's height, so a golden text may leave out blank rows at the
 * bottom.
 */
#include "tests/support/screen_is.h"

#include <sstream>
#include <string>
#include <vector>

namespace test {
namespace {

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in{std::string(text)};
  while (std::getline(in, line)) {
    // On an all-blank row npos + 1 wraps to 0, so the whole row is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  // The max keeps surplus golden rows from being cut off unnoticed.
  lines.resize(std::max<std::size_t>(lines.size(), console::TextScreen::rows));
  return lines;
}

}  // namespace

::testing::AssertionResult screen_is(const console::TextScreen& screen, std::string_view golden) {
  const auto actual = lines_of(screen.to_text());
  const auto expected = lines_of(golden);
  if (actual == expected) {
    return ::testing::AssertionSuccess();
  }
  std::ostringstream report;
  report << "screen differs (row: actual | expected)\n";
  for (std::size_t row = 0; row < std::max(actual.size(), expected.size()); ++row) {
    const std::string a = row < actual.size() ? actual[row] : "";
    const std::string e = row < expected.size() ? expected[row] : "";
    report << (a == e ? "  " : "! ") << (row + 1) << ": [" << a << "]";
    if (a != e) {
      report << "\n     expected [" << e << "]";
    }
    report << "\n";
  }
  return ::testing::AssertionFailure() << report.str();
}

}  // namespace test
