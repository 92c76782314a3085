/*
 * Feeds class lists as text to parse_roster and checks what comes back: the rows kept, the texts
 * refused, the lookup by I.D., and the gradebook tables that a roster and score files give
 * together. students_of flattens a roster to one string a row, so that the parsing cases can be
 * written as plain text, and scored builds the score files that the later tests join to a roster.
 * Most tests work from strings alone, but the man page test reads a file under
 * VELTRACOR_SOURCE_DIR and the memory test measures the heap of the running process.
 */
#include "gradora_class/roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>

#include "console/files/text_field.h"
#include "gradora_class/csv_export.h"
#include "gradora_class/gradebook_layouts.h"
#include "gradora_class/set_aside_bytes.h"
#include "scores/score_rules.h"
#include "tests/faults/descriptor_exhaustion.h"

namespace {

using gradora::parse_roster;

// Every field of every student, in I.D. order:
// id|sis_id|login|email|first|last|section@line
std::vector<std::string> students_of(const gradora::Roster& roster) {
  // The empty fields keep their bars, so a value that lands in the wrong column changes the
  // string: "1001||||||7A@2" has a section and nothing else but its I.D.
  std::vector<std::string> students;
  for (gradora::RosterRow row = 0; row < roster.size(); ++row) {
    const gradora::RosterEntry e = roster.entry(row);
    // An I.D. spelled exactly as in the roster must find its own row, even where another row is
    // the same number. Checking it here puts the lookup to the test for each roster that is
    // listed.
    EXPECT_EQ(roster.match(e.id).row, row);
    students.push_back(e.id + "|" + e.sis_id + "|" + e.login + "|" + e.email + "|" + e.first_name +
                       "|" + e.last_name + "|" + e.section + "@" + std::to_string(e.line));
  }
  return students;
}

struct RosterCase {
  const char* what;
  std::string csv;
  std::vector<std::string> students;
};

// clang-format off
const RosterCase kRosters[] = {
    {"rows longer than a piece of the rows set aside, read back whole",
     "id,email,section\r\n1," + std::string(5000, 'e') + ",7A\r\n2,x,7B\r\n",
     {"1|||" + std::string(5000, 'e') + "|||7A@2", "2|||x|||7B@3"}},
    {"the short names",
     "id,email,sis_id,section\r\n1001,m@school.org,S-1,7A\r\n",
     {"1001|S-1||m@school.org|||7A@2"}},
    {"a school system's headers, any case, other columns left alone",
     "Student Number,GRADE,First Name,LAST NAME,Email Address,Username,SIS ID,Period\r\n"
     "1001,7,María,García,mg@s.org,mgarcia,S1,3\r\n",
     {"1001|S1|mgarcia|mg@s.org|María|García|3@2"}},
    {"Student ID, Login, Email and Class",
     "student_id,LOGIN,email,class\n7,jo,jo@s,7B\n",
     {"7||jo|jo@s|||7B@2"}},
    {"ID Number",           "ID Number,Section\r\n9,A\r\n",      {"9||||||A@2"}},
    {"semicolons, as a spreadsheet in a comma-decimal country saves",
     "id;Last Name;First Name\r\n1001;Smith, Jr.;John\r\n",
     {"1001||||John|Smith, Jr.|@2"}},
    {"tabs, as a spreadsheet's text export", "id\tSection\r\n1001\t7A\r\n", {"1001||||||7A@2"}},
    {"a comma in the header is the delimiter though fields hold semicolons",
     "id,Section\r\n1001,7;A\r\n", {"1001||||||7;A@2"}},
    {"a byte-order mark, quoted fields, a quoted line end, LF line ends",
     "\xEF\xBB\xBFid,\"email\"\n\"10,01\",\"a \"\"b\"\"@c\"\n\"1002\",\"x\ny\"\n",
     {"10,01|||a \"b\"@c|||@2", "1002|||x?y|||@3"}},
    {"short rows, blank lines, rows without an I.D., blanks around fields",
     "id,email,section\r\n1001\r\n\r\n,x@y,7A\r\n 1002 , z@y \r\n",
     {"1001||||||@2", "1002|||z@y|||@5"}},
    {"one I.D. twice with the same data is one student",
     "id,section\r\n7,A\r\n7,A\r\n", {"7||||||A@2"}},
    {"Windows-1252, as Excel saves a CSV", "id,Last Name\r\n1,M\xFCller \x96 Smith\r\n",
     {"1|||||Müller – Smith|@2"}},
    {"control characters never pass", "id,Last Name\r\n1,A\x1B[2JB\x07\xC2\x9B" "C\r\n",
     {"1|||||A?[2JB??C|@2"}},
    {"UTF-16, as a spreadsheet's Unicode text",
     std::string("\xFF\xFEi\0d\0\t\0C\0l\0a\0s\0s\0\r\0\n\0" "4\0\t\0\xE9\0", 28),
     {"4||||||é@2"}},
    {"no students",          "id\r\n",                           {}},
    {"no line end at the end", "id,sis_id\r\n9,S9",              {"9|S9|||||@2"}},
};
// clang-format on

TEST(Roster, ColumnsFoundByNameAsSchoolsWriteThem) {
  for (const RosterCase& c : kRosters) {
    SCOPED_TRACE(c.what);
    const auto parsed = parse_roster(c.csv);
    // Without this stop a refused text would be read through an empty optional. ASSERT leaves the
    // whole test, so the cases after a refused one do not run.
    ASSERT_TRUE(parsed.roster) << parsed.error;
    EXPECT_EQ(students_of(*parsed.roster), c.students);
    for (const std::string& student : students_of(*parsed.roster)) {
      // The Windows-1252 and UTF-16 cases hold bytes that are no UTF-8, so this shows that they
      // were converted on the way in and not just passed along.
      EXPECT_TRUE(console::is_utf8(student));
    }
  }
}

TEST(Roster, EveryHeaderOfTheTableNamesItsFieldInAnyCase) {
  // The cases come from the table itself, so a header added to it is tested with no change here.
  for (const gradora::RosterHeader& h : gradora::roster_headers()) {
    std::string upper(h.name);
    for (char& c : upper) {
      // The cast matters for bytes above 127: where char is signed they would reach toupper as
      // negative numbers, which it does not allow.
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // A roster must have an I.D. column, so one is put in front unless the header under test is
    // itself an I.D. header. SECTION gives "id,SECTION" over "1,X", while STUDENT ID stands alone
    // over "X" and the X is then the I.D.
    const std::string id_header = h.field == gradora::RosterField::id ? "" : "id,";
    const auto parsed =
        parse_roster(id_header + upper + "\r\n" + (id_header.empty() ? "" : "1,") + "X\r\n");
    ASSERT_TRUE(parsed.roster) << h.name;
    // has is asked apart from the value: it tells whether the column was found in the header,
    // which an empty field could not show.
    EXPECT_TRUE(parsed.roster->has(h.field)) << h.name;
    ASSERT_EQ(parsed.roster->size(), 1u) << h.name;
    EXPECT_EQ(parsed.roster->entry(0).field(h.field), "X") << h.name;
  }
}

// Each refusal gives no roster and an exact message. The conflict flag is set in just one case,
// where the text is well formed but two rows disagree about a student; the others are faults of
// the text itself.
TEST(Roster, TextsThatAreNoRosterSayWhy) {
  struct Case {
    std::string csv;
    std::string error;
    bool conflict;
  };
  // One byte on each side of the limit: 65537 digits are refused and 65536 are taken. The line end
  // is not counted, or the longest line would be refused too.
  const std::string long_line = "id\r\n" + std::string(64 * 1024 + 1, '1') + "\r\n";
  const std::string longest_line = "id\r\n" + std::string(64 * 1024, '1') + "\r\n";
  // clang-format off
  const Case cases[] = {
      {"",                             "no header", false},
      {"email,section\r\nx,y\r\n",     "no I.D. column in the header (id, Student ID, Student Number or ID Number)", false},
      {"id\r\n1\r\n\"1001\r\n2\r\n",   "a quote opened on line 3 is not closed", false},
      {long_line,                      "line 2 is longer than 64 kB", false},
      {std::string(64 << 20, '\n') + "x", "larger than 64 MB", false},
      {"id,email\r\n7,a@s\r\n8,b@s\r\n7,c@s\r\n",
       "lines 2 and 4 give I.D. 7 different data", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Cut to 40 characters because one case is over 64 MB, which a failure would otherwise print
    // in full.
    SCOPED_TRACE(c.csv.substr(0, 40));
    const auto parsed = parse_roster(c.csv);
    EXPECT_FALSE(parsed.roster);
    EXPECT_EQ(parsed.error, c.error);
    // A caller tells a conflict from an unreadable text by this flag, without having to read the
    // message.
    EXPECT_EQ(parsed.conflict, c.conflict);
  }
  EXPECT_TRUE(parse_roster(longest_line).roster) << "64 kB is still a line";
}

// The troff arguments of a .BR line: quoted strings or words, the
// ", " between the names left out.
std::vector<std::string> bold_names(const std::string& line) {
  // The search starts at the first space, which skips the .BR itself. From .BR id ", " "Student
  // ID" the loop takes the word id, then the quoted comma and blank, which it drops, then Student
  // ID, and gives two names.
  std::vector<std::string> names;
  std::size_t i = line.find(' ');
  while (i != std::string::npos && i < line.size()) {
    i = line.find_first_not_of(' ', i);
    if (i == std::string::npos) {
      break;
    }
    const bool quoted = line[i] == '"';
    // A quoted string runs to its closing quote and may hold blanks; a bare word ends at the next
    // blank. With no such end the rest of the line is taken.
    const std::size_t end = quoted ? line.find('"', i + 1) : line.find(' ', i);
    const std::string word =
        line.substr(i + (quoted ? 1 : 0),
                    (end == std::string::npos ? line.size() : end) - i - (quoted ? 1 : 0));
    if (word != ", ") {
      names.push_back(word);
    }
    // One past the closing quote or the blank, so that the same quote is not taken as an opening
    // one on the next turn. npos is kept as it is, since adding 1 would wrap it to 0 and start the
    // line again.
    i = end == std::string::npos ? end : end + 1;
  }
  return names;
}

// The man page lists the table's headers, each once, and no other.
TEST(Roster, TheManPageListsTheHeaderTable) {
  // Checked before use, as building a std::string from a null pointer is undefined.
  const char* source = std::getenv("VELTRACOR_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::ifstream page(std::string(source) + "/packaging/man/gradora.1");
  ASSERT_TRUE(page);
  std::vector<std::string> listed;
  // True between the two marker comments of the page, so bold words elsewhere in it are not taken
  // for headers.
  bool inside = false;
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with(".\\\" ROSTER HEADERS")) {
      inside = true;
    } else if (line.starts_with(".\\\" END ROSTER HEADERS")) {
      inside = false;
    } else if (inside && line.starts_with(".B ")) {
      listed.push_back(line.substr(3));  // one bold run, its words and all
    } else if (inside && line.starts_with(".BR ")) {
      for (const std::string& name : bold_names(line)) {
        listed.push_back(name);
      }
    }
  }
  std::vector<std::string> table;
  for (const gradora::RosterHeader& h : gradora::roster_headers()) {
    table.emplace_back(h.name);
  }
  // Both lists are sorted, so the page may give the headers in an order of its own. They stay
  // vectors and not sets so that a header listed twice still fails.
  std::sort(listed.begin(), listed.end());
  std::sort(table.begin(), table.end());
  EXPECT_EQ(listed, table);
}

// A spreadsheet strips the leading zeros of an I.D. of digits: 42 in the
// roster is 0042 on the quiz and the other way round, where one row is
// equal to it as a number.
TEST(Roster, IdsOfDigitsMatchAsNumbersWhereTheMatchIsUnique) {
  // The rows have sections A to E, each used once, so a section is enough to tell which row was
  // found. 42 stands without zeros and 0099 with them, to try the match in both directions.
  const auto parsed = parse_roster("id,section\r\n42,A\r\n0099,B\r\n7,C\r\n007,D\r\nX1,E\r\n");
  ASSERT_TRUE(parsed.roster);
  struct Case {
    const char* id;
    const char* section;  // of the row found; "" for none
    std::vector<std::string> candidates;
  };
  // clang-format off
  const Case cases[] = {
      {"42",   "A", {}},
      {"0042", "A", {}},
      {"99",   "B", {}},
      {"0099", "B", {}},
      {"7",    "C", {}},            // itself before a number's match
      {"007",  "D", {}},
      {"0007", "",  {"7", "007"}},  // two rows are 7 as a number
      {"43",   "",  {}},
      {"x1",   "",  {}},            // not digits: only itself
      {"",     "",  {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const gradora::RosterMatch match = parsed.roster->match(c.id);
    // No row of this roster has an empty section, so "" here can only mean that no row was found.
    EXPECT_EQ(match.row ? parsed.roster->entry(*match.row).section : "", c.section);
    std::vector<std::string> candidates;
    for (const gradora::RosterRow candidate : match.candidates) {
      candidates.push_back(parsed.roster->entry(candidate).id);
    }
    // Candidates are given only where the match is left open: 0007 has two, while 43, which fits
    // no row, has none, and neither has an I.D. that found its row.
    EXPECT_EQ(candidates, c.candidates);
  }
  // The candidates in the order of their rows, an I.D. without leading
  // zeros among them wherever its row is.
  const auto later = parse_roster("id\r\n0005\r\n5\r\n05\r\n");
  // None of the three rows is spelled 005, so no exact match settles it and all three come back.
  ASSERT_TRUE(later.roster);
  std::vector<std::string> candidates;
  for (const gradora::RosterRow candidate : later.roster->match("005").candidates) {
    candidates.push_back(later.roster->entry(candidate).id);
  }
  EXPECT_EQ(candidates, (std::vector<std::string>{"0005", "5", "05"}));
}

// The last name comes before the first name here, and both are plain strings, so swapping them
// compiles without a word.
gradora::ScoredFile scored(const char* id, const char* last, const char* first,
                           const char* exam = "ECG 1") {
  gradora::ScoredFile f{id, {}};
  f.record.exam_name = exam;
  f.record.last_name = last;
  f.record.first_name = first;
  f.record.student_id = id;
  // 18 right and 2 wrong are 18 of 20, the 90.0 that stands in each table of kJoins. The counts
  // are filled in before settle_score is called on the record.
  f.record.number_right = 18;
  f.record.number_wrong = 2;
  gradora::reset_page_flags(f.record);
  gradora::settle_score(f.record);
  return f;
}

// A gradebook form and the whole text it must give, compared byte for byte. Student 42 has gaps in
// the roster on purpose: with no last name there the quiz's SMITH stays beside the roster's John,
// and with no SIS I.D. the roster's 42 is used, though the wide form keeps the quiz's 0042. The
// e-mail address =evil comes out as '=evil, since a spreadsheet would take a leading equals sign
// for a formula.
struct JoinCase {
  gradora::GradebookForm form;
  const char* csv;
};

// The roster's columns land where each learning system maps them: its
// names over the score file's, its SIS I.D., its login (else the e-mail
// address), its section. A student the roster lacks keeps the quiz's I.D.
// and names, but in Moodle, whose import stops at a row it cannot map.
// clang-format off
const JoinCase kJoins[] = {
    {gradora::GradebookForm::wide,
     "id,last_name,first_name,ECG (2024),Rhythm\r\n"
     "1001,García,María,90.0,\r\n"
     "0042,SMITH,John,90.0,90.0\r\n"
     "1003,NGUYEN,LINH,90.0,\r\n"},
    {gradora::GradebookForm::moodle,
     "ID number,First name,Last name,Email address,ECG (2024),Rhythm\r\n"
     "S-1001,María,García,garcia@school.org,90.0,-\r\n"
     "42,John,SMITH,'=evil,90.0,90.0\r\n"},
    {gradora::GradebookForm::canvas,
     "Student,ID,SIS User ID,SIS Login ID,Section,ECG [2024],Rhythm\r\n"
     "Points Possible,,,,,100,100\r\n"
     "\"García, María\",,S-1001,mgarcia,7A,90.0,\r\n"
     "\"SMITH, John\",,42,'=evil,7B,90.0,90.0\r\n"
     "\"NGUYEN, LINH\",,1003,,,90.0,\r\n"},
    {gradora::GradebookForm::brightspace,
     "OrgDefinedId,Username,ECG (2024) Points Grade,Rhythm Points Grade,End-of-Line Indicator\r\n"
     "S-1001,mgarcia,90.0,,#\r\n"
     "42,,90.0,90.0,#\r\n"
     "1003,,90.0,,#\r\n"},
    {gradora::GradebookForm::blackboard,
     "\"Last Name\",\"First Name\",\"Username\",\"Student ID\","
     "\"ECG (2024) [Total Pts: 100 Score]\",\"Rhythm [Total Pts: 100 Score]\"\r\n"
     "\"García\",\"María\",\"mgarcia\",\"S-1001\",\"90.0\",\"\"\r\n"
     "\"SMITH\",\"John\",\"42\",\"42\",\"90.0\",\"90.0\"\r\n"
     "\"NGUYEN\",\"LINH\",\"1003\",\"1003\",\"90.0\",\"\"\r\n"},
};
// clang-format on

// The rows set aside in memory, counting the reads that take them back.
class CountedReads : public gradora::SetAsideBytes {
 public:
  // The counter belongs to the test and is held by reference, because the roster takes ownership
  // of this object and the test could not ask it for the count. The counter must outlive the
  // roster.
  explicit CountedReads(int& reads) : bytes_(gradora::set_aside_in_memory()), reads_(reads) {}
  std::uint64_t append(std::string_view bytes) override { return bytes_->append(bytes); }
  std::uint64_t size() const override { return bytes_->size(); }
  std::string read(std::uint64_t at, std::size_t length) const override {
    // Allowed in a const method because reads_ is a reference: const covers the reference and not
    // the int it refers to.
    ++reads_;
    return bytes_->read(at, length);
  }

 private:
  std::unique_ptr<gradora::SetAsideBytes> bytes_;
  int& reads_;
};

// OneRoster's results read a student's row back once for the results of
// the student that come one after another, not once a result.
TEST(Roster, OneRosterReadsARowOnceForEachRunOfAStudentsResults) {
  // Declared before the roster and so destroyed after it, as the roster's CountedReads refers to
  // it.
  int reads = 0;
  const auto parsed =
      parse_roster("id,SIS ID\r\n1001,S-1\r\n1002,S-2\r\n", std::make_unique<CountedReads>(reads));
  ASSERT_TRUE(parsed.roster);
  const std::vector<gradora::ScoredFile> files = {
      scored("1001", "A", "B", "ECG 1"), scored("1001", "A", "B", "ECG 2"),
      scored("1001", "A", "B", "ECG 3"), scored("1002", "C", "D", "ECG 1"),
      scored("1001", "A", "B", "ECG 4")};
  // Set back to 0 so that reads made while parsing are not counted, only those of the export.
  reads = 0;
  const auto tables = gradora::gradebook_files(gradora::GradebookForm::oneroster, files,
                                               {&*parsed.roster, "2026-01-01"});
  // Five results in three runs: 1001 three times, 1002 once, then 1001 again. The second run of
  // 1001 costs a read of its own, since only the latest row is kept; a result is 2 only if more
  // rows were held in memory, and 5 if none was.
  EXPECT_EQ(reads, 3);
  const std::string results = gradora::csv_text(tables.back().table);
  // S-1 is the roster's SIS I.D. and not the 1001 of the score file, so finding it shows that the
  // right row was joined to the result after each change of student.
  EXPECT_NE(results.find("ECG 3/S-1"), std::string::npos) << results;
  EXPECT_NE(results.find("ECG 1/S-2"), std::string::npos) << results;
  EXPECT_NE(results.find("ECG 4/S-1"), std::string::npos) << results;
}

// A large class list keeps in memory only each student's I.D. and where
// its row lies; the rest of each row is set aside in a temporary file and
// read back whole when asked for (a map of seven strings a student had
// kept over 400 bytes a student).
TEST(Roster, ALargeClassListKeepsAFewBytesAStudentInMemory) {
  if (faults::kSanitized) {
    GTEST_SKIP() << "the sanitizers' allocator keeps its own books";
  }
  constexpr int kStudents = 100000;
  std::string text =
      "Student Number,Last Name,First Name,SIS ID,Username,Email Address,Section\r\n";
  for (int i = 0; i < kStudents; ++i) {
    const std::string id = std::to_string(1000000 + i);
    text += id + ",Okafor,Chidi,S" + id + ",c" + id + ",c" + id + "@school.org,7A\r\n";
  }
  const auto heap_in_use = [] {
    // uordblks counts the bytes in use in the ordinary heap and hblkhd those in blocks mapped on
    // their own. Large vectors usually go to the second kind, so leaving it out could miss most of
    // what the roster keeps.
    const auto info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
  };
  // Taken after the text is built, so its several megabytes are in both readings and cancel out.
  const std::size_t before = heap_in_use();
  const auto parsed = parse_roster(text, gradora::set_aside_in_a_temporary_file());
  const std::size_t kept = heap_in_use() - before;
  ASSERT_TRUE(parsed.roster);
  ASSERT_EQ(parsed.roster->size(), static_cast<std::size_t>(kStudents));
  // A division of whole numbers, so anything below 33 bytes a student passes, which is less than
  // 3.3 MB for the 100000.
  EXPECT_LE(kept / kStudents, 32u);
  const std::optional<gradora::RosterRow> row = parsed.roster->match("1054321").row;
  ASSERT_TRUE(row);
  const gradora::RosterEntry entry = parsed.roster->entry(*row);
  EXPECT_EQ(entry.sis_id + "|" + entry.login + "|" + entry.email + "|" + entry.first_name + "|" +
                entry.last_name + "|" + entry.section + "@" + std::to_string(entry.line),
            "S1054321|c1054321|c1054321@school.org|Chidi|Okafor|7A@54323");
}

TEST(Roster, JoinedIntoEachForm) {
  const auto roster = parse_roster(
      "Student ID,Email,SIS ID,Section,Username,First Name,Last Name\r\n"
      "1001,garcia@school.org,S-1001,7A,mgarcia,María,García\r\n"
      "42,=evil,,7B,,John,\r\n");
  ASSERT_TRUE(roster.roster) << roster.error;
  const std::vector<gradora::ScoredFile> files = {scored("1001", "GARCIA", "MARIA", "ECG (2024)"),
                                                  scored("0042", "SMITH", "JOHN", "ECG (2024)"),
                                                  scored("0042", "SMITH", "JOHN", "Rhythm"),
                                                  scored("1003", "NGUYEN", "LINH", "ECG (2024)")};
  // Student 0042 has two score files, which must come out as one row with two grades. The others
  // have no Rhythm, which is left empty or, in Moodle's form, shown as a dash.
  for (const JoinCase& c : kJoins) {
    SCOPED_TRACE(static_cast<int>(c.form));
    EXPECT_EQ(gradora::csv_text(gradora::gradebook_table(c.form, files, &*roster.roster)), c.csv);
  }
  // Without an email column Moodle's form has no Email address.
  const auto no_email = parse_roster("id,section\r\n1001,7A\r\n");
  // Only 1001 is in this roster and has no Rhythm result, yet the column stays: the exams come
  // from all the score files, also from those whose students get no row.
  EXPECT_EQ(
      gradora::gradebook_table(gradora::GradebookForm::moodle, files, &*no_email.roster).header,
      (std::vector<std::string>{"ID number", "First name", "Last name", "ECG (2024)", "Rhythm"}));
}

}  // namespace
