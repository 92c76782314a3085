#include "gradora_class/roster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gradora_class/csv_export.h"
#include "gradora_class/gradebook_layouts.h"
#include "scores/score_rules.h"

namespace {

using gradora::parse_roster;

struct RosterCase {
  const char* what;
  const char* csv;
  bool has_email;
  // I.D.=email|sis_id|section, one per student, in I.D. order
  std::vector<std::string> students;
};

// clang-format off
const RosterCase kRosters[] = {
    {"all columns", "id,email,sis_id,section\r\n1001,m@school.org,S-1,7A\r\n",
     true, {"1001=m@school.org|S-1|7A"}},
    {"any order and case, other columns left alone, LF line ends",
     "Section,Name,ID\n7B,Smith,1002\n7A,Garcia,1001\n",
     false, {"1001=||7A", "1002=||7B"}},
    {"a byte-order mark and quoted fields",
     "\xEF\xBB\xBFid,\"email\"\r\n\"10,01\",\"a \"\"b\"\"@c\"\r\n",
     true, {"10,01=a \"b\"@c||"}},
    {"short rows, empty lines and rows without an I.D.",
     "id,email,section\r\n1001\r\n\r\n,x@y,7A\r\n1002,z@y\r\n",
     true, {"1001=||", "1002=z@y||"}},
    {"the first row of an I.D. counts", "id,section\r\n7,A\r\n7,B\r\n", false, {"7=||A"}},
    {"no students", "id\r\n", false, {}},
    {"no line end at the end", "id,sis_id\r\n9,S9", false, {"9=|S9|"}},
};
// clang-format on

TEST(Roster, ColumnsFoundByNameAndRowsByIdentity) {
  for (const RosterCase& c : kRosters) {
    SCOPED_TRACE(c.what);
    const auto parsed = parse_roster(c.csv);
    ASSERT_TRUE(parsed.roster) << parsed.error;
    EXPECT_EQ(parsed.roster->has_email, c.has_email);
    std::vector<std::string> students;
    for (const auto& [id, e] : parsed.roster->students) {
      students.push_back(id + "=" + e.email + "|" + e.sis_id + "|" + e.section);
    }
    EXPECT_EQ(students, c.students);
  }
}

TEST(Roster, TextsThatAreNoRosterSayWhy) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"",                         "no header"},
      {"email,section\r\nx,y\r\n", "no id column in the header"},
      {"id\r\n\"1001\r\n",         "a quote is not closed"},
  };
  // clang-format on
  for (const auto& [csv, error] : cases) {
    const auto parsed = parse_roster(csv);
    EXPECT_FALSE(parsed.roster) << csv;
    EXPECT_EQ(parsed.error, error) << csv;
  }
}

gradora::ScoredFile scored(const char* id, const char* last, const char* first) {
  gradora::ScoredFile f{id, {}};
  f.record.exam_name = "ECG 1";
  f.record.last_name = last;
  f.record.first_name = first;
  f.record.student_id = id;
  f.record.number_right = 18;
  f.record.number_wrong = 2;
  gradora::reset_page_flags(f.record);
  gradora::settle_score(f.record);
  return f;
}

// The roster's columns land where Moodle and Canvas map them; a student
// the roster misses keeps the I.D. as SIS User ID and empty roster cells.
TEST(Roster, JoinedIntoMoodleAndCanvas) {
  const auto roster = parse_roster(
      "id,email,sis_id,section\r\n1001,garcia@school.org,S-1001,7A\r\n1002,=evil,,7B\r\n");
  ASSERT_TRUE(roster.roster);
  const std::vector<gradora::ScoredFile> files = {scored("1001", "GARCIA", "MARIA"),
                                                  scored("1002", "SMITH", "JOHN"),
                                                  scored("1003", "NGUYEN", "LINH")};
  EXPECT_EQ(gradora::csv_text(
                gradora::gradebook_table(gradora::GradebookForm::moodle, files, &*roster.roster)),
            "ID number,First name,Last name,Email address,ECG 1\r\n"
            "1001,MARIA,GARCIA,garcia@school.org,90.0\r\n"
            "1002,JOHN,SMITH,'=evil,90.0\r\n"
            "1003,LINH,NGUYEN,,90.0\r\n");
  EXPECT_EQ(gradora::csv_text(
                gradora::gradebook_table(gradora::GradebookForm::canvas, files, &*roster.roster)),
            "Student,ID,SIS User ID,SIS Login ID,Section,ECG 1\r\n"
            "Points Possible,,,,,100\r\n"
            "\"GARCIA, MARIA\",,S-1001,garcia@school.org,7A,90.0\r\n"
            "\"SMITH, JOHN\",,1002,'=evil,7B,90.0\r\n"
            "\"NGUYEN, LINH\",,1003,,,90.0\r\n");
  // Without an email column Moodle's form has no Email address.
  const auto no_email = parse_roster("id,section\r\n1001,7A\r\n");
  EXPECT_EQ(
      gradora::gradebook_table(gradora::GradebookForm::moodle, files, &*no_email.roster).header,
      (std::vector<std::string>{"ID number", "First name", "Last name", "ECG 1"}));
}

}  // namespace
