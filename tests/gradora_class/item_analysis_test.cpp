/*
 * Builds small classes of scored files, has the exams analysed, and compares the figures and their
 * two renderings, the text report and the CSV tables, with values written out in the tests.
 * Figures are compared as displayed text, so a test covers both the arithmetic and the rounding to
 * tenths or hundredths. Each test makes its own students and shares no state with the others.
 */
#include "gradora_class/item_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "gradora_class/csv_export.h"
#include "gradora_class/item_report.h"
#include "scores/score_rules.h"

namespace {

using gradora::ExamFigures;
using gradora::ScoredFile;

// The pages are the missed ones, and their number need not match the wrong answers: nine right and
// seven wrong may come with two pages. The exam comes last with a default, so only tests about
// several exams or long names spell it out.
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
    // The reference holds for this round only, as the next emplace_back may move the files.
    ScoredFile& f = files.emplace_back();
    f.id = s.id;
    f.record.exam_name = s.exam;
    f.record.student_id = s.id;
    f.record.number_right = s.right;
    f.record.number_wrong = s.wrong;
    // The flags are reset before any page is marked, and the score is settled last, when the
    // counts and the pages are both in the record.
    gradora::reset_page_flags(f.record);
    for (const float page : s.pages) {
      gradora::mark_wrong_page(f.record, page);
    }
    gradora::settle_score(f.record);
  }
  return files;
}

// Gives a missing figure a text of its own, so that the tables can tell "none" from a score of
// "0.0"; 732 tenths become "73.2".
std::string shown(const std::optional<std::int64_t>& tenths) {
  return tenths ? gradora::tenths_text(*tenths) : "none";
}

// page missed p D, as the report CSV gives them
std::vector<std::string> pages_of(const ExamFigures& exam) {
  // Keeps the order of the analysis, so comparing two lists also checks how the pages are sorted.
  // "7 1 0.50 1.00" is page 7, missed once, right for half the students, with D at its highest.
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
  // Counts the students with a score, which may be fewer than those listed: a record with no right
  // and no wrong answers is left out.
  int n;
  const char* mean;
  const char* median;
  // The squares are divided by N - 1, so one student has no deviation. For the six scores from 90
  // down to 40 they add up to 1750; 1750 / 5 is 350, whose root shows as 18.7.
  const char* sd;
  const char* lowest;
  const char* highest;
  // With N = 6, 0.27 * 6 + 0.5 is 2.12, so k is 2: a and b are the upper group, e and f the lower.
  // Page 2 is missed by all but a, so p is 1/6, shown as 0.17. In the upper group one of two has
  // it right, in the lower none, which gives D = 0.50.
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
    {"scores far out of range keep sign and size, pages 1 and 100 are both kept",
     {{"A", 1e9f, -999999936.0f, {100}}, {"B", -1, 3, {1}}, {"C", 15, 5, {}}},
     3, "333333341.7", "75.0", "577350262.0", "-50.0", "1000000000.0",
     {"1 1 0.67 1.00", "100 1 0.67 -1.00"}},
};
// clang-format on

TEST(ItemAnalysis, StatisticsAndPages) {
  for (const StatisticsCase& c : kStatistics) {
    SCOPED_TRACE(c.what);
    const auto exams = gradora::analyse_exams(files_of(c.students));
    // Each case has a single exam, and it is listed even when none of its students has a score.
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
  // The first band holds -50.0, 0.0 and 9.9, the last 90.0, 99.95, 100.0 and 500.0. Scores outside
  // the range go to the nearest end band instead of being dropped, so the bands add up to the nine
  // students.
  EXPECT_EQ(exams[0].bands, (std::array<int, 10>{3, 1, 0, 0, 0, 0, 0, 0, 1, 4}));
}

// The exam listed second in the files comes first by name. "rhythm 2" with trailing blanks joins
// "RHYTHM 2", whose first spelling is the one shown, and student 1 counts once in each exam.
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
    // 1463 / 2 is the mean of 90.0 and 56.3 in tenths: 731.5 becomes 732, and its negative -732. A
    // third goes to zero from either side.
    EXPECT_EQ(gradora::rounded_ratio(num, den), rounded) << num << "/" << den;
  }
  // The sign has to survive a whole part of zero, which as a plain number would lose it.
  EXPECT_EQ(gradora::tenths_text(-3), "-0.3");
  EXPECT_EQ(gradora::tenths_text(0), "0.0");
  EXPECT_EQ(gradora::hundredths_text(-100), "-1.00");
  EXPECT_EQ(gradora::hundredths_text(7), "0.07");
}

