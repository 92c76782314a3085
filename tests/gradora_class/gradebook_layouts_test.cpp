#include "gradora_class/gradebook_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gradora_class/csv_export.h"
#include "scores/score_rules.h"

namespace {

using gradora::GradebookForm;
using gradora::ScoredFile;

ScoredFile scored(const char* file_id, const char* exam, const char* last, const char* first,
                  const char* id, float right, float wrong) {
  ScoredFile f{file_id, {}};
  f.record.exam_name = exam;
  f.record.last_name = last;
  f.record.first_name = first;
  f.record.student_id = id;
  f.record.number_right = right;
  f.record.number_wrong = wrong;
  gradora::reset_page_flags(f.record);
  gradora::settle_score(f.record);
  return f;
}

// Three students over two exams, in the order of a listing: an exam
// spelled in another case and with trailing blanks is the same exam, a
// record without answers has no score, a second file of a student for an
// exam leaves the first score, and a name a spreadsheet would evaluate.
std::vector<ScoredFile> small_class() {
  return {
      scored("2A", "ECG 2", "NGUYEN", "LINH", "S2", 9, 7),
      scored("1A", "ECG 1", "SMITH", "JOHN", "S1", 18, 2),
      scored("1B", "ECG 2", "SMITH", "JOHN", "S1", 20, 0),
      scored("2B", "ecg 1  ", "NGUYEN", "LINH", "S2", 0, 0),
      scored("3A", "ECG 1", "=EVIL", "ANNA", "S3", 1, 1),
      scored("3B", "Ecg 1", "=EVIL", "ANNA", "S3", 0, 5),
      scored("4A", "A, B", "MÜLLER", "JOSÉ", "S4", 3, 1),
  };
}

struct FormCase {
  GradebookForm form;
  const char* csv;
};

// clang-format off
const FormCase kForms[] = {
    {GradebookForm::wide,
     "id,last_name,first_name,\"A, B\",ECG 1,ECG 2\r\n"
     "S2,NGUYEN,LINH,,,56.3\r\n"
     "S1,SMITH,JOHN,,90.0,100.0\r\n"
     "S3,'=EVIL,ANNA,,50.0,\r\n"
     "S4,MÜLLER,JOSÉ,75.0,,\r\n"},
    {GradebookForm::moodle,
     "ID number,First name,Last name,\"A, B\",ECG 1,ECG 2\r\n"
     "S2,LINH,NGUYEN,-,-,56.3\r\n"
     "S1,JOHN,SMITH,-,90.0,100.0\r\n"
     "S3,ANNA,'=EVIL,-,50.0,-\r\n"
     "S4,JOSÉ,MÜLLER,75.0,-,-\r\n"},
    {GradebookForm::canvas,
     "Student,ID,SIS User ID,SIS Login ID,Section,\"A, B\",ECG 1,ECG 2\r\n"
     "Points Possible,,,,,100,100,100\r\n"
     "\"NGUYEN, LINH\",,S2,,,,,56.3\r\n"
     "\"SMITH, JOHN\",,S1,,,,90.0,100.0\r\n"
     "\"'=EVIL, ANNA\",,S3,,,,50.0,\r\n"
     "\"MÜLLER, JOSÉ\",,S4,,,75.0,,\r\n"},
    {GradebookForm::brightspace,
     "OrgDefinedId,Username,\"A, B Points Grade\",ECG 1 Points Grade,ECG 2 Points Grade,"
     "End-of-Line Indicator\r\n"
     "S2,,,,56.3,#\r\n"
     "S1,,,90.0,100.0,#\r\n"
     "S3,,,50.0,,#\r\n"
     "S4,,75.0,,,#\r\n"},
    {GradebookForm::blackboard,
     "\"Last Name\",\"First Name\",\"Username\",\"Student ID\",\"A, B [Total Pts: 100 Score]\","
     "\"ECG 1 [Total Pts: 100 Score]\",\"ECG 2 [Total Pts: 100 Score]\"\r\n"
     "\"NGUYEN\",\"LINH\",\"S2\",\"S2\",\"\",\"\",\"56.3\"\r\n"
     "\"SMITH\",\"JOHN\",\"S1\",\"S1\",\"\",\"90.0\",\"100.0\"\r\n"
     "\"'=EVIL\",\"ANNA\",\"S3\",\"S3\",\"\",\"50.0\",\"\"\r\n"
     "\"MÜLLER\",\"JOSÉ\",\"S4\",\"S4\",\"75.0\",\"\",\"\"\r\n"},
};
// clang-format on

TEST(GradebookForms, WideFormsHoldAScoreColumnPerExam) {
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(static_cast<int>(c.form));
    EXPECT_EQ(gradora::csv_text(gradora::gradebook_table(c.form, small_class())), c.csv);
  }
}

