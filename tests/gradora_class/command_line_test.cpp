/*
 * Runs whole commands on a test console and checks exit status, standard output, error lines and
 * printer together. Each run gets its own folders for drives B: and C:, filled with score files
 * before the run, and string streams for its output. What the menu shows or prints for the same
 * files serves as the expected result in several tests, so the two ways through the program cannot
 * drift apart. The rest fix the rules for bad files, exam filters, rosters, second files and the
 * choice of drive.
 */
#include "gradora_class/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_error.h"
#include "console/host/file_printer.h"
#include "gradora_class/command_line_options.h"
#include "gradora_class/command_line_ports.h"
#include "gradora_class/listed_score_files.h"
#include "tests/fakes/screen_text.h"
#include "tests/fakes/temp_folder.h"
#include "tests/fakes/test_console.h"
#include "tests/gradora/demo_files.h"
#include "tests/gradora/score_sheet_scenario.h"
#include "toolkit/error_reporting.h"
#include "toolkit/screen_state.h"

namespace {

using test::demo_file;

using Action = gradora::CommandLine::Action;

// The first three belong to ECG BASICS 1, 1004 to RHYTHM STRIPS 2 and 1005 to ARRHYTHMIAS 3.
// Several expected outputs below rest on this split and on the I.D.s being in listing order.
const char* const kDemoIds[] = {"1001", "1002", "1003", "1004", "1005"};

// The ASSERT inside needs a function returning void, and it leaves only this function. A test that
// calls it goes on after such a failure.
void copy_demo(const test::TempFolder& folder) {
  folder.write("MODE.PRG", demo_file("MODE.PRG"));
  for (const std::string id : kDemoIds) {
    const std::string bytes = demo_file(id + ".ECG");
    ASSERT_FALSE(bytes.empty()) << id;
    folder.write(id + ".ECG", bytes);
  }
}

// Takes sheets until its `sheets_taken` limit; every step after that finds
// the printer not ready.
class PrinterThatStops : public console::PrinterPort {
 public:
  // With a limit of 0 the printer refuses from the very first sheet.
  explicit PrinterThatStops(int sheets_taken) : limit_(sheets_taken) {}
  void check_ready() override {
    if (submits >= limit_) {
      throw console::ConsoleError(25, "switched off");
    }
  }
  console::Delivery submit(std::string_view text) override {
    // Checks again here, so a job past the limit fails even if the caller did not ask first. The
    // text is added only after the check, which keeps a refused sheet out of the printed text.
    check_ready();
    printed += text;
    ++submits;
    return {};
  }
  std::string printed;
  // Serves both as the count the tests read and as the measure against the limit.
  int submits = 0;

 private:
  int limit_;
};

// A command-line run on the same devices as gradora's: no display, no
// keyboard, the demo folders, a fixed date, a printer of the test's.
struct CommandLineRun : test::TestConsole {
  // The base class is built before this class's own devices, so they can only be put in place here
  // in the body, when they exist.
  explicit CommandLineRun(console::PrinterPort* printer_port = nullptr)
      : TestConsole(printer_port) {
    use_display(no_display);
    use_keyboard(no_keyboard);
    use_programs(no_programs);
  }

  // Shorthand for runs that need only an action and a drive; everything else in the command keeps
  // its default.
  int run(Action action, std::optional<std::string> drive = std::nullopt, bool progress = false) {
    gradora::CommandLine command;
    command.action = action;
    command.drive = std::move(drive);
    return run(command, progress);
  }

  // Returns the exit status: 0 for a full run, 1 when something failed. Errors and progress lines
  // share one stream, so tests can also check their order.
  int run(const gradora::CommandLine& command, bool progress = false) {
    gradora::RunReport report{errors, progress};
    return gradora::run_command_line(*console, command, out, report);
  }

