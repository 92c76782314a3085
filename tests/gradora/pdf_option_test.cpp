/*
 * Gives argument lists straight to gradora::parse_command_line and compares the action, target,
 * drive and error it returns, without running the program.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "gradora/command_line_options.h"

namespace {

using Action = gradora::CommandLine::Action;

// --pdf prints the class as --print-all does, into PDF.
TEST(PdfOption, TheTargetAndTheDriveAreTaken) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* target;
    const char* drive;  // "" for none
  };
  // clang-format off
  const Case cases[] = {
      {{"--pdf", "class.pdf"},                 "class.pdf", ""},
      {{"--pdf=out/"},                         "out/",      ""},
      {{"--pdf", "out/", "--drive", "B:"},     "out/",      "B:"},
      {{"--print-all", "--pdf", "class.pdf"},  "class.pdf", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    const gradora::ParsedCommandLine parsed = gradora::parse_command_line(c.arguments);
    SCOPED_TRACE(std::string(c.arguments.back()));
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.command.action, Action::print_all);
    // An assertion that stops the test, because the next line dereferences the target.
    ASSERT_TRUE(parsed.command.pdf_target.has_value());
    EXPECT_EQ(*parsed.command.pdf_target, c.target);
    EXPECT_EQ(parsed.command.drive.value_or(""), c.drive);
  }
  // Without --pdf the target stays unset, which tells a plain --print-all from one into PDF.
  EXPECT_FALSE(gradora::parse_command_line({"--print-all"}).command.pdf_target.has_value());
}

TEST(PdfOption, ATargetIsNeeded) {
  // An option is not taken as the target: in "--pdf --drive C:" the word --drive leaves --pdf
  // without one. An empty value after "=" gets the same message.
  for (const std::vector<std::string_view>& arguments :
       {std::vector<std::string_view>{"--pdf"}, {"--pdf", "--drive", "C:"}, {"--pdf="}}) {
    EXPECT_EQ(gradora::parse_command_line(arguments).error, "--pdf needs a PDF file or a folder");
  }
  EXPECT_NE(gradora::usage_text().find("--pdf FILE.pdf"), std::string::npos);
}

}  // namespace
