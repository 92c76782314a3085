/*
 * Checks the step from the words of a command line to a command, without running anything. Tables
 * of arguments go through the parser, which returns both a command and an error text; an empty
 * error means the command may be used. Accepted lines are compared field by field, refused ones by
 * the exact message. Two further checks cover the output file names derived from a parsed command
 * and the usage text.
 */
#include "gradora_class/command_line_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using gradora::parse_command_line;
using Action = gradora::CommandLine::Action;

// One accepted command line and the fields it must produce. The arguments are views of string
// literals, which live as long as the program, so the table can be static.
struct Case {
  std::vector<std::string_view> arguments;
  Action action;
  // "-" is expected both when no file was given and when "-" was typed, so a caller cannot tell
  // the two apart.
  const char* csv_file;
  const char* drive;  // "" for none
};

// clang-format off
const Case kAccepted[] = {
    {{"--help"},                              Action::help,      "-",         ""},
    {{"-h"},                                  Action::help,      "-",         ""},
    {{"--version"},                           Action::version,   "-",         ""},
    {{"-V"},                                  Action::version,   "-",         ""},
    {{"--csv"},                               Action::csv,       "-",         ""},
    {{"--csv", "-"},                          Action::csv,       "-",         ""},
    {{"--csv", "class.csv"},                  Action::csv,       "class.csv", ""},
    {{"--csv=class.csv"},                     Action::csv,       "class.csv", ""},
    {{"--csv", "--drive", "B:"},              Action::csv,       "-",         "B:"},
    {{"--drive", "b:", "--csv", "out.csv"},   Action::csv,       "out.csv",   "B:"},
    {{"--print-all"},                         Action::print_all, "-",         ""},
    {{"--print-all", "--drive", "C:"},        Action::print_all, "-",         "C:"},
    {{"--print-all", "--drive=c"},            Action::print_all, "-",         "C:"},
    {{"--print-all", "--print-all"},          Action::print_all, "-",         ""},
    // --help and --version answer whatever else stands beside them.
    {{"--csv", "x.csv", "--help"},            Action::help,      "x.csv",     ""},
    {{"--version", "--print-all"},            Action::version,   "-",         ""},
    {{"--help", "--csv", "x.csv"},            Action::help,      "x.csv",     ""},
    {{"--report"},                            Action::report,       "-",      ""},
    {{"--report-csv", "--drive", "B:"},       Action::report_csv,   "-",      "B:"},
    {{"--print-report", "--drive=c:"},        Action::print_report, "-",      "C:"},
    {{"--class"},                             Action::class_view,   "-",      ""},
    {{"--class", "--drive", "B:"},            Action::class_view,   "-",      "B:"},
    {{"--exam", "E", "--class"},              Action::class_view,   "-",      ""},
};
// clang-format on

TEST(CommandLineOptions, AcceptedCommandLinesSayWhatToDo) {
  for (const Case& c : kAccepted) {
    std::string shown;
    for (const auto a : c.arguments) {
      shown += std::string(a) + " ";
    }
    SCOPED_TRACE(shown);
    // The arguments start after the program's name. An option's value may come as the next
    // argument or after "=", and both spellings must give the same command.
    const auto parsed = parse_command_line(c.arguments);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.command.action, c.action);
    EXPECT_EQ(parsed.command.csv_file, c.csv_file);
    // The drive is optional, and an absent one is compared as "". A drive that is given is
    // expected in capitals with its colon, so "b:" becomes "B:" and "c" becomes "C:".
    EXPECT_EQ(parsed.command.drive.value_or(""), c.drive);
  }
}

using Form = gradora::GradebookForm;

// The options that shape the gradebook, which may stand before or after --csv. A repeated --format
// is decided by the last one, so long followed by wide gives wide, while each repeated --exam adds
// a name.
struct GradebookCase {
  std::vector<std::string_view> arguments;
  const char* csv_file;
  Form form;
  std::vector<std::string> exams;  // UTF-8, as the records hold them
  bool bom;
};

// clang-format off
const GradebookCase kGradebooks[] = {
    {{"--csv"},                                         "-",     Form::long_form, {},           false},
    {{"--csv", "--format", "long"},                     "-",     Form::long_form, {},           false},
    {{"--csv", "g.csv", "--format", "wide"},            "g.csv", Form::wide,      {},           false},
    {{"--format=moodle", "--csv", "g.csv"},             "g.csv", Form::moodle,    {},           false},
    {{"--csv", "--format", "canvas", "--bom"},          "-",     Form::canvas,    {},           true},
    {{"--csv", "--exam", "ECG 1", "--exam=ecg 2"},      "-",     Form::long_form, {"ECG 1", "ecg 2"}, false},
    {{"--exam", "-", "--csv"},                           "-",     Form::long_form, {"-"},        false},
    {{"--csv", "--exam", "MÜLLER"},                     "-",     Form::long_form, {"MÜLLER"},    false},
    {{"--bom", "--csv", "b.csv", "--format", "long", "--format", "wide"},
                                                        "b.csv", Form::wide,      {},           true},
};
// clang-format on

