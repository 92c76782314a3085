#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

struct ExamFigures {
  std::string exam_name;  // code page 437, as its first file holds it
  int students = 0;       // N: the files of the exam with a score
  // In tenths of a percent; none when N is 0 (and sd when N is 1).
  std::optional<std::int64_t> mean, median, sd, lowest, highest;
  // Students per band of 10 %: 0-9.9, ..., 80-89.9, 90-100; a score below
  // 0 counts in the first band, one above 100 in the last.
  std::array<int, 10> bands{};
  std::vector<PageFigures> pages;  // hardest first, ties by page number
};

// The exams of the files in the order of their names, each exam's files
// found by exam_key. A file without a score (neither count above 0) is
// left out of every figure. Students are ranked by score, highest first,
// ties by I.D. (the `number` of the file) in byte order; the upper and
// lower groups are the first and last k = max(1, floor(0.27 N + 0.5)).
std::vector<ExamFigures> analyse_exams(const std::vector<ScoredFile>& files);

// num / den rounded to the nearest whole number, an exact half away from
// zero; den must be above 0.
std::int64_t rounded_ratio(std::int64_t num, std::int64_t den);

}  // namespace gradora
