#include "gradora_class/item_analysis.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gradora_class/csv_export.h"
#include "gradora_class/item_report.h"
#include "scores/score_rules.h"

namespace {

using gradora::ExamFigures;
using gradora::ScoredFile;

struct Student {
  const char* id;
  float right;
  float wrong;
  std::vector<float> pages;
  const char* exam = "ECG 1";
};

std::vector<ScoredFile> files_of(const std::vector<Student>& students) {
  std::vector<ScoredFile> files;
  for (const Student& s : students) {
    ScoredFile& f = files.emplace_back();
    f.id = s.id;
    f.record.exam_name = s.exam;
    f.record.student_id = s.id;
    f.record.number_right = s.right;
    f.record.number_wrong = s.wrong;
    gradora::reset_page_flags(f.record);
    for (const float page : s.pages) {
      gradora::mark_wrong_page(f.record, page);
    }
    gradora::settle_score(f.record);
  }
  return files;
}

std::string shown(const std::optional<std::int64_t>& tenths) {
  return tenths ? gradora::tenths_text(*tenths) : "none";
}

// page missed p D, as the report CSV gives them
std::vector<std::string> pages_of(const ExamFigures& exam) {
  std::vector<std::string> pages;
  for (const auto& p : exam.pages) {
    pages.push_back(std::to_string(p.page) + " " + std::to_string(p.missed) + " " +
                    gradora::hundredths_text(p.p_hundredths) + " " +
                    gradora::hundredths_text(p.d_hundredths));
  }
  return pages;
}

struct StatisticsCase {
  const char* what;
  std::vector<Student> students;
  int n;
  const char* mean;
  const char* median;
  const char* sd;
  const char* lowest;
  const char* highest;
  std::vector<std::string> pages;
};

// Figures worked out by hand. Students rank by score, highest first, ties
// by I.D.; k = max(1, floor(0.27 N + 0.5)) of them are the upper and the
// lower group.
// clang-format off
const StatisticsCase kStatistics[] = {
    {"N = 1: no deviation, the one student is both groups",
     {{"7", 17, 3, {5}}},
     1, "85.0", "85.0", "none", "85.0", "85.0", {"5 1 0.00 0.00"}},
    {"N = 2: means of exact halves round up, k = 1",
     {{"A", 18, 2, {4, 11}}, {"B", 9, 7, {4, 7}}},
     2, "73.2", "73.2", "23.8", "56.3", "90.0",
     {"4 2 0.00 0.00", "7 1 0.50 1.00", "11 1 0.50 -1.00"}},
    {"all scores equal: ties ranked by I.D. in byte order",
     {{"4", 15, 5, {3}}, {"3", 15, 5, {3}}, {"10", 15, 5, {3}}, {"1", 15, 5, {3, 9}}},
     4, "75.0", "75.0", "0.0", "75.0", "75.0", {"3 4 0.00 0.00", "9 1 0.75 -1.00"}},
    {"no page missed: perfect tests list none, a record without answers counts nowhere",
     {{"1", 20, 0, {}}, {"2", 10, 0, {3}}, {"3", 0, 0, {5}}},
     2, "100.0", "100.0", "0.0", "100.0", "100.0", {}},
    {"k = 2 of N = 6, hardest first and ties by page; D = p(upper) - p(lower)",
     {{"a", 9, 1, {8}}, {"b", 8, 2, {2, 8}}, {"c", 7, 3, {2, 5, 8}}, {"d", 6, 4, {2, 5, 6, 7}},
      {"e", 5, 5, {2, 5, 6, 7, 9}}, {"f", 4, 6, {1, 2, 5, 6, 7, 9}}},
     6, "65.0", "65.0", "18.7", "40.0", "90.0",
     {"2 5 0.17 0.50", "5 4 0.33 1.00", "6 3 0.50 1.00", "7 3 0.50 1.00", "8 3 0.50 -1.00",
      "9 2 0.67 1.00", "1 1 0.83 0.50"}},
    {"no student with a score",
     {{"1", 0, 0, {4}}},
     0, "none", "none", "none", "none", "none", {}},
};
// clang-format on

TEST(ItemAnalysis, StatisticsAndPages) {
  for (const StatisticsCase& c : kStatistics) {
    SCOPED_TRACE(c.what);
    const auto exams = gradora::analyse_exams(files_of(c.students));
    ASSERT_EQ(exams.size(), 1u);
    const ExamFigures& e = exams[0];
    EXPECT_EQ(e.exam_name, "ECG 1");
    EXPECT_EQ(e.students, c.n);
    EXPECT_EQ(shown(e.mean), c.mean);
    EXPECT_EQ(shown(e.median), c.median);
    EXPECT_EQ(shown(e.sd), c.sd);
    EXPECT_EQ(shown(e.lowest), c.lowest);
    EXPECT_EQ(shown(e.highest), c.highest);
    EXPECT_EQ(pages_of(e), c.pages);
  }
}

TEST(ItemAnalysis, BandsOfTenPercentTheLastTakingOneHundred) {
  const auto exams = gradora::analyse_exams(files_of({
      {"1", 99, 901, {}},   // 9.9
      {"2", 1, 9, {}},      // 10.0
      {"3", 899, 101, {}},  // 89.9
      {"4", 90, 10, {}},    // 90.0
      {"5", 0, 5, {}},      // 0.0
      {"6", 7, 0, {}},      // 100.0
      {"7", -1, 3, {}},     // -50.0, below the first band
      {"8", 5, -4, {}},     // 500.0, above the last
      {"9", 1999, 1, {}},   // 99.95 shows 100.0
  }));
  ASSERT_EQ(exams.size(), 1u);
  EXPECT_EQ(exams[0].bands, (std::array<int, 10>{3, 1, 0, 0, 0, 0, 0, 0, 1, 4}));
}

TEST(ItemAnalysis, ExamsByNameEachWithItsOwnStudents) {
  const auto exams = gradora::analyse_exams(files_of({
      {"1", 9, 1, {3}, "RHYTHM 2"},
      {"1", 5, 5, {4}, "ECG 1"},
      {"2", 8, 2, {3}, "rhythm 2  "},
  }));
  ASSERT_EQ(exams.size(), 2u);
  EXPECT_EQ(exams[0].exam_name, "ECG 1");
  EXPECT_EQ(exams[0].students, 1);
  EXPECT_EQ(exams[1].exam_name, "RHYTHM 2");
  EXPECT_EQ(exams[1].students, 2);
  EXPECT_EQ(pages_of(exams[1]), (std::vector<std::string>{"3 2 0.00 0.00"}));
}

TEST(ItemAnalysis, RoundedRatiosTakeAnExactHalfAwayFromZero) {
  // clang-format off
  const std::tuple<std::int64_t, std::int64_t, std::int64_t> cases[] = {
      {1463, 2, 732}, {-1463, 2, -732}, {1, 3, 0}, {2, 3, 1}, {-1, 3, 0}, {5, 10, 1},
      {4, 10, 0}, {0, 7, 0}, {100, 1, 100},
  };
  // clang-format on
  for (const auto& [num, den, rounded] : cases) {
    EXPECT_EQ(gradora::rounded_ratio(num, den), rounded) << num << "/" << den;
  }
  EXPECT_EQ(gradora::tenths_text(-3), "-0.3");
  EXPECT_EQ(gradora::tenths_text(0), "0.0");
  EXPECT_EQ(gradora::hundredths_text(-100), "-1.00");
  EXPECT_EQ(gradora::hundredths_text(7), "0.07");
}

// The text and the CSV are renderings of the same figures.
TEST(ItemReport, TextAndCsvOfOneExam) {
  const auto exams = gradora::analyse_exams(files_of({{"A", 18, 2, {4, 11}}, {"B", 9, 7, {4, 7}}}));
  const std::vector<std::string> expected = {
      std::string(79, '='),
      "                              VELTRACOR ITEM ANALYSIS",
      "",
      "EXAM NAME : ECG 1",
      std::string(79, '-'),
      "STUDENTS        2",
      "MEAN         73.2   MEDIAN       73.2   SD           23.8",
      "LOWEST       56.3   HIGHEST      90.0",
      "",
      "SCORES         STUDENTS",
      "  0 -  9.9 %         0",
      " 10 - 19.9 %         0",
      " 20 - 29.9 %         0",
      " 30 - 39.9 %         0",
      " 40 - 49.9 %         0",
      " 50 - 59.9 %         1  #",
      " 60 - 69.9 %         0",
      " 70 - 79.9 %         0",
      " 80 - 89.9 %         0",
      " 90 - 100  %         1  #",
      "",
      "PAGE    MISSED   P CORRECT   DISCRIMINATION",
      "   4         2        0.00             0.00",
      "   7         1        0.50             1.00",
      "  11         1        0.50            -1.00",
      std::string(79, '='),
  };
  EXPECT_EQ(gradora::report_lines(exams[0]), expected);
  EXPECT_EQ(gradora::csv_text(gradora::page_table(exams)),
            "exam_name,page,missed,p_correct,discrimination\r\n"
            "ECG 1,4,2,0.00,0.00\r\nECG 1,7,1,0.50,1.00\r\nECG 1,11,1,0.50,-1.00\r\n");
  EXPECT_EQ(gradora::csv_text(gradora::summary_table(exams)),
            "exam_name,students,mean,median,sd,min,max\r\nECG 1,2,73.2,73.2,23.8,56.3,90.0\r\n");
}

TEST(ItemReport, LinesFitEightyColumnsWhateverTheFigures) {
  std::vector<Student> many;
  for (int i = 0; i < 500; ++i) {
    many.push_back({"X",
                    9,
                    1,
                    {1, 100},
                    "A VERY LONG EXAM NAME THAT GOES ON AND ON PAST THE END OF "
                    "A PRINTED LINE OF EIGHTY COLUMNS"});
  }
  many.push_back({"Y", 1, 0, {}, many[0].exam});
  const auto exams = gradora::analyse_exams(files_of(many));
  for (const std::string& line : gradora::report_lines(exams[0])) {
    EXPECT_LE(line.size(), 80u) << line;
  }
  EXPECT_EQ(gradora::report_lines(exams[0])[19], " 90 - 100  %       501  " + std::string(50, '#'));
}

}  // namespace