  gradora::NoDisplay no_display;
  gradora::NoKeyboard no_keyboard;
  gradora::NoPrograms no_programs;
  std::ostringstream out;
  std::ostringstream errors;
};

// What the menu prints when the teacher answers Y to the sheet of each I.D.
// The demo's MODE.PRG names drive C:.
void print_through_the_menu(test::GradoraScenario& menu, const std::vector<std::string>& ids) {
  copy_demo(menu.drive_c);
  menu.keys("5\r\r\r");
  for (const std::string& id : ids) {
    // Each student takes the I.D., Enter and the answer Y. The keys are queued before run()
    // starts, so the scenario must need exactly these.
    menu.keys(id + "\rY");
  }
  EXPECT_EQ(menu.run(), std::nullopt);
}

std::string printed_through_the_menu(const std::vector<std::string>& ids) {
  test::GradoraScenario menu;
  print_through_the_menu(menu, ids);
  return menu.printer.printed;
}

// Every line must end with the given line end. A remainder after the last one is reported as a
// failure and not returned: "a\r\nb" gives only "a" and an error.
std::vector<std::string> lines_of(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size()) {
    lines.push_back(text.substr(start, at - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

// Splits at every comma and knows nothing of quotes, so it suits only rows without quoted commas.
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) {
    fields.push_back(field);
  }
  // getline gives no field after a final comma: "a,b," would yield two. The empty one is added
  // here, as a student without wrong pages has an empty last column.
  if (!line.empty() && line.back() == ',') {
    fields.emplace_back();
  }
  return fields;
}

// Removes blanks only. For a text of nothing but blanks the first search finds nothing, and npos +
// 1 is 0, so the whole text is erased.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// The wrong pages the sheet shows from row 17, column 26 on, blank-separated.
std::string listed_pages(const console::TextScreen& screen) {
  // 55 characters from column 26 reach column 80, the right edge. The list may run on over the
  // full width of the next two rows, so all three are joined before splitting at commas.
  std::string list = test::text_at(screen, 17, 26, 55);
  for (int row = 18; row <= 19; ++row) {
    list += test::text_at(screen, row, 1, 80);
  }
  std::string pages;
  std::istringstream in(list);
  for (std::string page; std::getline(in, page, ',');) {
    if (!trimmed(page).empty()) {
      pages += (pages.empty() ? "" : " ") + trimmed(page);
    }
  }
  return pages;
}

// The hook the command line stands on: unattended, a step's error is the
// caller's, with its number and detail, and nothing waits for a key.
TEST(CommandLineUnattended, AFailingStepIsRaisedToTheCaller) {
  for (const int number : {53, 25, 62, 72}) {
    CommandLineRun cli;
    toolkit::ScreenState session(*cli.console);
    session.unattended = true;
    int tries = 0;
    try {
      toolkit::step(session, toolkit::Location::printing, [&] {
        // Counts the attempts: unattended, the step must run once and not be repeated as if
        // someone had answered a prompt.
        ++tries;
        throw console::ConsoleError(number, "the detail");
      });
      // Reached only if the step swallowed the error, which would let a run go on as though
      // nothing had happened.
      ADD_FAILURE() << number << " was not raised";
    } catch (const console::ConsoleError& e) {
      EXPECT_EQ(e.number(), number);
      EXPECT_STREQ(e.what(), ("console error " + std::to_string(number) + ": the detail").c_str());
    }
    EXPECT_EQ(tries, 1) << number;
  }
}

TEST(CommandLineCsv, DemoRowsHoldWhatTheMenuShowsOnEachSheet) {
  CommandLineRun cli;
  copy_demo(cli.drive_c);
  EXPECT_EQ(cli.run(Action::csv), 0);
  EXPECT_EQ(cli.errors.str(), "");
  const auto lines = lines_of(cli.out.str(), "\r\n");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "id,exam_name,last_name,first_name,number,right,wrong,score,wrong_pages");
  for (std::size_t i = 0; i < 5; ++i) {
    const std::string id = kDemoIds[i];
    SCOPED_TRACE(id);
    const auto f = fields_of(lines[i + 1]);
    ASSERT_EQ(f.size(), 9u) << lines[i + 1];
    // A fresh menu for each I.D. gives a screen that holds just that student's sheet.
    test::SheetScenario menu;
    copy_demo(menu.drive_c);
    menu.to_sheet(id);
    EXPECT_EQ(menu.run(), std::nullopt);
    const auto& s = menu.screen();
    EXPECT_EQ(f[0], id);
    EXPECT_EQ(trimmed(test::text_at(s, 4, 30, 50)), f[1]);
    EXPECT_EQ(trimmed(test::text_at(s, 7, 5, 76)), "NAME : " + f[2] + ", " + f[3]);
    EXPECT_EQ(trimmed(test::text_at(s, 8, 5, 76)), "NUMBER : " + f[4]);
    EXPECT_EQ(trimmed(test::text_at(s, 12, 32, 18)), "NUMBER RIGHT : " + f[5]);
    EXPECT_EQ(trimmed(test::text_at(s, 13, 32, 18)), "NUMBER WRONG : " + f[6]);
    const std::string shown_score = trimmed(test::text_at(s, 15, 42, 7));
    ASSERT_TRUE(shown_score.ends_with(" %")) << shown_score;
    // stof stops at the first character that is not part of a number, so the " %" does no harm and
    // the two are compared as values. The next check then fixes how the CSV writes it: a point and
    // one digit.
    EXPECT_FLOAT_EQ(std::stof(shown_score), std::stof(f[7]));
    EXPECT_EQ(f[7].substr(f[7].find('.')).size(), 2u) << "one decimal: " << f[7];
    EXPECT_EQ(listed_pages(s), f[8]);
  }
}

// The CSV keeps every character of a name whole, whichever way the file
// spelt it, also those the PC's screen cannot show.
TEST(CommandLineCsv, NamesFromUtf8AndCodePage437FilesStayWhole) {
  CommandLineRun cli;
  // The first file is in UTF-8, where Ü takes two bytes; the second is in code page 437, where it
  // is the single byte 9A. Ł has no place in code page 437, so the first name would be lost if the
  // text went through it.
  cli.drive_c.write("1.ECG", "\"ECG 1\",\"M\xC3\x9CLLER\",\"\xC5\x81UKASZ\",\"1\",1,1\r\n");
  cli.drive_c.write("2.ECG", "\"ECG 1\",\"M\x9ALLER\",\"J\x99RG\",\"2\",1,1\r\n");
  EXPECT_EQ(cli.run(Action::csv, "C:"), 0);
  const auto lines = lines_of(cli.out.str(), "\r\n");
  ASSERT_EQ(lines.size(), 3u) << cli.out.str();
  EXPECT_EQ(lines[1], "1,ECG 1,MÜLLER,ŁUKASZ,1,1,1,50.0,");
  EXPECT_EQ(lines[2], "2,ECG 1,MÜLLER,JÖRG,2,1,1,50.0,");
}

TEST(CommandLineCsv, OrderIsTheListingsWhateverTheSpelling) {
  CommandLineRun cli;
  // I.D.s are ordered as text here: 100 comes before 20 and 20 before 3. The ending counts in any
  // mix of capitals, and NOTES.TXT is passed over without an error.
  cli.drive_c.write("20.ecg", "\"E\",\"B\",\"X\",\"20\",1,1\r\n");
  cli.drive_c.write("100.ECG", "\"E\",\"A\",\"Y\",\"100\",1,0\r\n");
  cli.drive_c.write("3.Ecg", "\"E\",\"C\",\"Z\",\"3\",0,1\r\n");
  cli.drive_c.write("NOTES.TXT", "not a score file");
  EXPECT_EQ(cli.run(Action::csv, "C:"), 0);
  const auto lines = lines_of(cli.out.str(), "\r\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].substr(0, 4), "100,");
  EXPECT_EQ(lines[2].substr(0, 3), "20,");
  EXPECT_EQ(lines[3].substr(0, 2), "3,");
}

// Case and trailing blanks of an exam name do not matter, but leading blanks do, and part of a
// name matches nothing. One name without files fails the whole run, even when another name given
// beside it has some.
TEST(CommandLineCsv, ExamOptionsKeepOnlyTheirExamsFiles) {
  struct Case {
    std::vector<std::string> exams;
    std::vector<std::string> ids;  // none: nothing written
    int status;
    std::string errors;
  };
  const std::string there =
      "; the exams here: \"ARRHYTHMIAS 3\", \"ECG BASICS 1\", \"RHYTHM STRIPS 2\"\n";
  // clang-format off
  const Case cases[] = {
      {{},                                      {"1001", "1002", "1003", "1004", "1005"}, 0, ""},
      {{"ecg basics 1"},                        {"1001", "1002", "1003"}, 0, ""},
      {{"Rhythm Strips 2  ", "ARRHYTHMIAS 3"},  {"1004", "1005"}, 0, ""},
      {{"ECG BASICS"},                          {}, 1,
       "gradora: no score file is of exam \"ECG BASICS\"" + there},
      {{" ECG BASICS 1"},                       {}, 1,
       "gradora: no score file is of exam \" ECG BASICS 1\"" + there},
      {{"ECG BASICS 1", "ECG BASIC 1"},         {}, 1,
       "gradora: no score file is of exam \"ECG BASIC 1\"" + there},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.exams));
    CommandLineRun cli;
    copy_demo(cli.drive_c);
    gradora::CommandLine command;
    command.action = Action::csv;
    command.gradebook.exams = c.exams;
    EXPECT_EQ(cli.run(command), c.status);
    EXPECT_EQ(cli.errors.str(), c.errors);
    if (c.ids.empty()) {
      // Not even the header is written, so a mistyped name cannot leave a file that looks like an
      // empty class.
      EXPECT_EQ(cli.out.str(), "");
      continue;
    }
    const auto lines = lines_of(cli.out.str(), "\r\n");
    std::vector<std::string> found;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      found.push_back(fields_of(lines[i])[0]);
    }
    EXPECT_EQ(found, c.ids);
  }
}

