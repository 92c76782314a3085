/*
 * Parses command lines that hold --pdf and checks the action, target and drive that come out, or
 * the exact error text where the option lacks a value or meets a CSV form. Nothing is printed and
 * no file is written.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "gradora_class/command_line_options.h"

namespace {

using Action = gradora::CommandLine::Action;

// --pdf prints the class as --print-all does, or with --report the item
// analysis as --print-report does, into PDF.
TEST(PdfOption, TheTargetAndTheDriveAreTaken) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* target;
    const char* drive;  // "" for none
    Action action;
  };
  // clang-format off
  const Case cases[] = {
      {{"--pdf", "class.pdf"},                 "class.pdf", "",   Action::print_all},
      {{"--pdf=out/"},                         "out/",      "",   Action::print_all},
      {{"--pdf", "out/", "--drive", "B:"},     "out/",      "B:", Action::print_all},
      {{"--print-all", "--pdf", "class.pdf"},  "class.pdf", "",   Action::print_all},
      {{"--exam", "E", "--pdf", "e.pdf"},      "e.pdf",     "",   Action::print_all},
      {{"--report", "--pdf", "r.pdf"},         "r.pdf",     "",   Action::print_report},
      {{"--pdf", "r.pdf", "--print-report"},   "r.pdf",     "",   Action::print_report},
  };
  // clang-format on
  for (const Case& c : cases) {
    const gradora::ParsedCommandLine parsed = gradora::parse_command_line(c.arguments);
    // Labels a failure with the last argument only, which is enough to find the row.
    SCOPED_TRACE(std::string(c.arguments.back()));
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.command.action, c.action);
    // Must hold before the target is dereferenced below.
    ASSERT_TRUE(parsed.command.pdf_target.has_value());
    EXPECT_EQ(*parsed.command.pdf_target, c.target);
    EXPECT_EQ(parsed.command.drive.value_or(""), c.drive);
  }
  // Without the option the target stays unset, which tells plain printing from printing into PDF.
  EXPECT_FALSE(gradora::parse_command_line({"--print-all"}).command.pdf_target.has_value());
}

TEST(PdfOption, ATargetIsNeeded) {
  for (const std::vector<std::string_view>& arguments :
       {std::vector<std::string_view>{"--pdf"}, {"--pdf", "--drive", "C:"}, {"--pdf="}}) {
    // An option after --pdf is not taken as its value, so "--pdf --drive C:" fails like a bare
    // --pdf, and so does an empty value after the equals sign.
    EXPECT_EQ(gradora::parse_command_line(arguments).error, "--pdf needs a PDF file or a folder");
  }
  EXPECT_NE(gradora::usage_text().find("--pdf FILE.pdf"), std::string::npos);
}

TEST(PdfOption, TheCsvFormsHaveNoPdf) {
  // The message names the CSV option first, whichever of the two was given first.
  EXPECT_EQ(gradora::parse_command_line({"--csv", "--pdf", "a.pdf"}).error,
            "--csv and --pdf cannot be used together");
  EXPECT_EQ(gradora::parse_command_line({"--pdf", "a.pdf", "--report-csv"}).error,
            "--report-csv and --pdf cannot be used together");
}

}  // namespace
