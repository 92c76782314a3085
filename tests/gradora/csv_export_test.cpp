#include "gradora/csv_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gradora/score_rules.h"

namespace {

using gradora::csv_field;
using gradora::csv_line;
using gradora::ScoreRecord;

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
  EXPECT_EQ(gradora::csv_header(),
            "id,exam_name,last_name,first_name,number,right,wrong,score,wrong_pages\r\n");
}

ScoreRecord record(float right, float wrong, const std::vector<float>& pages) {
  ScoreRecord r;
  r.exam_name = "CARDIOLOGY 1";
  r.last_name = "SMITH";
  r.first_name = "JOHN";
  r.student_id = "1001";
  r.number_right = right;
  r.number_wrong = wrong;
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
};
// clang-format on

TEST(CsvExport, ScoreAndWrongPagesFollowTheSheet) {
  for (const ScoreCase& s : kScores) {
    SCOPED_TRACE(s.counts_score_pages);
    EXPECT_EQ(csv_line("1001", record(s.right, s.wrong, s.pages)),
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

}  // namespace
