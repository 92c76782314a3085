#include "tools/ecg_standin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/files/drives.h"
#include "console/files/field_reader.h"
#include "console/host/posix_file_system.h"

namespace {

namespace fs = std::filesystem;

// GoogleTest constructs a new fixture for each test, so out_ starts empty there. Within a test it
// keeps growing over several runs unless it is cleared with str("").
class EcgStandin : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture running at the same time do
    // not share a folder.
    folder_ = fs::temp_directory_path() /
              ("ecg_standin_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left; a folder that does not exist is no error for
    // remove_all.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void write_mode_file(const std::string& text) {
    // Binary mode keeps the \r\n exactly as given on any host. The unnamed stream closes at the
    // end of the statement, so the file is complete before run() reads it.
    std::ofstream(folder_ / "MODE.PRG", std::ios::binary) << text;
  }
  int run(const std::string& typed) {
    std::istringstream in(typed);
    // Both drives lead to the same folder, so a test finds the files in one place whichever of the
    // two is named.
    console::Drives drives(file_system_, {folder_.string(), folder_.string()});
    return tools::run_ecg_standin(in, out_, drives);
  }
  std::string read(const std::string& name) {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream file(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  fs::path folder_;
  console::PosixFileSystem file_system_;
  std::ostringstream out_;
};

TEST_F(EcgStandin, TestModeWritesAScoreFileGradoraCanRead) {
  write_mode_file("4,\"C:\"\r\n");
  // The first answer ends in \r\n and the others in \n; both line endings are accepted, and the \r
  // does not become part of the I.D.
  EXPECT_EQ(run("4711\r\nMILLER\nANNE\n"), 0);
  const std::string text = read("4711.ECG");
  // Stops here when nothing was written, since reading fields from an empty text would hide the
  // real cause. The screen text is printed as the explanation.
  ASSERT_FALSE(text.empty()) << out_.str();
  const tools::QuizResult expected = tools::simulate_quiz("4711", "MILLER", "ANNE");
  EXPECT_EQ(text, tools::score_file_text(expected));
  // The fields come in file order: title, last name, first name, I.D., number right, number wrong,
  // then one page for each wrong answer up to the end of the file.
  console::FieldReader reader(text);
  EXPECT_EQ(reader.read_text(), "ECG TEST 1");
  EXPECT_EQ(reader.read_text(), "MILLER");
  EXPECT_EQ(reader.read_text(), "ANNE");
  EXPECT_EQ(reader.read_text(), "4711");
  const float right = reader.read_number();
  const float wrong = reader.read_number();
  EXPECT_EQ(right + wrong, 10);
  std::vector<int> pages;
  while (!reader.at_end()) {
    pages.push_back(static_cast<int>(reader.read_number()));
  }
  EXPECT_EQ(pages, expected.wrong_pages);
  // A reader can rely on the count of wrong answers being the number of pages that follow.
  EXPECT_EQ(static_cast<int>(wrong), static_cast<int>(pages.size()));
  EXPECT_NE(out_.str().find("MODE 4"), std::string::npos);
}

// The terminal gives UTF-8; the score file holds code page 437, as the PC's
// quiz wrote it. What the record cannot hold is refused and asked again.
TEST_F(EcgStandin, NamesAreStoredInCodePage437AndWhatCannotBeIsAskedAgain) {
  write_mode_file("4,\"C:\"\r\n");
  // The last name takes three attempts: the quote would break the quoted field, the second name
  // begins with a letter code page 437 lacks, and the third is accepted. The first name is refused
  // once for its Esc character and then accepted.
  EXPECT_EQ(run("4711\nJO\"ANN\n\xC5\x81UKASZ\nM\xC3\x9CLLER\nAN\x1bNE\nJ\xC3\x96RG?\n"), 0);
  const std::string shown = out_.str();
  EXPECT_NE(shown.find("\" CANNOT BE STORED IN THE SCORE FILE. TYPE IT AGAIN."), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("\xC5\x81 CANNOT BE STORED IN THE SCORE FILE. TYPE IT AGAIN."),
            std::string::npos)
      << shown;
  // A control character has no visible form, so this message says THIS TEXT where the other two
  // show the offending character.
  EXPECT_NE(shown.find("THIS TEXT CANNOT BE STORED IN THE SCORE FILE. TYPE IT AGAIN."),
            std::string::npos)
      << shown;
  const std::string text = read("4711.ECG");
  // The accepted letters take one byte each in code page 437, \x9a and \x99, where the typed UTF-8
  // had two.
  const std::string names = "\"ECG TEST 1\",\"M\x9aLLER\",\"J\x99RG?\",\"4711\"\r\n";
  EXPECT_EQ(text.substr(0, names.size()), names) << text;
  // The student of an existing file is named in the terminal's UTF-8.
  out_.str("");
  EXPECT_EQ(run("4711\nA\nB\nN\n"), 0);
  EXPECT_NE(out_.str().find("HOLDS THE SCORES OF M\xC3\x9CLLER, J\xC3\x96RG?."), std::string::npos)
      << out_.str();
}

TEST_F(EcgStandin, AnEmptyAnswerIsAskedAgainWithoutAHiddenDefault) {
  write_mode_file("4,\"C:\"\r\n");
  // A line holding just \r counts as empty too. The I.D. is therefore asked three times, and each
  // name twice.
  EXPECT_EQ(run("\n\r\n4711\n\nMILLER\n\nANNE\n"), 0);
  const std::string shown = out_.str();
  const auto count = [&](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = shown.find(text); at != std::string::npos;
         at = shown.find(text, at + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(count("I.D. NUMBER : "), 3u) << shown;
  EXPECT_EQ(count("LAST NAME : "), 2u) << shown;
  EXPECT_EQ(count("FIRST NAME : "), 2u) << shown;
  EXPECT_EQ(read("4711.ECG"),
            tools::score_file_text(tools::simulate_quiz("4711", "MILLER", "ANNE")));
  // No file under an I.D. that was never typed: an empty answer must not turn into one.
  EXPECT_FALSE(fs::exists(folder_ / "1001.ECG"));
}

TEST_F(EcgStandin, InputThatEndsWritesNothing) {
  write_mode_file("4,\"C:\"\r\n");
  // The input stops before the I.D., after empty answers, after the I.D. and after the last name,
  // so an end of input is met at each of the three questions. Empty answers followed by the end
  // must not loop forever.
  for (const char* typed : {"", "\n\n\n", "4711\n", "4711\nMILLER\n"}) {
    out_.str("");
    EXPECT_EQ(run(typed), 1) << typed;
    EXPECT_NE(out_.str().find("INPUT ENDED: NO SCORE FILE WRITTEN"), std::string::npos) << typed;
    // The single entry is MODE.PRG, so not even an empty score file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}), 1) << typed;
  }
}

TEST_F(EcgStandin, AnExistingScoreFileIsReplacedOnlyAfterAYes) {
  // Differs from what the quiz would write for this I.D., so the content alone tells whether the
  // file was kept or replaced.
  const std::string demo_student = "\"ECG BASICS 1\",\"GARCIA\",\"MARIA\",\"1001\"\r\n20,0\r\n";
  struct Case {
    const char* what;
    // What is typed after the I.D. and both names, at the question whether to replace the file. A
    // single Y in either case replaces it; "yes" does not.
    const char* answers;
    bool replaced;
    int status;
    const char* last_line;
  };
  // clang-format off
  const Case cases[] = {
      {"Y replaces it",          "Y\n",        true,  0, "SCORE FILE C:1001.ECG WRITTEN"},
      {"y replaces it",          "y\r\n",     true,  0, "SCORE FILE C:1001.ECG WRITTEN"},
      {"N keeps it",             "N\n",        false, 0, "SCORE FILE C:1001.ECG KEPT"},
      {"Enter keeps it",         "\n",         false, 0, "SCORE FILE C:1001.ECG KEPT"},
      {"anything else keeps it", "yes\n",      false, 0, "SCORE FILE C:1001.ECG KEPT"},
      {"no answer keeps it",     "",            false, 1, "INPUT ENDED: NO SCORE FILE WRITTEN"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Both files are written anew for each row, because a row that answers Y leaves a different
    // score file behind.
    write_mode_file("4,\"C:\"\r\n");
    std::ofstream(folder_ / "1001.ECG", std::ios::binary) << demo_student;
    out_.str("");
    EXPECT_EQ(run(std::string("1001\nSAMPLE\nSTUDENT\n") + c.answers), c.status) << c.what;
    const std::string shown = out_.str();
    EXPECT_NE(shown.find("C:1001.ECG HOLDS THE SCORES OF GARCIA, MARIA. REPLACE IT (Y/N)? "),
              std::string::npos)
        << c.what << ": " << shown;
    // The line end is part of the search, so nothing may follow the message on its line.
    EXPECT_NE(shown.find(std::string(c.last_line) + "\r\n"), std::string::npos)
        << c.what << ": " << shown;
    const std::string now = read("1001.ECG");
    if (c.replaced) {
      EXPECT_EQ(now, tools::score_file_text(tools::simulate_quiz("1001", "SAMPLE", "STUDENT")))
          << c.what;
    } else {
      EXPECT_EQ(now, demo_student) << c.what;
    }
  }
}

TEST_F(EcgStandin, AScoreFileWithoutAStudentIsStillNamedBeforeItIsReplaced) {
  write_mode_file("4,\"C:\"\r\n");
  // Creates a file of zero bytes. There is no student to show, so the question says that the file
  // exists, and N still protects it.
  std::ofstream(folder_ / "4711.ECG", std::ios::binary) << "";
  EXPECT_EQ(run("4711\nMILLER\nANNE\nN\n"), 0);
  EXPECT_NE(out_.str().find("C:4711.ECG EXISTS. REPLACE IT (Y/N)? "), std::string::npos)
      << out_.str();
  EXPECT_EQ(read("4711.ECG"), "");
}

TEST_F(EcgStandin, OtherModesOnlyShowTheMode) {
  write_mode_file("2,\"C:\"\r\n");
  // The I.D. is offered but not used: in mode 2 the program shows the mode and finishes with
  // status 0.
  EXPECT_EQ(run("4711\n"), 0);
  EXPECT_NE(out_.str().find("MODE 2: COMMENTS WITHOUT GRADING"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}), 1);
}

TEST_F(EcgStandin, AMissingModeFileMeansNormalMode) {
  // Empty input is no failure here, since normal mode asks nothing; mode 4 with the same input
  // returns 1.
  EXPECT_EQ(run(""), 0);
  EXPECT_NE(out_.str().find("MODE 1: NORMAL MODE"), std::string::npos);
}

// Whatever MODE.PRG holds, the stand-in says what it made of it; a mode
// out of any range is named as it reads, never converted to a whole number.
TEST_F(EcgStandin, EachModeFileGetsADefinedAnswer) {
  // The number is rounded to the nearest whole one, halves to even, before it is looked up: 2.5
  // becomes 2, while 4.6 becomes 5, which is no mode, and the warning shows 4.6 as read. A file
  // with just the number lacks its second field and is reported as a read error.
  struct Case {
    std::string mode_file;
    const char* warning;  // the line before the mode, or "" when there is none
    const char* mode;     // the mode line
  };
  // clang-format off
  const Case cases[] = {
      {"3,\"C:\"\r\n",            "",                                  "MODE 3: ANSWERS DELAYED TO THE END OF THE QUIZ"},
      {"2.5,\"C:\"\r\n",          "",                                  "MODE 2: COMMENTS WITHOUT GRADING"},  // half to even, as gradora
      {"99999999999,\"C:\"\r\n",  "MODE 1E+11 IS UNKNOWN: NORMAL MODE",  "MODE 1: NORMAL MODE: GRADING AND COMMENTS"},
      {"-99999999999,\"C:\"\r\n", "MODE -1E+11 IS UNKNOWN: NORMAL MODE", "MODE 1: NORMAL MODE: GRADING AND COMMENTS"},
      {"7,\"C:\"\r\n",            "MODE 7 IS UNKNOWN: NORMAL MODE",      "MODE 1: NORMAL MODE: GRADING AND COMMENTS"},
      {"0,\"C:\"\r\n",            "MODE 0 IS UNKNOWN: NORMAL MODE",      "MODE 1: NORMAL MODE: GRADING AND COMMENTS"},
      {"4.6,\"C:\"\r\n",          "MODE 4.6 IS UNKNOWN: NORMAL MODE",    "MODE 1: NORMAL MODE: GRADING AND COMMENTS"},
      {"3\r\n",                   "MODE.PRG NOT READ (ERROR 62): NORMAL MODE", "MODE 1: NORMAL MODE: GRADING AND COMMENTS"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode_file);
    out_.str("");
    write_mode_file(c.mode_file);
    EXPECT_EQ(run(""), 0);
    std::istringstream shown(out_.str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(shown, line);) {
      // getline removes the \n and this removes the \r. In a line without \r, find gives npos and
      // the line is kept whole.
      lines.push_back(line.substr(0, line.find('\r')));
    }
    // The first character of an empty warning is the terminating zero, which selects the list
    // without a warning line. A warning that should not be there would shift the mode line and
    // fail the comparison.
    const std::vector<std::string> expected_start =
        *c.warning ? std::vector<std::string>{"ECG QUIZ (STAND-IN)", c.warning, c.mode}
                   : std::vector<std::string>{"ECG QUIZ (STAND-IN)", c.mode};
    // Needed before the resize, which would fill a list that is too short with empty strings.
    ASSERT_GE(lines.size(), expected_start.size()) << out_.str();
    lines.resize(expected_start.size());
    EXPECT_EQ(lines, expected_start);
  }
}

// The I.D. names the score file, so one that cannot (too long for the
// eight places of a name, or holding what a name cannot) is refused at its
// own prompt and asked again, before the student types both names.
TEST_F(EcgStandin, AnIdThatCannotNameAScoreFileIsAskedAgainAtOnce) {
  struct Case {
    const char* typed;  // the first I.D. typed, in UTF-8
    bool taken;         // whether it names the score file
    // Names are upper-cased, so ab-1 gives AB-1.ECG. The length counts characters, not bytes: the
    // eight accented letters take 16 bytes in UTF-8 and still fit.
    const char* file;   // the score file written, its name as the host has it
  };
  // clang-format off
  const Case cases[] = {
      {"1234567890",                  false, "4711.ECG"},
      {"123456789",                   false, "4711.ECG"},
      {"12345678",                    true,  "12345678.ECG"},
      {"../../X",                     false, "4711.ECG"},
      {"12.4",                        false, "4711.ECG"},
      {"12 4",                        false, "4711.ECG"},
      {"1 ",                          false, "4711.ECG"},
      {"4*",                          false, "4711.ECG"},
      {"B:12",                        false, "4711.ECG"},
      {"\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89", true, "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89.ECG"},
      {"ab-1",                        true,  "AB-1.ECG"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The count at the end of the loop expects two entries, so files of the previous row must be
    // gone.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    write_mode_file("4,\"C:\"\r\n");
    out_.str("");
    // A refused I.D. needs a second one before the names. For an accepted I.D. the extra 4711
    // would be taken as the last name.
    const std::string typed =
        std::string(c.typed) + "\n" + (c.taken ? "" : "4711\n") + "MILLER\nANNE\n";
    EXPECT_EQ(run(typed), 0);
    const std::string shown = out_.str();
    // Typed input is not echoed into out_, so the repeated I.D. prompt and LAST NAME stand side by
    // side. Finding them so shows that the refusal came before any name was asked.
    const std::string refusal = std::string("I.D. NUMBER : ") + c.typed +
                                " CANNOT NAME A SCORE FILE: 1 TO 8 LETTERS OR DIGITS. TYPE IT "
                                "AGAIN.\r\nI.D. NUMBER : LAST NAME : ";
    // Compares two truths, so an accepted I.D. must also not produce the refusal.
    EXPECT_EQ(shown.find(refusal) != std::string::npos, !c.taken) << shown;
    EXPECT_EQ(shown.find("NOT WRITTEN"), std::string::npos) << shown;
    EXPECT_TRUE(fs::exists(folder_ / c.file)) << shown;
    // MODE.PRG and one score file: a refused I.D. leaves no file of its own in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}), 2) << shown;
  }
}

TEST(SimulateQuiz, TheSameIdGetsTheSameResult) {
  const tools::QuizResult a = tools::simulate_quiz("123", "A", "B");
  // The names differ from those of the first call, so equal pages show that they do not influence
  // the result. The tests above depend on this when they compute the expected file separately.
  EXPECT_EQ(a.wrong_pages, tools::simulate_quiz("123", "C", "D").wrong_pages);
  EXPECT_EQ(a.number_right + a.number_wrong, 10);
}

}  // namespace