TEST(CommandLineOptions, FormExamsAndByteOrderMarkOfTheGradebook) {
  for (const GradebookCase& c : kGradebooks) {
    std::string shown;
    for (const auto a : c.arguments) {
      shown += std::string(a) + " ";
    }
    SCOPED_TRACE(shown);
    const auto parsed = parse_command_line(c.arguments);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.command.action, Action::csv);
    EXPECT_EQ(parsed.command.csv_file, c.csv_file);
    EXPECT_EQ(parsed.command.gradebook.form, c.form);
    // Compares the exam names in the order typed and with their case untouched: "ecg 2" stays in
    // small letters, and matching it to files is left to the run. A lone "-" counts as a name
    // here, not as an option.
    EXPECT_EQ(parsed.command.gradebook.exams, c.exams);
    EXPECT_EQ(parsed.command.gradebook.byte_order_mark, c.bom);
  }
}

// A report keeps its file apart from the gradebook's, so giving one must leave the other at its
// default. The file is optional for --report and --report-csv: with --exam as the next word it is
// not taken as the file name.
TEST(CommandLineOptions, ReportsTakeTheirFileAndExams) {
  // clang-format off
  const struct { std::vector<std::string_view> arguments; Action action; const char* file; }
  cases[] = {
      {{"--report", "r.txt"},                     Action::report,       "r.txt"},
      {{"--report=-"},                            Action::report,       "-"},
      {{"--report-csv", "class.csv", "--exam", "E"}, Action::report_csv, "class.csv"},
      {{"--exam", "E", "--print-report"},         Action::print_report, "-"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto parsed = parse_command_line(c.arguments);
    EXPECT_EQ(parsed.error, "") << c.file;
    EXPECT_EQ(parsed.command.action, c.action) << c.file;
    // For --print-report, which takes no file, this field simply keeps its default of "-".
    EXPECT_EQ(parsed.command.report_file, c.file);
    EXPECT_EQ(parsed.command.csv_file, "-") << "the gradebook's file stays unset";
  }
  // --report here has no file, so --exam right after it must be read as an option. Both names are
  // kept, in order.
  EXPECT_EQ(parse_command_line({"--report", "--exam", "A", "--exam", "B"}).command.gradebook.exams,
            (std::vector<std::string>{"A", "B"}));
}

TEST(CommandLineOptions, OutputFilesFollowTheAction) {
  // clang-format off
  const struct { std::vector<std::string_view> arguments; const char* main; const char* summary; }
  cases[] = {
      {{"--csv", "class.csv"},              "class.csv",       nullptr},
      {{"--csv"},                           "-",               nullptr},
      {{"--report", "r.csv"},               "r.csv",           nullptr},
      {{"--report-csv", "dir/items.csv"},   "dir/items-pages.csv", "dir/items-summary.csv"},
      {{"--report-csv", ".csv"},            ".csv",            nullptr},
      {{"--report-csv", "items.txt"},       "items.txt",       nullptr},
      {{"--report-csv"},                    "-",               nullptr},
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto parsed = parse_command_line(c.arguments);
    ASSERT_EQ(parsed.error, "") << c.main;
    const gradora::OutputFiles files = gradora::output_files(parsed.command);
    EXPECT_EQ(files.main, c.main);
    // An empty summary tells the caller that both parts go to the main output. It is not an error.
    if (c.summary == nullptr) {
      EXPECT_FALSE(files.summary) << c.main;
    } else {
      EXPECT_EQ(files.summary, std::optional<std::string>(c.summary)) << c.main;
    }
  }
}

// An empty argument list is valid and is the one case here that gives the menu action. The drive
// must stay unset rather than default to a letter, so that later code can tell it was not chosen.
TEST(CommandLineOptions, NoArgumentsIsTheMenu) {
  const auto parsed = parse_command_line({});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.command.action, Action::menu);
  EXPECT_FALSE(parsed.command.drive.has_value());
}

// A command line that must be refused, with the whole message. Where two actions clash, the
// message names them in the order typed, so --csv with --print-all has two entries, one for each
// order.
struct Refused {
  std::vector<std::string_view> arguments;
  const char* error;
};