// One student with two files for one exam: the first in the listing
// counts in the per-student gradebooks and in the item analysis alike,
// and the second is named; the long form lists both files.
TEST(CommandLineCsv, ASecondFileOfAStudentForAnExamCountsNowhere) {
  // S1's two files name the same exam, as case and the trailing blank are ignored. The first gives
  // 18 of 20, or 90 percent, the second 100, so the expected 90.0 shows which one counted.
  const auto class_of_two = [](CommandLineRun& cli) {
    cli.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
    cli.drive_c.write("1A.ECG", "\"ECG 1\",\"SMITH\",\"JOHN\",\"S1\",18,2,4,9\r\n");
    cli.drive_c.write("1B.ECG", "\"ecg 1 \",\"SMITH\",\"JOHN\",\"S1\",20,0\r\n");
    cli.drive_c.write("2A.ECG", "\"ECG 1\",\"LEE\",\"ANN\",\"S2\",10,10,4\r\n");
    cli.drive_c.write("2B.ECG", "\"ECG 2\",\"LEE\",\"ANN\",\"S2\",10,10,4\r\n");
  };
  const std::string named =
      "gradora: C:1B.ECG: student S1 has a second file for exam ecg 1; C:1A.ECG counts\n";
  CommandLineRun wide;
  class_of_two(wide);
  gradora::CommandLine command;
  command.action = Action::csv;
  command.gradebook.form = gradora::GradebookForm::wide;
  // The second file is named among the errors, yet the status stays 0: leaving it out is a notice,
  // not a failure.
  EXPECT_EQ(wide.run(command), 0);
  EXPECT_EQ(wide.out.str(),
            "id,last_name,first_name,ECG 1,ECG 2\r\nS1,SMITH,JOHN,90.0,\r\n"
            "S2,LEE,ANN,50.0,50.0\r\n");
  EXPECT_EQ(wide.errors.str(), named);

  CommandLineRun report;
  class_of_two(report);
  command.action = Action::report_csv;
  EXPECT_EQ(report.run(command), 0);
  EXPECT_EQ(report.errors.str(), named);
  const auto lines = lines_of(report.out.str(), "\r\n");
  // Two students count for ECG 1. Both missed page 4, so the share correct is 0.00; only S1 missed
  // page 9, which gives 0.50. Counting the flawless second file as well would raise both figures.
  EXPECT_EQ(lines[1], "ECG 1,4,2,0.00,");
  EXPECT_EQ(lines[2], "ECG 1,9,1,0.50,");
  EXPECT_EQ(fields_of(lines[6]).at(1), "2") << lines[6];  // N of ECG 1

  CommandLineRun long_form;
  class_of_two(long_form);
  command.action = Action::csv;
  command.gradebook.form = gradora::GradebookForm::long_form;
  EXPECT_EQ(long_form.run(command), 0);
  EXPECT_EQ(lines_of(long_form.out.str(), "\r\n").size(), 5u);  // the header and 4 files
  EXPECT_EQ(long_form.errors.str(), "");
}

// A mistyped --exam fails the reports and --print-all alike, and says
// which exams there are.
TEST(CommandLineReports, AnExamInNoFileFailsEveryAction) {
  for (const Action action :
       {Action::report, Action::report_csv, Action::print_report, Action::print_all}) {
    SCOPED_TRACE(static_cast<int>(action));
    CommandLineRun cli;
    copy_demo(cli.drive_c);
    gradora::CommandLine command;
    command.action = action;
    command.gradebook.exams = {"ECG BASICS 2"};
    EXPECT_EQ(cli.run(command), 1);
    EXPECT_EQ(cli.out.str(), "");
    // The exam names are checked before anything is sent, so no sheet of another exam is wasted on
    // paper.
    EXPECT_EQ(cli.printer.submits, 0);
    EXPECT_EQ(cli.printer.printed, "");
    EXPECT_EQ(cli.errors.str(),
              "gradora: no score file is of exam \"ECG BASICS 2\"; the exams here: "
              "\"ARRHYTHMIAS 3\", \"ECG BASICS 1\", \"RHYTHM STRIPS 2\"\n");
  }
}

