/*
 * Gives lists of arguments to answer_command_line, with string streams in place of the two
 * outputs, and checks the answer. No value means that the title is to run; a value is the status
 * to end with, 0 after help or version and 2 after an argument it does not know.
 */
#include "lumivent/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// An empty out_starts or err_starts means that the stream must stay empty. status is not looked at
// where runs_title is true.
struct Case {
  std::vector<std::string_view> arguments;
  bool runs_title;
  int status;
  std::string_view out_starts;
  std::string_view err_starts;
};

TEST(LumiventCommandLine, AnswersWithoutStartingTheTitle) {
  // clang-format off
  const Case cases[] = {
      {{},              true,  0, "",                     ""},
      {{"--help"},      false, 0, "Usage: lumivent",      ""},
      {{"-h"},          false, 0, "Usage: lumivent",      ""},
      {{"--version"},   false, 0, "lumivent (VELTRACOR) ", ""},
      {{"-V"},          false, 0, "lumivent (VELTRACOR) ", ""},
      {{"--fast"},      false, 2, "",                     "lumivent: unknown option --fast\nUsage: lumivent"},
      {{"ECG"},         false, 2, "",                     "lumivent: unknown option ECG\nUsage: lumivent"},
      {{"--help", "x"}, false, 2, "",                     "lumivent: unknown option x\nUsage: lumivent"},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    const auto answer = lumivent::answer_command_line(c.arguments, out, err);
    // Guarded because an empty list has no first argument.
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : std::string(c.arguments[0]));
    EXPECT_EQ(!answer.has_value(), c.runs_title);
    if (answer) {
      EXPECT_EQ(*answer, c.status);
    }
    EXPECT_TRUE(out.str().starts_with(c.out_starts)) << out.str();
    EXPECT_TRUE(err.str().starts_with(c.err_starts)) << err.str();
    // Needed beside starts_with, which is true of any text when the expected start is empty.
    EXPECT_EQ(out.str().empty(), c.out_starts.empty());
    EXPECT_EQ(err.str().empty(), c.err_starts.empty());
  }
}

TEST(LumiventCommandLine, HelpNamesTheSettings) {
  std::ostringstream out;
  std::ostringstream err;
  lumivent::answer_command_line(std::vector<std::string_view>{"--help"}, out, err);
  for (const char* setting : {"VELTRACOR_FULLSCREEN", "VELTRACOR_TITLE", "PHEART.PIC", "ECG"}) {
    // Looks for the name anywhere, so the help can be reworded freely.
    EXPECT_NE(out.str().find(setting), std::string::npos) << setting;
  }
}

}  // namespace
