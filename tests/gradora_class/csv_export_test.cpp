#include "gradora_class/csv_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gradora_class/gradebook_layouts.h"
#include "scores/score_rules.h"

namespace {

using gradora::csv_field;
using gradora::ScoreRecord;

// The long gradebook's line of one record, without the header.
std::string csv_line(const std::string& id, const ScoreRecord& r) {
  const std::string text =
      gradora::csv_text(gradora::gradebook_table(gradora::GradebookForm::long_form, {{id, r}}));
  return text.substr(text.find("\r\n") + 2);
}

// clang-format off
const struct { const char* text; const char* field; } kFields[] = {
    {"SMITH",            "SMITH"},
    {"",                 ""},
    {"ECG, PART 2",      "\"ECG, PART 2\""},
    {"THE \"BIG\" ONE",  "\"THE \"\"BIG\"\" ONE\""},
    {"\"",               "\"\"\"\""},
    {"TWO\r\nLINES",     "\"TWO\r\nLINES\""},
    {"LF\nONLY",         "\"LF\nONLY\""},
    {" BLANKS ",         " BLANKS "},
    {"MÜLLER",           "MÜLLER"},
};
// clang-format on

TEST(CsvExport, FieldsAreQuotedOnlyWhereRfc4180AsksIt) {
  for (const auto& f : kFields) {
    EXPECT_EQ(csv_field(f.text), f.field) << f.text;
  }
}

TEST(CsvExport, HeaderNamesTheColumnsAndEndsInCrLf) {
  EXPECT_EQ(gradora::csv_text(gradora::gradebook_table(gradora::GradebookForm::long_form, {})),
            "id,exam_name,last_name,first_name,number,right,wrong,score,wrong_pages\r\n");
}

TEST(CsvExport, AByteOrderMarkOnlyWhenAsked) {
  const auto table = gradora::gradebook_table(gradora::GradebookForm::long_form, {});
  EXPECT_EQ(gradora::csv_text(table, true).substr(0, 5), "\xEF\xBB\xBFid");
  EXPECT_EQ(gradora::csv_text(table, false).substr(0, 2), "id");
}

ScoreRecord record(float right, float wrong, const std::vector<float>& pages,
                   const char* right_text = "", const char* wrong_text = "") {
  ScoreRecord r;
  r.exam_name = "CARDIOLOGY 1";
  r.last_name = "SMITH";
  r.first_name = "JOHN";
  r.student_id = "1001";
  r.number_right = right;
  r.number_wrong = wrong;
  r.right_text = right_text;
  r.wrong_text = wrong_text;
  gradora::reset_page_flags(r);
  for (const float page : pages) {
    gradora::mark_wrong_page(r, page);
  }
  gradora::settle_score(r);
  return r;
}

struct ScoreCase {
  float right;
  float wrong;
  std::vector<float> pages;
  const char* counts_score_pages;  // the line after the I.D., names and number
  const char* right_text = "";     // the counts as the file spells them
  const char* wrong_text = "";
};

// The sheet's own rules: its rounding, "100" for a perfect test, nothing for
// a record without answers, and the pages the sheet lists.
// clang-format off
const ScoreCase kScores[] = {
    {18,   2,  {4, 11},     "18,2,90.0,4 11"},
    {2,    1,  {},          "2,1,66.7,"},
    {1,    19, {7},         "1,19,5.0,7"},
    {1,    2,  {5},         "1,2,33.3,5"},
    {0,    4,  {2, 9},      "0,4,0.0,2 9"},
    // A perfect test lists no pages on its sheet, whatever the file holds.
    {20,   0,  {3},         "20,0,100.0,"},
    // Neither count above 0: no score; the list stands as on the sheet.
    {0,    0,  {5},         "0,0,,5"},
    {-1,   0,  {},          "-1,0,,"},
    // Pages in ascending order, once each, up to the last one read.
    {17,   3,  {40, 5, 12}, "17,3,85.0,5 12"},
    {17,   3,  {3, 3, 7},   "17,3,85.0,3 7"},
    // Counts as the file holds them; a score too wide for the sheet's
    // places loses only the sheet's "%" mark.
    {0.5f, 2,  {},          "0.5,2,20.0,"},
    {99999,1,  {},          "99999,1,100.0,"},
    // An exact half in the decimal place rounds up, judged on the counts'
    // true ratio, while values just off the half round to the nearer side.
    {9,    7,  {},          "9,7,56.3,"},           // 56.25
    {1,    7,  {},          "1,7,12.5,"},           // 12.5 exactly, nothing to round
    {1,    15, {},          "1,15,6.3,"},           // 6.25
    {3,    13, {},          "3,13,18.8,"},          // 18.75
    {1,    3,  {},          "1,3,25.0,"},
    {1,    1999, {},        "1,1999,0.1,"},         // 0.05
    {1,    2999, {},        "1,2999,0.0,"},         // 0.0333
    {1999, 1,  {},          "1999,1,100.0,"},       // 99.95 rounds up too
    {5,    3,  {},          "5,3,62.5,"},
    {7,    9,  {},          "7,9,43.8,"},           // 43.75
    {0.5f, 7.5f, {},        "0.5,7.5,6.3,"},        // 6.25 with fractional counts
    // No output shows a negative zero.
    {-5,   1000000, {},     "-5,1000000,0.0,",       "-5", "1000000"},
    {-1,   30000, {},       "-1,30000,0.0,"},
    {-1,   3,  {},          "-1,3,-50.0,"},
    // The counts as the file holds them, where that is a number a
    // spreadsheet reads the same; else the value the sheet shows.
    {1e11f, 0, {},          "99999999999,0,100.0,", "99999999999", "0"},
    {3.4028235e38f, 3.4028235e38f, {}, "1e308,1E308,50.0,", "1e308", "1E308"},
    {18,   2,  {4, 11},     "+18,2.0,90.0,4 11",     "+18", "2.0"},
    {18,   2,  {4, 11},     "18,2,90.0,4 11",        "18ABC", "=2"},
    {-5,   7,  {},          "-5,7,-250.0,",         "-5", "7"},
};
// clang-format on

TEST(CsvExport, ScoreAndWrongPagesFollowTheSheet) {
  for (const ScoreCase& s : kScores) {
    SCOPED_TRACE(s.counts_score_pages);
    EXPECT_EQ(csv_line("1001", record(s.right, s.wrong, s.pages, s.right_text, s.wrong_text)),
              std::string("1001,CARDIOLOGY 1,SMITH,JOHN,1001,") + s.counts_score_pages + "\r\n");
  }
}

// The record holds its texts in UTF-8 (the reader's doing); the file name's
// I.D. is code page 437.
TEST(CsvExport, TextsStayUtf8TheIdBecomesUtf8AndAllAreQuotedWhereNeeded) {
  ScoreRecord r = record(18, 2, {4, 11});
  r.exam_name = "ECG, PART 2";
  r.last_name = "MÜLLER";
  r.first_name = "JOSÉ";
  r.student_id = "\"7\"";
  EXPECT_EQ(csv_line("\x80"
                     "1",
                     r),  // C with cedilla
            "Ç1,\"ECG, PART 2\",MÜLLER,JOSÉ,\"\"\"7\"\"\",18,2,90.0,4 11\r\n");
}

// A text a spreadsheet would evaluate gets a leading "'"; a text that only
// holds such a character further on, and the counts, stay as they are.
// clang-format off
// The I.D. comes from the file name in code page 437, whose control
// characters are glyphs in UTF-8; the record's texts are UTF-8 already.
const struct { const char* text; const char* cell; const char* id_cell; } kFormulaTexts[] = {
    {"=H3*0+100",  "'=H3*0+100", "'=H3*0+100"},
    {"+1",         "'+1",        "'+1"},
    {"-2+3",       "'-2+3",      "'-2+3"},
    {"@SUM(A1)",   "'@SUM(A1)",  "'@SUM(A1)"},
    {"\tTAB",      "'\tTAB",     "○TAB"},
    {"\rCR",       "\"'\rCR\"",   "♪CR"},
    {"SMITH=1",    "SMITH=1",    "SMITH=1"},
    {"'QUOTED",    "'QUOTED",    "'QUOTED"},
    {" =BLANK",    " =BLANK",    " =BLANK"},
    {"",           "",           ""},
};
// clang-format on

TEST(CsvExport, TextsThatASpreadsheetWouldEvaluateAreDefended) {
  for (const auto& f : kFormulaTexts) {
    SCOPED_TRACE(f.text);
    ScoreRecord r = record(-1, 3, {}, "-1", "3");
    r.exam_name = f.text;
    r.last_name = f.text;
    r.first_name = f.text;
    r.student_id = f.text;
    const std::string c = f.cell;
    EXPECT_EQ(csv_line(f.text, r),
              f.id_cell + ("," + c + "," + c + "," + c + "," + c + ",-1,3,-50.0,\r\n"));
  }
}

// The same rule for texts that come from elsewhere than a score file.
TEST(CsvExport, ATabOrCarriageReturnInFrontIsDefendedToo) {
  EXPECT_EQ(gradora::spreadsheet_text("\tX"), "'\tX");
  EXPECT_EQ(gradora::spreadsheet_text("\rX"), "'\rX");
  EXPECT_EQ(gradora::spreadsheet_text("X\t"), "X\t");
}

}  // namespace