// An exam name typed with accents finds the files that hold it, whether
// written in code page 437 or in UTF-8.
TEST(CommandLineCsv, AnAccentedExamNameFindsItsFilesInEitherCoding) {
  CommandLineRun cli;
  cli.drive_c.write("1.ECG", "\"\x90KG 1\",\"A\",\"X\",\"1\",1,1\r\n");
  cli.drive_c.write("2.ECG", "\"\xC3\x89KG 1 \",\"B\",\"Y\",\"2\",1,1\r\n");
  cli.drive_c.write("3.ECG", "\"EKG 1\",\"C\",\"Z\",\"3\",1,1\r\n");
  // The small letter, in code page 437 and in UTF-8: the same exam.
  cli.drive_c.write("4.ECG", "\"\x82kg 1\",\"D\",\"W\",\"4\",1,1\r\n");
  cli.drive_c.write("5.ECG", "\"\xC3\xA9KG 1\",\"E\",\"V\",\"5\",1,1\r\n");
  // Goes through the real parser, so that the name arrives as a typed one would. Four files match
  // despite differences in coding, case and trailing blank; EKG without the accent is another
  // exam.
  const gradora::ParsedCommandLine parsed =
      gradora::parse_command_line({"--csv", "--exam", "\xC3\x89kg 1"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(cli.run(parsed.command), 0);
  const auto lines = lines_of(cli.out.str(), "\r\n");
  std::vector<std::string> found;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    found.push_back(fields_of(lines[i])[0]);
  }
  EXPECT_EQ(found, (std::vector<std::string>{"1", "2", "4", "5"}));
}

// The counts come out as the file spells them, not as the value that
// single precision makes of them.
TEST(CommandLineCsv, CountsAreTheFilesText) {
  CommandLineRun cli;
  // 1e308 is far beyond single precision, and 99999999999 would be rounded in it, so neither could
  // be written back from the value. Quotes and blanks around a count are dropped, but 2.50 keeps
  // its zero: 18 of 20.5 is 87.8 percent.
  cli.drive_c.write("1.ECG", "\"E\",\"A\",\"B\",\"1\",99999999999,1e308\r\n");
  cli.drive_c.write("2.ECG", "\"E\",\"A\",\"B\",\"2\",\"18\",  2.50\r\n");
  // A negative count is kept as written. Its score is a tiny negative number that must appear as
  // 0.0, without a minus sign.
  cli.drive_c.write("3.ECG", "\"E\",\"A\",\"B\",\"3\",-5,1000000\r\n");
  EXPECT_EQ(cli.run(Action::csv, "C:"), 0);
  const auto lines = lines_of(cli.out.str(), "\r\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "1,E,A,B,1,99999999999,1e308,0.0,");
  EXPECT_EQ(lines[2], "2,E,A,B,2,18,2.50,87.8,");
  EXPECT_EQ(lines[3], "3,E,A,B,3,-5,1000000,0.0,");
}

// A score file that cannot be read, either through its bytes or through a failure raised on
// opening it, and the start of the line that must name it.
struct BadFile {
  const char* what;
  const char* bytes;
  int injected;  // a read failure instead of the bytes, or 0
  const char* named;
};

// The bad file sorts first, so that an injected failure meets the first
// read of the run (--drive C: reads no MODE.PRG).
// clang-format off
const BadFile kBadFiles[] = {
    {"short",               "\"ECG BASICS 1\",\"LEE\"\r\n", 0,  "C:0999.ECG: 62 INPUT PAST END"},
    {"empty",               "",                             0,  "C:0999.ECG: 62 INPUT PAST END"},
    {"refused to the user", "\"E\",\"X\",\"Y\",\"0999\",1,0\r\n", 70, "C:0999.ECG: 70 FILE BUSY"},
    {"on a damaged sector", "\"E\",\"X\",\"Y\",\"0999\",1,0\r\n", 72, "C:0999.ECG: 72 DISK MEDIA ERROR"},
};
// clang-format on

TEST(CommandLineBadFiles, NamedWithNumberAndTextWhileTheOthersGoOn) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.what);
    for (const Action action : {Action::csv, Action::print_all}) {
      CommandLineRun cli;
      copy_demo(cli.drive_c);
      cli.drive_c.write("0999.ECG", bad.bytes);
      cli.drive_c.write("1007.ECG", "\"E\",\"LAST\",\"ONE\",\"1007\",3,1,2\r\n");
      if (bad.injected != 0) {
        // Set after all files are written, so the failure meets the run and not the setup.
        cli.files.fail(test::FakeFileSystem::Call::open, bad.injected);
      }
      // Status 1 reports the bad file although the six others are delivered: seven CSV lines with
      // the header, or six sheets.
      EXPECT_EQ(cli.run(action, "C:"), 1);
      const std::string errors = cli.errors.str();
      // rfind from position 0 is a test for "starts with". What follows the named text is left
      // open, but the count of line ends below keeps it to one line.
      EXPECT_EQ(errors.rfind("gradora: " + std::string(bad.named), 0), 0u) << errors;
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
      if (action == Action::csv) {
        const auto lines = lines_of(cli.out.str(), "\r\n");
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[1].substr(0, 5), "1001,");
        EXPECT_EQ(lines[6].substr(0, 5), "1007,");
      } else {
        EXPECT_EQ(cli.printer.submits, 6);
        EXPECT_NE(cli.printer.printed.find("NAME : LAST, ONE"), std::string::npos);
        EXPECT_EQ(cli.printer.printed.find("0999"), std::string::npos);
      }
    }
  }
}