// clang-format off
const Refused kRefused[] = {
    {{"--bogus"},                    "unknown option '--bogus'"},
    {{"-x"},                         "unknown option '-x'"},
    {{"--csv", "--bogus"},           "unknown option '--bogus'"},
    {{"--bogus=1"},                  "unknown option '--bogus'"},
    {{"--help=yes"},                 "--help takes no value"},
    {{"--print-all=1"},              "--print-all takes no value"},
    {{"students"},                   "unexpected argument students"},
    {{"--print-all", "extra"},       "unexpected argument extra"},
    {{"--csv", "a.csv", "b.csv"},    "unexpected argument b.csv"},
    {{"--csv="},                     "--csv needs a file name or -"},
    {{"--csv", "--print-all"},       "--csv and --print-all cannot be used together"},
    {{"--print-all", "--csv"},       "--print-all and --csv cannot be used together"},
    {{"--csv", "--report"},          "--csv and --report cannot be used together"},
    {{"--report-csv", "--print-report"}, "--report-csv and --print-report cannot be used together"},
    {{"--report="},                  "--report needs a file name or -"},
    {{"--print-report=x"},           "--print-report takes no value"},
    {{"--report", "--format", "wide"}, "--format goes with --csv"},
    {{"--csv", "--drive"},           "--drive needs B: or C:"},
    {{"--csv", "--drive", "A:"},     "--drive takes B: or C:, not A:"},
    {{"--csv", "--drive", "BC"},     "--drive takes B: or C:, not BC"},
    {{"--csv", "--drive="},          "--drive takes B: or C:, not "},
    {{"--drive", "B:"},
     "--drive goes with --csv or --print-all; the menu keeps the drive of MODE.PRG"},
    {{"--csv", "--format"},          "--format takes long, wide, moodle, canvas, brightspace, blackboard or oneroster"},
    {{"--csv", "--format", "xlsx"},  "--format takes long, wide, moodle, canvas, brightspace, blackboard or oneroster, not xlsx"},
    {{"--csv", "--format=Wide"},     "--format takes long, wide, moodle, canvas, brightspace, blackboard or oneroster, not Wide"},
    {{"--csv", "--exam"},            "--exam needs the name of an exam"},
    {{"--csv", "--exam="},           "--exam needs the name of an exam"},
    {{"--csv", "--bom=yes"},         "--bom takes no value"},
    {{"--print-all", "--format", "wide"}, "--format goes with --csv"},
    {{"--exam", "E"},                "--exam goes with --csv, --xlsx, --print-all, --pdf, --class or a report"},
    {{"--bom"},                      "--bom goes with --csv or --report-csv"},
    {{"--class", "--csv"},           "--class and --csv cannot be used together"},
    {{"--class=yes"},                "--class takes no value"},
    {{"--class", "--pdf", "x.pdf"},  "--class and --pdf cannot be used together"},
    {{"--bom", "--report"},          "--bom goes with --csv or --report-csv"},
    {{"--csv", "--roster"},          "--roster needs a CSV file"},
    {{"--report", "--roster", "r.csv"}, "--roster goes with --csv"},
    // A value that looks like an option is not taken as the value.
    {{"--csv", "--exam", "--bom"},   "--exam needs the name of an exam"},
    {{"--csv", "--roster", "--bom"}, "--roster needs a CSV file"},
    {{"--csv", "--format", "--bom"}, "--format takes long, wide, moodle, canvas, brightspace, blackboard or oneroster"},
    {{"--print-all", "--drive", "--csv"}, "--drive needs B: or C:"},
    {{"--xlsx", "--exam", "E"},      "--xlsx needs the name of a workbook file, such as class.xlsx"},
    {{"--pdf", "-x"},                "--pdf needs a PDF file or a folder"},
    {{"--pdf", "-"},                 "--pdf needs a PDF file or a folder"},
};
// clang-format on

TEST(CommandLineOptions, RefusedCommandLinesSayWhy) {
  // Only the error is compared, because a refused line leaves no command to rely on. The texts
  // must match exactly, including the difference between a missing value ("--drive needs B: or
  // C:") and an empty one after "=", which is quoted back as nothing at the end of the message.
  for (const Refused& r : kRefused) {
    std::string shown;
    for (const auto a : r.arguments) {
      shown += std::string(a) + " ";
    }
    SCOPED_TRACE(shown);
    EXPECT_EQ(parse_command_line(r.arguments).error, r.error);
  }
}

// Searches for each option together with its value, so renaming a placeholder such as FORM or NAME
// in the usage text breaks this test as well. Layout and order are free. The list is written by
// hand and does not follow the parser, so a new option must be added here too.
TEST(CommandLineOptions, UsageNamesEveryOption) {
  const std::string usage = gradora::usage_text();
  for (const char* option : {"--csv [FILE]", "--print-all", "--drive B:|C:", "--help", "--version",
                             "--format FORM", "--exam NAME", "--bom", "--report [FILE]",
                             "--report-csv [FILE]", "--print-report", "VELTRACOR_PRINTER"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
