/*
 * Holds the table of error texts against the source tree itself. The numbers' names are read from
 * their header and every product source is searched as plain text, so a new number without a text,
 * an unknown name or a bare number in a throw fails the test without being listed here.
 * VELTRACOR_SOURCE_DIR must name the root of the sources. A second test pins the wording of chosen
 * numbers.
 */
#include "toolkit/error_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty text and no error, which is why the tests below
// check how much they found.
std::string text_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path source_root() {
  const char* root = std::getenv("VELTRACOR_SOURCE_DIR");
  // ASSERT needs a void function, so an unset variable is marked as a failure here and the search
  // goes on from the current folder.
  EXPECT_NE(root, nullptr) << "VELTRACOR_SOURCE_DIR is not set";
  return root ? root : ".";
}

// The platform's error numbers by name, as console/error_numbers.h has them.
std::map<std::string, int> named_numbers() {
  const std::string header = text_of(source_root() / "console/error_numbers.h");
  // A line such as "inline constexpr int name = 61;" gives the pair name and 61; a constant
  // written in another form is not seen.
  const std::regex constant(R"(inline constexpr int (\w+)\s*=\s*(\d+);)");
  std::map<std::string, int> numbers;
  for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it) {
    numbers[(*it)[1]] = std::stoi((*it)[2]);
  }
  return numbers;
}

// Every C++ file of the programs and their libraries.
std::vector<std::filesystem::path> product_sources() {
  std::vector<std::filesystem::path> files;
  for (const char* folder :
       {"console", "toolkit", "scores", "gradora", "gradora_class", "lumivent", "tools"}) {
    // A folder that does not exist makes the iterator throw, so a renamed one fails the test
    // instead of being passed over.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(source_root() / folder)) {
      const auto extension = entry.path().extension();
      if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
        files.push_back(entry.path());
      }
    }
  }
  return files;
}

// An error number used anywhere is one of the named ones, and every named
// one has its row in the table of texts: no report ever says a bare
// "ERROR" for a number the programs raise.
TEST(ErrorTexts, EveryErrorNumberUsedHasItsRow) {
  const std::map<std::string, int> numbers = named_numbers();
  // Without this an unreadable header would give no names and let the loop below pass with nothing
  // checked.
  ASSERT_GT(numbers.size(), 20u);
  for (const auto& [name, number] : numbers) {
    // "ERROR" is the text for a number without a row, as 99 shows in the test below.
    EXPECT_NE(toolkit::error_text(number), "ERROR") << name << " = " << number;
  }
  // The character before must not belong to a word: console::error::name is found, my_error::name
  // is not.
  const std::regex named_use(R"((?:^|[^\w])error::(\w+))");
  // Matches a digit right after the parenthesis, blanks allowed, so ConsoleError(53) is caught and
  // ConsoleError(error::name) is not.
  const std::regex bare_number(R"(ConsoleError\(\s*\d)");
  const std::vector<std::filesystem::path> files = product_sources();
  ASSERT_GT(files.size(), 50u);
  for (const auto& file : files) {
    const std::string text = text_of(file);
    for (std::sregex_iterator it(text.begin(), text.end(), named_use), end; it != end; ++it) {
      EXPECT_TRUE(numbers.contains((*it)[1])) << file << ": error::" << (*it)[1];
    }
    EXPECT_FALSE(std::regex_search(text, bare_number)) << file << " raises a bare error number";
  }
}

// The last two cases, 99 and 0, pin the fallback that the test above relies on to spot a missing
// row.
TEST(ErrorTexts, EveryNumberHasTheMenusMessageOrItsName) {
  // clang-format off
  const struct { int number; const char* text; } cases[] = {
      {25, "PRINTER NOT READY"},      {27, "PRINTER NOT READY"},
      {24, "DEVICE TIMEOUT"},         {70, "FILE BUSY"},
      {71, "DISK DRIVE NOT READY"},   {72, "DISK MEDIA ERROR"},
      {7,  "OUT OF MEMORY"},          {61, "DISK FULL"},
      {53, "FILE NOT FOUND"},         {62, "INPUT PAST END"},
      {64, "BAD FILE NAME"},          {68, "DEVICE UNAVAILABLE"},
      {75, "PATH/FILE ACCESS ERROR"}, {5,  "ILLEGAL FUNCTION CALL"},
      {99, "ERROR"},                  {0,  "ERROR"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(toolkit::error_text(c.number), c.text) << c.number;
  }
}

}  // namespace