// The listing leaves out what it cannot read as a file; typed at the menu
// such a name is an error, so the command line names it too.
TEST(CommandLineBadFiles, ALinkOutOfTheDriveAndAFolderAreNamedWithTheirError) {
  for (const Action action : {Action::csv, Action::print_all}) {
    CommandLineRun cli;
    copy_demo(cli.drive_c);
    test::TempFolder outside;
    // The link's target is itself a well-formed score file. Only its place outside the drive's
    // folder makes it an error, so following the link would show up as SECRET in the output.
    outside.write("SECRET.ECG", "\"E\",\"SECRET\",\"S\",\"9\",1,0\r\n");
    std::filesystem::create_symlink(outside.path() / "SECRET.ECG", cli.drive_c.path() / "1006.ECG");
    std::filesystem::create_directory(cli.drive_c.path() / "1007.ECG");
    EXPECT_EQ(cli.run(action), 1);
    const std::string errors = cli.errors.str();
    EXPECT_NE(errors.find("gradora: C:1006.ECG: 75 PATH/FILE ACCESS ERROR"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("gradora: C:1007.ECG: 75 PATH/FILE ACCESS ERROR"), std::string::npos)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
    EXPECT_EQ(cli.out.str().find("SECRET"), std::string::npos);
    EXPECT_EQ(cli.printer.printed.find("SECRET"), std::string::npos);
    if (action == Action::csv) {
      // The header and the five demo students: the link and the folder add an error line each but
      // no row.
      EXPECT_EQ(lines_of(cli.out.str(), "\r\n").size(), 6u);
    } else {
      EXPECT_EQ(cli.printer.submits, 5);
    }
  }
}

TEST(CommandLinePrintAll, DemoSheetsAreByteForByteWhatFiveYAnswersPrint) {
  const std::vector<std::string> ids(std::begin(kDemoIds), std::end(kDemoIds));
  const std::string through_menu = printed_through_the_menu(ids);
  std::size_t sheets = 0;
  for (const std::string id : kDemoIds) {
    // Adds 1 for each student whose sheet is found. Without this check, two empty printouts would
    // compare as equal further down.
    sheets += through_menu.find("NUMBER : " + id + "\n") != std::string::npos;
  }
  ASSERT_EQ(sheets, 5u);
  CommandLineRun cli;
  copy_demo(cli.drive_c);
  EXPECT_EQ(cli.run(Action::print_all), 0);
  EXPECT_EQ(cli.errors.str(), "");
  EXPECT_EQ(cli.printer.submits, 5);
  EXPECT_EQ(cli.printer.printed, through_menu);
}

TEST(CommandLinePrintAll, OnAFilePrinterTheFileIsTheMenusFile) {
  test::TempFolder paper;
  // Both runs print to this one path, so the comparison covers the bytes on disk and not just the
  // text handed to the printer.
  const std::string sheets = (paper.path() / "sheets.txt").string();
  {
    console::FilePrinter file_printer(sheets);
    test::GradoraScenario menu(&file_printer);
    print_through_the_menu(menu,
                           std::vector<std::string>(std::begin(kDemoIds), std::end(kDemoIds)));
  }
  const std::string through_menu = paper.read("sheets.txt");
  // Removed so that the second run starts without a file. Otherwise text left by the menu could
  // satisfy the comparison, or mix with the new sheets.
  std::filesystem::remove(sheets);
  console::FilePrinter file_printer(sheets);
  CommandLineRun cli(&file_printer);
  copy_demo(cli.drive_c);
  EXPECT_EQ(cli.run(Action::print_all), 0);
  EXPECT_FALSE(through_menu.empty());
  EXPECT_EQ(paper.read("sheets.txt"), through_menu);
}

TEST(CommandLinePrintAll, APrinterNotReadyStopsAfterTheSheetsThatPrinted) {
  const std::vector<std::string> ids(std::begin(kDemoIds), std::end(kDemoIds));
  // The limit is also the position of the first I.D. that fails: with 2 sheets taken, 1001 and
  // 1002 print and the message names 1003. It must stay below five, or ids[taken] would read past
  // the end.
  for (const int taken : {0, 2, 4}) {
    SCOPED_TRACE(taken);
    PrinterThatStops printer(taken);
    CommandLineRun cli(&printer);
    copy_demo(cli.drive_c);
    EXPECT_EQ(cli.run(Action::print_all), 1);
    const std::vector<std::string> printed_ids(ids.begin(), ids.begin() + taken);
    // The sheets that came out are compared with a menu run for just those students, so a sheet
    // cut off halfway would be noticed.
    EXPECT_EQ(printer.printed, printed_through_the_menu(printed_ids));
    EXPECT_EQ(cli.errors.str(),
              "gradora: 25 PRINTER NOT READY (switched off): printing stopped at " + ids[taken] +
                  ".ECG; " + std::to_string(taken) + (taken == 1 ? " sheet" : " sheets") +
                  " printed\n");
  }
}

TEST(CommandLinePrintAll, ProgressLinesOnlyWhenAsked) {
  CommandLineRun cli;
  copy_demo(cli.drive_c);
  // The sixth of seven files lacks fields. Its place in the count is used up by the error line, so
  // the next progress line reads 7/7 and not 6/7.
  cli.drive_c.write("1006.ECG", "\"E\",\"LEE\"\r\n");
  // The name is stored in code page 437 and must be shown in UTF-8, so this also covers the
  // conversion for progress lines.
  cli.drive_c.write("1007.ECG", "\"E\",\"M\x9aLLER\",\"JOS\x90\",\"1007\",3,1,2\r\n");
  EXPECT_EQ(cli.run(Action::print_all, std::nullopt, true), 1);
  const auto lines = lines_of(cli.errors.str(), "\n");
  const std::vector<std::string> progress = {"1/7 1001 GARCIA, MARIA", "2/7 1002 SMITH, JOHN",
                                             "3/7 1003 NGUYEN, LINH",  "4/7 1004 OKAFOR, CHIDI",
                                             "5/7 1005 BERG, ANNA",    "7/7 1007 MÜLLER, JOSÉ"};
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
            std::vector<std::string>(progress.begin(), progress.begin() + 5));
  EXPECT_EQ(lines[5].rfind("gradora: C:1006.ECG: 62 INPUT PAST END", 0), 0u) << lines[5];
  EXPECT_EQ(lines[6], progress[5]);
  CommandLineRun quiet;
  copy_demo(quiet.drive_c);
  // The same kind of run without the flag must leave the error stream empty, which lets a caller
  // take any text there as a problem.
  EXPECT_EQ(quiet.run(Action::print_all, std::nullopt, false), 0);
  EXPECT_EQ(quiet.errors.str(), "");
}