// The text and the CSV are renderings of the same figures.
TEST(ItemReport, TextAndCsvOfOneExam) {
  // The same two students have D = 1.00 and -1.00 for pages 7 and 11 in the statistics above. Here
  // both renderings withhold it, so the figure is still computed and only its display depends on
  // the class size.
  const auto exams = gradora::analyse_exams(files_of({{"A", 18, 2, {4, 11}}, {"B", 9, 7, {4, 7}}}));
  // 20 pages count as answered, from A's 18 right and 2 wrong; B reaches only 16. Pages 4, 7 and
  // 11 were missed by someone, which leaves 17.
  const std::vector<std::string> expected = {
      std::string(79, '='),
      "                              VELTRACOR ITEM ANALYSIS",
      "",
      "EXAM NAME : ECG 1",
      std::string(79, '-'),
      "STUDENTS        2",
      "MEAN         73.2   MEDIAN       73.2   SD           23.8",
      "LOWEST       56.3   HIGHEST      90.0",
      "UPPER AND LOWER GROUPS: THE TOP AND BOTTOM 27 % BY SCORE, 1 STUDENT EACH",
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
      "   4         2        0.00               --",
      "   7         1        0.50               --",
      "  11         1        0.50               --",
      "P CORRECT: THE SHARE OF THE STUDENTS WHO DID NOT MISS THE PAGE",
      "DISCRIMINATION (D): P CORRECT IN THE UPPER GROUP MINUS P CORRECT IN THE LOWER",
      "D IS NOT MEANINGFUL WITH FEWER THAN 10 STUDENTS: SHOWN AS --",
      "PAGES NOBODY MISSED: 17 OF THE 20 ANSWERED",
      std::string(79, '='),
  };
  EXPECT_EQ(gradora::report_lines(exams[0]), expected);
  EXPECT_EQ(gradora::csv_text(gradora::page_table(exams)),
            "exam_name,page,missed,p_correct,discrimination\r\n"
            "ECG 1,4,2,0.00,\r\nECG 1,7,1,0.50,\r\nECG 1,11,1,0.50,\r\n");
  // The page table leaves D blank, so the reason is given here, in the summary's own column.
  EXPECT_EQ(
      gradora::csv_text(gradora::summary_table(exams)),
      "exam_name,students,mean,median,sd,min,max,group_percent,group_size,discrimination,"
      "pages_answered,pages_nobody_missed\r\n"
      "ECG 1,2,73.2,73.2,23.8,56.3,90.0,27,1,not meaningful: fewer than 10 students,20,17\r\n");
}

