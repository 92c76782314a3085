#include "scores/score_rules.h"

#include <cmath>

namespace gradora {
namespace {

constexpr float kPerfectScore = 100.0f;

// The page a number names, or 0 when it names none of the 100 pages.
int page_of(float number) {
  if (!(number >= 1.0f && number <= static_cast<float>(ScoreRecord::pages)) ||
      std::floor(number) != number) {
    return 0;
  }
  return static_cast<int>(number);
}

// The highest page the list looks at; a record filled by hand may hold
// any `last_page`, so it is kept within the table.
int last_page_looked_at(float last_page) {
  if (!(last_page >= 1.0f)) {
    return 0;
  }
  if (last_page >= static_cast<float>(ScoreRecord::pages)) {
    return ScoreRecord::pages;
  }
  return static_cast<int>(std::floor(last_page));
}

// right / answers x 1000, rounded half away from zero. The counts are
// single-precision values, so in double precision 1000 x right and
// 2000 x right are exact, and so is (2t + 1) x answers wherever the ratio
// can be an exact half of a tenth (the counts then lie within a factor of
// 2000 of each other): the comparison decides the half exactly.
double tenths_of_ratio(double right, double answers) {
  const bool negative = (right < 0) != (answers < 0);
  const double numerator = std::fabs(right);
  const double denominator = std::fabs(answers);
  const double tenths = numerator * 1000.0 / denominator;
  if (!std::isfinite(tenths) || tenths >= 0x1p52) {
    return negative ? -tenths : tenths;
  }
  double whole = std::floor(tenths);
  if (2000.0 * numerator >= (2.0 * whole + 1.0) * denominator) {
    whole += 1.0;
  }
  return negative && whole != 0.0 ? -whole : whole;
}

}  // namespace

float shown_score(const ScoreRecord& r) {
  const double right = r.number_right;
  const double answers = right + static_cast<double>(r.number_wrong);
  if (answers == 0.0) {
    return 0.0f;
  }
  return static_cast<float>(tenths_of_ratio(right, answers) / 10.0);
}

ScoreCase score_case(const ScoreRecord& r) {
  if (r.number_wrong == 0.0f && r.number_right > 0.0f) {
    return ScoreCase::perfect;
  }
  if (r.number_right > 0.0f || r.number_wrong > 0.0f) {
    return ScoreCase::computed;
  }
  return ScoreCase::no_answers;
}

float computed_score(const ScoreRecord& r) {
  const float answers = r.number_right + r.number_wrong;
  if (answers == 0.0f) {
    return 0.0f;
  }
  return r.number_right / answers * 100.0f;
}

ScoreCase settle_score(ScoreRecord& r) {
  const ScoreCase sheet_case = score_case(r);
  switch (sheet_case) {
    case ScoreCase::perfect:
      r.score = kPerfectScore;
      break;
    case ScoreCase::computed:
      r.score = computed_score(r);
      break;
    case ScoreCase::no_answers:
      r.score = 0.0f;
      break;
  }
  return sheet_case;
}

bool has_wrong_answer_label(const ScoreRecord& r) { return r.score < kPerfectScore; }

void reset_page_flags(ScoreRecord& r) {
  r.right_flag.fill(true);
  r.wrong_flag.fill(false);
}

void mark_wrong_page(ScoreRecord& r, float page) {
  if (const int p = page_of(page); p != 0) {
    r.last_page = page;
    r.right_flag[p - 1] = false;
    r.wrong_flag[p - 1] = true;
  }
}

std::vector<int> wrong_pages(const ScoreRecord& r) {
  std::vector<int> pages;
  for (int page = 1; page <= last_page_looked_at(r.last_page); ++page) {
    if (r.wrong_flag[page - 1] && !r.right_flag[page - 1]) {
      pages.push_back(page);
    }
  }
  return pages;
}

}  // namespace gradora