TEST(CommandLineCsv, AScoreFileNotInTheRosterIsNamedAndTheRunFails) {
  CommandLineRun cli;
  copy_demo(cli.drive_c);
  gradora::CommandLine command;
  command.action = Action::csv;
  command.gradebook.form = gradora::GradebookForm::canvas;
  // 1003 and 1005 are missing from this roster. Their files are named and the status becomes 1,
  // yet in this form they keep their lines, with the roster's columns left blank.
  command.gradebook.roster =
      gradora::parse_roster("id,email\r\n1001,a@s\r\n1002,b@s\r\n1004,d@s\r\n").roster;
  EXPECT_EQ(cli.run(command), 1);
  EXPECT_EQ(cli.errors.str(),
            "gradora: C:1003.ECG: I.D. 1003 is not in the roster\n"
            "gradora: C:1005.ECG: I.D. 1005 is not in the roster\n");
  const auto lines = lines_of(cli.out.str(), "\r\n");
  // Five students and two lines ahead of them, which is why 1002 stands at index 3.
  ASSERT_EQ(lines.size(), 7u) << "every student still has a line";
  EXPECT_EQ(lines[3], "\"SMITH, JOHN\",,1002,b@s,,,90.0,");
  EXPECT_EQ(lines[4], "\"NGUYEN, LINH\",,1003,,,,0.0,");
}

// A form of a line per student reads every file before it writes: a file
// that cannot be read is named as it comes, the second files and then the
// files the roster lacks once all have been read, each in the listing's
// order.
TEST(CommandLineCsv, AFormOfALinePerStudentNamesWhatItLeftOutAfterTheReadErrors) {
  CommandLineRun cli;
  cli.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  cli.drive_c.write("1A.ECG", "\"ECG 1\",\"SMITH\",\"JOHN\",\"S1\",18,2\r\n");
  cli.drive_c.write("1B.ECG", "\"ECG 1\",\"SMITH\",\"JOHN\",\"S1\",20,0\r\n");
  cli.drive_c.write("2A.ECG", "\"ECG 1\",\"LEE\",\"ANN\",\"S9\",10,10\r\n");
  cli.drive_c.write("3A.ECG", "\"ECG 1\",\"LEE\"\r\n");
  cli.drive_c.write("4A.ECG", "\"ECG 1\",\"LEE\",\"ANN\",\"S9\",10,10\r\n");
  cli.drive_c.write("5A.ECG", "\"ECG 2\",\"ROE\",\"RAY\",\"S8\",10,10\r\n");
  gradora::CommandLine command;
  command.action = Action::csv;
  command.gradebook.form = gradora::GradebookForm::brightspace;
  // Only S1 is in the roster. S9 has two files for one exam and S8 has one file, so every kind of
  // message comes up in a single run.
  command.gradebook.roster = gradora::parse_roster("id\r\nS1\r\n").roster;
  EXPECT_EQ(cli.run(command), 1);
  const auto lines = lines_of(cli.errors.str(), "\n");
  ASSERT_EQ(lines.size(), 5u) << cli.errors.str();
  // 3A comes after 1B in the listing but is named first: read errors appear while reading, whereas
  // second files are known only when all have been read.
  EXPECT_EQ(lines[0].rfind("gradora: C:3A.ECG: 62 INPUT PAST END", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1],
            "gradora: C:1B.ECG: student S1 has a second file for exam ECG 1; C:1A.ECG counts");
  EXPECT_EQ(lines[2],
            "gradora: C:4A.ECG: student S9 has a second file for exam ECG 1; C:2A.ECG counts");
  // S9 is named for 2A only. 4A was already left out as a second file and gets no further line
  // about the roster.
  EXPECT_EQ(lines[3], "gradora: C:2A.ECG: I.D. S9 is not in the roster");
  EXPECT_EQ(lines[4], "gradora: C:5A.ECG: I.D. S8 is not in the roster");
  EXPECT_EQ(cli.out.str(),
            "OrgDefinedId,Username,ECG 1 Points Grade,ECG 2 Points Grade,End-of-Line Indicator\r\n"
            "S1,,90.0,,#\r\nS9,,50.0,,#\r\nS8,,,50.0,#\r\n");
}

// Moodle's import stops at a row it cannot map to a user: a student the
// roster lacks, or whose I.D. finds more than one row as a number, gets no
// line there, is named, and the run fails; the others' I.D.s are the
// roster's SIS I.D.s, and no score is "-".
TEST(CommandLineCsv, MoodleLeavesOutWhomTheRosterLacks) {
  CommandLineRun cli;
  copy_demo(cli.drive_c);
  gradora::CommandLine command;
  command.action = Action::csv;
  command.gradebook.form = gradora::GradebookForm::moodle;
  command.gradebook.roster = gradora::parse_roster(
                                 "Student Number;SIS ID;Email\r\n1001;S-1;a@s\r\n01002;;b@s\r\n"
                                 "1004;S-4;d@s\r\n1005;S-5;e@s\r\n001005;S-55;f@s\r\n"
                                 "01003;S-3;c@s\r\n001003;S-33;g@s\r\n")
                                 .roster;
  // The roster is optional, and without one the run would check something else, so the test stops
  // here if the text did not parse.
  ASSERT_TRUE(command.gradebook.roster);
  EXPECT_EQ(cli.run(command), 1);
  EXPECT_EQ(cli.errors.str(),
            "gradora: C:1003.ECG: I.D. 1003 matches more than one roster row as a number: "
            "01003 (line 7), 001003 (line 8); left out of the gradebook, which needs a roster "
            "row\n");
  // 1005 is itself in the roster: 001005 is no second match.
  EXPECT_EQ(cli.out.str(),
            "ID number,First name,Last name,Email address,ARRHYTHMIAS 3,ECG BASICS 1,"
            "RHYTHM STRIPS 2\r\n"
            "S-1,MARIA,GARCIA,a@s,-,100.0,-\r\n"
            "01002,JOHN,SMITH,b@s,-,90.0,-\r\n"
            "S-4,CHIDI,OKAFOR,d@s,-,-,66.0\r\n"
            "S-5,ANNA,BERG,e@s,85.0,-,-\r\n");
}