// What the report says of its figures: k, whether D is a figure, the
// bars' scale and the pages nobody missed, as N grows.
TEST(ItemReport, SaysWhatItsFiguresAre) {
  struct Case {
    const char* what;
    int students;
    int wrong;  // each student's wrong answers: pages 1 to `wrong`
    // k follows max(1, floor(0.27 N + 0.5)): one student gives 0.77 and is raised to 1, nine give
    // 2.93 and so 2, ten give 3.2 and so 3, and both 50 and 51 stay at 14.
    int k;
    const char* d_of_page_1;  // as the text shows it
    const char* d_in_csv;
    bool scaled;
    int answered;
    int nobody_missed;
  };
  // clang-format off
  const Case cases[] = {
      {"one student",     1,  2, 1,  "--",   "",     false, 20, 18},
      {"nine",            9,  3, 2,  "--",   "",     false, 20, 17},
      {"ten: D a figure", 10, 1, 3,  "0.00", "0.00", false, 20, 19},
      {"fifty in a band", 50, 0, 14, "",     "",     false, 20, 20},
      {"51: scaled bars", 51, 5, 14, "0.00", "0.00", true,  20, 15},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Student> students;
    for (int i = 0; i < c.students; ++i) {
      std::vector<float> pages;
      for (int page = 1; page <= c.wrong; ++page) {
        pages.push_back(static_cast<float>(page));
      }
      // All students carry the same I.D., yet each file must count as a student of its own: the
      // analysis does not merge them.
      students.push_back(
          {"S", static_cast<float>(20 - c.wrong), static_cast<float>(c.wrong), pages});
    }
    const auto exams = gradora::analyse_exams(files_of(students));
    ASSERT_EQ(exams.size(), 1u);
    const ExamFigures& e = exams[0];
    EXPECT_EQ(e.group_size, c.k);
    EXPECT_EQ(e.pages_answered, c.answered);
    EXPECT_EQ(e.pages_nobody_missed, c.nobody_missed);
    const std::vector<std::string> lines = gradora::report_lines(e);
    // Compares whole lines, so spacing and wording must match exactly.
    const auto has = [&](const std::string& text) {
      return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(has("UPPER AND LOWER GROUPS: THE TOP AND BOTTOM 27 % BY SCORE, " +
                    std::to_string(c.k) + (c.k == 1 ? " STUDENT EACH" : " STUDENTS EACH")));
    // Checked both ways: the line must be there for 51 students and absent for 50, where one #
    // still stands for one student.
    EXPECT_EQ(has("BARS SCALED: 50 # STAND FOR " + std::to_string(c.students) + " STUDENTS"),
              c.scaled);
    // The note belongs to the page list, so with no page missed it is absent even though the
    // expected D is blank.
    EXPECT_EQ(has("D IS NOT MEANINGFUL WITH FEWER THAN 10 STUDENTS: SHOWN AS --"),
              std::string(c.d_in_csv).empty() && c.wrong > 0);
    EXPECT_TRUE(has("PAGES NOBODY MISSED: " + std::to_string(c.nobody_missed) + " OF THE " +
                    std::to_string(c.answered) + " ANSWERED"));
    const auto pages = gradora::page_table(exams);
    if (c.wrong == 0) {
      EXPECT_TRUE(pages.lines.empty());
      EXPECT_TRUE(has("NO PAGE WAS MISSED"));
      // Without missed pages there is no first row to look at, and at(0) below would throw.
      continue;
    }
    // All listed pages are missed equally often and ties go by page, so the first row is page 1.
    // Everyone missed it, so p is 0.00 in both groups and so is D, shown from ten students on.
    EXPECT_EQ(pages.lines.at(0).at(4), c.d_in_csv);
    char page_1[96];
    std::snprintf(page_1, sizeof page_1, "   1  %8d        0.00  %15s", c.students, c.d_of_page_1);
    EXPECT_TRUE(has(page_1)) << page_1;
  }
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
  // A perfect test joins the 500 students at 90.0 in the last band, making 501, enough to need
  // scaled bars.
  many.push_back({"Y", 1, 0, {}, many[0].exam});
  const auto exams = gradora::analyse_exams(files_of(many));
  for (const std::string& line : gradora::report_lines(exams[0])) {
    EXPECT_LE(line.size(), 80u) << line;
  }
  // The fixed index also shows that the long exam name keeps to one line: a second line would push
  // the last band from place 20 and the scale note from 21.
  EXPECT_EQ(gradora::report_lines(exams[0])[20], " 90 - 100  %       501  " + std::string(50, '#'));
  EXPECT_EQ(gradora::report_lines(exams[0])[21], "BARS SCALED: 50 # STAND FOR 501 STUDENTS");
}

}  // namespace