// What the learning systems' import pages ask of a file: Moodle maps a
// column to a user field by its label ("ID number", "Email address") and
// any other column to a grade item; Canvas wants "Student", "ID", "SIS
// User ID", "SIS Login ID" and "Section" before the assignments, and reads
// a "Points Possible" line under the header.
TEST(GradebookForms, HeadersAreThoseTheImportsMap) {
  const auto moodle = gradora::gradebook_table(GradebookForm::moodle, small_class());
  EXPECT_EQ(std::vector<std::string>(moodle.header.begin(), moodle.header.begin() + 3),
            (std::vector<std::string>{"ID number", "First name", "Last name"}));
  const auto canvas = gradora::gradebook_table(GradebookForm::canvas, small_class());
  EXPECT_EQ(std::vector<std::string>(canvas.header.begin(), canvas.header.begin() + 5),
            (std::vector<std::string>{"Student", "ID", "SIS User ID", "SIS Login ID", "Section"}));
  ASSERT_FALSE(canvas.lines.empty());
  EXPECT_EQ(canvas.lines[0][0], "Points Possible");
  for (const auto* table : {&moodle, &canvas}) {
    for (const auto& line : table->lines) {
      EXPECT_EQ(line.size(), table->header.size());
    }
  }
}

// Canvas reads a header ending in "(digits)" as an assignment's own
// number; such an ending is written so that it is the exam's name.
TEST(GradebookForms, CanvasNeverTakesAnExamNameForAnAssignmentNumber) {
  // clang-format off
  const std::pair<const char*, const char*> names[] = {
      {"ECG (2024)",  "ECG [2024]"},
      {"ECG(7)",      "ECG[7]"},
      {"ECG (2024) ", "ECG [2024]"},
      {"ECG (A1)",    "ECG (A1)"},
      {"ECG ()",      "ECG ()"},
      {"(12) ECG",    "(12) ECG"},
      {"ECG (1) (2)", "ECG (1) [2]"},
  };
  // clang-format on
  for (const auto& [name, header] : names) {
    const auto table =
        gradora::gradebook_table(GradebookForm::canvas, {scored("1", name, "A", "B", "1", 1, 1)});
    EXPECT_EQ(table.header.back(), header) << name;
  }
}

TEST(GradebookForms, NoFilesGiveTheHeaderAlone) {
  EXPECT_EQ(gradora::csv_text(gradora::gradebook_table(GradebookForm::wide, {})),
            "id,last_name,first_name\r\n");
  EXPECT_EQ(gradora::csv_text(gradora::gradebook_table(GradebookForm::canvas, {})),
            "Student,ID,SIS User ID,SIS Login ID,Section\r\nPoints Possible,,,,\r\n");
}

TEST(GradebookForms, ExamKeysIgnoreCaseOfEveryLetterAndTrailingBlanks) {
  // clang-format off
  const std::pair<const char*, const char*> keys[] = {
      {"ECG 1", "ECG 1"}, {"ecg 1", "ECG 1"}, {"Ecg 1   ", "ECG 1"}, {"  ECG", "  ECG"},
      {"", ""}, {"   ", ""}, {"m\x81ller", "M\x81LLER"},
      {"écg avancé ", "ÉCG AVANCÉ"}, {"ÉCG AVANCÉ", "ÉCG AVANCÉ"}, {"rythme ñ ÿ", "RYTHME Ñ Ÿ"},
  };
  // clang-format on
  for (const auto& [name, key] : keys) {
    EXPECT_EQ(gradora::exam_key(name), key) << name;
  }
}

}  // namespace