// Two students whose I.D.s are one number (042 and 0042 on the quiz) both
// matching the roster's 42: the match is not unique, the second is named
// and the run fails; the first may be the roster's own I.D., and its file
// named otherwise.
TEST(CommandLineCsv, TwoIdsOfOneNumberMatchingOneRosterRowAreNamed) {
  // C.ECG in the first case repeats I.D. 042 for another exam and must not be named, because it is
  // the same student. The last two differ in file names only, showing that the I.D. comes from the
  // record and not from the name of the file.
  struct Case {
    std::vector<std::pair<const char*, const char*>> files;  // name, record
    const char* errors;
  };
  const Case cases[] = {
      {{{"A.ECG", "\"ECG 1\",\"LEE\",\"ANN\",\"042\",9,1\r\n"},
        {"B.ECG", "\"ECG 1\",\"KIM\",\"BO\",\"0042\",8,2\r\n"},
        {"C.ECG", "\"ECG 2\",\"LEE\",\"ANN\",\"042\",7,3\r\n"}},
       "gradora: C:B.ECG: I.D. 0042 matches roster row 42 (line 2), which C:A.ECG's I.D. "
       "042 matches too\n"},
      {{{"42.ECG", "\"ECG 1\",\"LEE\",\"ANN\",\"42\",9,1\r\n"},
        {"X.ECG", "\"ECG 1\",\"KIM\",\"BO\",\"042\",8,2\r\n"}},
       "gradora: C:X.ECG: I.D. 042 matches roster row 42 (line 2), which C:42.ECG's I.D. "
       "42 matches too\n"},
      {{{"K.ECG", "\"ECG 1\",\"LEE\",\"ANN\",\"42\",9,1\r\n"},
        {"L.ECG", "\"ECG 1\",\"KIM\",\"BO\",\"0042\",8,2\r\n"}},
       "gradora: C:L.ECG: I.D. 0042 matches roster row 42 (line 2), which C:K.ECG's I.D. "
       "42 matches too\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errors);
    CommandLineRun cli;
    cli.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
    for (const auto& [name, record] : c.files) {
      cli.drive_c.write(name, record);
    }
    gradora::CommandLine command;
    command.action = Action::csv;
    command.gradebook.form = gradora::GradebookForm::canvas;
    command.gradebook.roster = gradora::parse_roster("id,Username\r\n42,alee\r\n").roster;
    EXPECT_EQ(cli.run(command), 1);
    EXPECT_EQ(cli.errors.str(), c.errors);
  }
}

// The demo's three exams, each its own job holding its report's lines.
TEST(CommandLineReports, PrintReportSendsAJobPerExam) {
  CommandLineRun cli;
  copy_demo(cli.drive_c);
  gradora::CommandLine command;
  command.action = Action::print_report;
  EXPECT_EQ(cli.run(command), 0);
  EXPECT_EQ(cli.printer.submits, 3);
  std::string expected;
  // The expected print is put together from three single-exam reports in the order of the names.
  // This works only if each job holds exactly what the written report holds, with nothing added
  // between jobs.
  for (const char* exam : {"ARRHYTHMIAS 3", "ECG BASICS 1", "RHYTHM STRIPS 2"}) {
    CommandLineRun one;
    copy_demo(one.drive_c);
    command.action = Action::report;
    command.gradebook.exams = {exam};
    EXPECT_EQ(one.run(command), 0);
    expected += one.out.str();
  }
  EXPECT_EQ(cli.printer.printed, expected);
  EXPECT_NE(expected.find("EXAM NAME : RHYTHM STRIPS 2\n"), std::string::npos);
}

TEST(CommandLineReports, APrinterNotReadyStopsAfterTheReportsThatPrinted) {
  // One job is taken, the report of ARRHYTHMIAS 3. The next in order is ECG BASICS 1, so the
  // message names that exam, and its count is in the singular.
  PrinterThatStops printer(1);
  CommandLineRun cli(&printer);
  copy_demo(cli.drive_c);
  gradora::CommandLine command;
  command.action = Action::print_report;
  EXPECT_EQ(cli.run(command), 1);
  EXPECT_EQ(printer.submits, 1);
  EXPECT_EQ(cli.errors.str(),
            "gradora: 25 PRINTER NOT READY (switched off): printing stopped at exam ECG BASICS 1; "
            "1 report printed\n");
}

TEST(CommandLineReports, ReportCsvGivesPagesThenTheSummary) {
  CommandLineRun cli;
  copy_demo(cli.drive_c);
  gradora::CommandLine command;
  command.action = Action::report_csv;
  command.gradebook.exams = {"ecg basics 1"};
  EXPECT_EQ(cli.run(command), 0);
  // Three students, each page missed by one of them, give 2 / 3 or 0.67. The scores 100, 90 and 0
  // have a mean of 63.3 and, dividing by n - 1, a deviation of 55.1. Six of the 20 pages were
  // missed by someone, which leaves 14.
  EXPECT_EQ(cli.out.str(),
            "exam_name,page,missed,p_correct,discrimination\r\n"
            "ECG BASICS 1,2,1,0.67,\r\nECG BASICS 1,4,1,0.67,\r\n"
            "ECG BASICS 1,9,1,0.67,\r\nECG BASICS 1,11,1,0.67,\r\n"
            "ECG BASICS 1,15,1,0.67,\r\nECG BASICS 1,20,1,0.67,\r\n"
            "\r\n"
            "exam_name,students,mean,median,sd,min,max,group_percent,group_size,"
            "discrimination,pages_answered,pages_nobody_missed\r\n"
            "ECG BASICS 1,3,63.3,90.0,55.1,0.0,100.0,27,1,"
            "not meaningful: fewer than 10 students,20,14\r\n");
  std::ostringstream summary;
  CommandLineRun two;
  copy_demo(two.drive_c);
  gradora::RunReport report{two.errors, false};
  // With a stream for the summary the two parts are written apart, and the blank line that divides
  // them in a single output belongs to neither.
  EXPECT_EQ(gradora::run_command_line(*two.console, command, two.out, report, &summary), 0);
  const std::string whole = cli.out.str();
  // The + 2 keeps the line end of the last page row. The + 4 below skips that and the blank line,
  // so the summary starts at its own header.
  EXPECT_EQ(two.out.str(), whole.substr(0, whole.find("\r\n\r\n") + 2));
  EXPECT_EQ(summary.str(), whole.substr(whole.find("\r\n\r\n") + 4));
}

// Each drive holds one student, 1 on C: and 2 on B:, so the I.D. in the output tells which drive
// was read. The option wins over MODE.PRG, and a MODE.PRG that names no usable drive leaves the
// current drive, C:.
TEST(CommandLineDrive, OptionThenModeFileThenCurrentDrive) {
  struct Case {
    const char* mode_file;  // on C:, or nullptr for none
    std::optional<std::string> option;
    const char* id_found;
  };
  const Case cases[] = {
      {"4,\"B:\"\r\n", std::nullopt, "2"},
      {"4,\"C:\"\r\n", std::nullopt, "1"},
      {"4,\"\"\r\n", std::nullopt, "1"},
      {nullptr, std::nullopt, "1"},
      {"4,\"C:\"\r\n", "B:", "2"},
      {"4,\"B:\"\r\n", "C:", "1"},
      {"4,\"b:\"\r\n", std::nullopt, "2"},
      // Damaged, as the menu takes it: as if there were no MODE.PRG.
      {"", std::nullopt, "1"},
      {"\r\n", std::nullopt, "1"},
      {"4\r\n", std::nullopt, "1"},
      {"4\r\n", "B:", "2"},
      // A drive that holds no data: likewise.
      {"4,\"A:\"\r\n", std::nullopt, "1"},
      {"4,\"B\"\r\n", std::nullopt, "1"},
      {"4,\"B:X\"\r\n", std::nullopt, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode_file ? c.mode_file : "none") + " " + c.option.value_or("-"));
    CommandLineRun cli;
    // A missing file and an empty one are separate cases: null writes nothing, while "" creates a
    // file of no bytes.
    if (c.mode_file != nullptr) {
      cli.drive_c.write("MODE.PRG", c.mode_file);
    }
    cli.drive_c.write("1.ECG", "\"E\",\"ON\",\"C\",\"1\",1,0\r\n");
    cli.drive_b.write("2.ECG", "\"E\",\"ON\",\"B\",\"2\",1,0\r\n");
    // The status is 0 in every case, so a damaged MODE.PRG does not fail the run.
    EXPECT_EQ(cli.run(Action::csv, c.option), 0);
    const auto lines = lines_of(cli.out.str(), "\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 2), std::string(c.id_found) + ",");
  }
}

// A drive without score files is named with the folder that stands for
// it, so that a teacher sees where gradora looked.
TEST(CommandLineDrive, NoScoreFilesNamesTheFolderOfTheDrive) {
  for (const char* drive : {"C:", "B:"}) {
    SCOPED_TRACE(drive);
    CommandLineRun cli;
    const std::string folder = (std::string(drive) == "B:" ? cli.drive_b : cli.drive_c).path();
    // A drive without score files is worth a message but is no failure, hence 0.
    EXPECT_EQ(cli.run(Action::csv, drive), 0);
    EXPECT_EQ(cli.errors.str(),
              "gradora: no score files on drive " + std::string(drive) + " (" + folder + ")\n");
  }
}

TEST(CommandLineDrive, WhatStopsARunBeforeAnyFileIsSaidOnce) {
  struct Case {
    const char* mode_file;
    bool drive_b_missing;
    int status;
    const char* errors;
    const char* out;
  };
  const Case cases[] = {
      {"4,\"C:\"\r\n", false, 0, "gradora: no score files on drive C: (",
       "id,exam_name,last_name,first_name,number,right,wrong,score,wrong_pages\r\n"},
      {"4,\"B:\"\r\n", true, 1, "gradora: drive B: 71 DISK DRIVE NOT READY (no folder ", ""},
      {"4\r\n", false, 0, "gradora: no score files on drive C: (",
       "id,exam_name,last_name,first_name,number,right,wrong,score,wrong_pages\r\n"},
      {"4,\"A:\"\r\n", false, 0, "gradora: no score files on drive C: (",
       "id,exam_name,last_name,first_name,number,right,wrong,score,wrong_pages\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errors);
    CommandLineRun cli;
    cli.drive_c.write("MODE.PRG", c.mode_file);
    if (c.drive_b_missing) {
      // Without its folder, drive B: cannot be read at all: the run ends with status 1 and writes
      // nothing. An empty drive, by contrast, still gives the header line.
      std::filesystem::remove_all(cli.drive_b.path());
    }
    EXPECT_EQ(cli.run(Action::csv), c.status);
    const std::string errors = cli.errors.str();
    // Compares only the start of the message, because the folder's path, which follows, differs
    // from run to run.
    EXPECT_EQ(errors.substr(0, std::string(c.errors).size()), c.errors);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);
    EXPECT_EQ(cli.out.str(), c.out);
  }
}

}  // namespace
