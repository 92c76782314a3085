#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gradora_class/class_index.h"
#include "gradora_class/exam_students.h"
#include "gradora_class/gradebook_columns.h"

namespace gradora {

// The item analysis of the class's results: per exam, the spread of the
// scores and, per page that any student missed, how hard it was and how
// well it told the stronger students from the weaker. Figures are kept as
// whole numbers of tenths (scores) or hundredths (shares), rounded to the
// nearest, an exact half away from zero, so every rendering shows the same.

// One page that at least one student of the exam missed.
struct PageFigures {
  int page = 0;
  int missed = 0;                 // students who missed it
  std::int64_t p_hundredths = 0;  // p = 1 - missed / N
  std::int64_t d_hundredths = 0;  // D = p(upper) - p(lower)
};

// Below this many students the upper and lower groups are one to two
// students each, and D says nothing about a page.
constexpr int kFewestStudentsForDiscrimination = 10;
// The upper and lower groups are this share of the students, in percent.
constexpr int kGroupPercent = 27;

struct ExamFigures {
  std::string exam_name;  // UTF-8, as its first file holds it
  int students = 0;       // N: the files of the exam with a score
  int group_size = 0;     // k: the students in each of the upper and lower groups
  // In tenths of a percent; none when N is 0 (and sd when N is 1).
  std::optional<std::int64_t> mean, median, sd, lowest, highest;
  // Students per band of 10 %: 0-9.9, ..., 80-89.9, 90-100; a score below
  // 0 counts in the first band, one above 100 in the last.
  std::array<int, 10> bands{};
  std::vector<PageFigures> pages;  // hardest first, ties by page number
  // The most pages any student answered (right and wrong counted, at most
  // 100), and of those the pages that no student missed.
  int pages_answered = 0;
  int pages_nobody_missed = 0;

  bool discrimination_meaningful() const { return students >= kFewestStudentsForDiscrimination; }
};

// The exams of the files in the order of their names, each exam's files
// found by exam_key. A file without a score (neither count above 0) is
// left out of every figure. Students are ranked by score, highest first,
// ties by I.D. (the `number` of the file) in byte order; the upper and
// lower groups are the first and last k = max(1, floor(0.27 N + 0.5)).
// Of one student's files for one exam only the first counts; the caller
// leaves the others out (see first_file_per_exam).
std::vector<ExamFigures> analyse_exams(const std::vector<ScoredFile>& files);

// The same analysis taking the files one at a time, as they are read: it
// keeps of each file with a score only what the figures need, the
// student's number in the class's index, the score and the pages missed,
// in a few bytes (see ExamStudents).
class ExamAnalysis {
 public:
  // The students and exams of the files added are those of `index`, which
  // must outlive the analysis.
  explicit ExamAnalysis(const ClassIndex& index) : index_(index) {}
  void add(const ScoredFile& file, ClassPlace place);
  std::vector<ExamFigures> figures() &&;

 private:
  struct Exam {
    bool seen = false;
    int pages_answered = 0;  // the most of any student
    ExamStudents students;
  };
  const ClassIndex& index_;
  std::vector<Exam> exams_;  // by the index's exam number
};

// num / den rounded to the nearest whole number, an exact half away from
// zero; den must be above 0.
std::int64_t rounded_ratio(std::int64_t num, std::int64_t den);

}  // namespace gradora
