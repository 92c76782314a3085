#include "gradora_class/item_analysis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string_view>

#include "gradora_class/gradebook_layouts.h"
#include "scores/score_rules.h"

namespace gradora {
namespace {

// Scores beyond a billion percent (counts no quiz writes) are taken as
// that much, so the sums below stay exact in 64 bits.
constexpr double kLargestTenths = 1e10;

using Student = ExamAnalysis::Student;

// Right and wrong together, as whole pages of the quiz's 100.
int pages_answered(const ScoreRecord& r) {
  const double answered = static_cast<double>(r.number_right) + r.number_wrong;
  return std::isnan(answered)
             ? 0
             : static_cast<int>(std::clamp(answered, 0.0, double{ScoreRecord::pages}));
}

// The score as the gradebook's score column shows it, in tenths; none for
// a file without one.
std::optional<std::int64_t> score_tenths(const ScoredFile& file) {
  const std::string text = gradebook_column("score").value(file);
  if (text.empty()) {
    return std::nullopt;
  }
  const double value = std::strtod(text.c_str(), nullptr) * 10.0;
  if (std::isnan(value)) {
    return std::nullopt;
  }
  return std::llround(std::clamp(value, -kLargestTenths, kLargestTenths));
}

// The pages the gradebook lists for the file: none for a perfect test.
std::vector<int> missed_pages(const ScoreRecord& r) {
  return score_case(r) == ScoreCase::perfect ? std::vector<int>{} : wrong_pages(r);
}

int band_of(std::int64_t tenths) {
  return static_cast<int>(std::clamp<std::int64_t>(tenths / 100, 0, 9));
}

std::int64_t median_of(const std::vector<Student>& ranked) {
  const std::size_t n = ranked.size();
  if (n % 2 == 1) {
    return ranked[n / 2].tenths;
  }
  return rounded_ratio(ranked[n / 2 - 1].tenths + ranked[n / 2].tenths, 2);
}

// The sample standard deviation, n - 1, from exact sums of the tenths.
std::int64_t sd_of(const std::vector<Student>& students) {
  const auto n = static_cast<long double>(students.size());
  long double sum = 0;
  for (const Student& s : students) {
    sum += static_cast<long double>(s.tenths);
  }
  const long double mean = sum / n;
  long double squares = 0;
  for (const Student& s : students) {
    const long double d = static_cast<long double>(s.tenths) - mean;
    squares += d * d;
  }
  return std::llround(std::sqrt(static_cast<double>(squares / (n - 1))));
}

void fill_score_figures(ExamFigures& exam, const std::vector<Student>& ranked) {
  exam.students = static_cast<int>(ranked.size());
  if (ranked.empty()) {
    return;
  }
  std::int64_t sum = 0;
  for (const Student& s : ranked) {
    sum += s.tenths;
    ++exam.bands[band_of(s.tenths)];
  }
  exam.mean = rounded_ratio(sum, exam.students);
  exam.median = median_of(ranked);
  exam.highest = ranked.front().tenths;
  exam.lowest = ranked.back().tenths;
  if (ranked.size() > 1) {
    exam.sd = sd_of(ranked);
  }
}

int missed_among(const std::vector<Student>& ranked, std::size_t from, std::size_t count,
                 int page) {
  int missed = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    const auto& pages = ranked[i].missed_pages;
    missed += std::binary_search(pages.begin(), pages.end(), page) ? 1 : 0;
  }
  return missed;
}

void fill_page_figures(ExamFigures& exam, const std::vector<Student>& ranked) {
  const auto n = static_cast<std::int64_t>(ranked.size());
  std::map<int, int> missed;
  for (const Student& s : ranked) {
    for (const int page : s.missed_pages) {
      ++missed[page];
    }
  }
  const std::size_t k =
      static_cast<std::size_t>(std::max<std::int64_t>(1, (kGroupPercent * n + 50) / 100));
  exam.group_size = ranked.empty() ? 0 : static_cast<int>(k);
  for (const Student& s : ranked) {
    exam.pages_answered = std::max(exam.pages_answered, s.pages_answered);
  }
  for (int page = 1; page <= exam.pages_answered; ++page) {
    exam.pages_nobody_missed += missed.contains(page) ? 0 : 1;
  }
  for (const auto& [page, count] : missed) {
    const int upper = missed_among(ranked, 0, k, page);
    const int lower = missed_among(ranked, ranked.size() - k, k, page);
    exam.pages.push_back({page, count, rounded_ratio(100 * (n - count), n),
                          rounded_ratio(100 * static_cast<std::int64_t>(lower - upper),
                                        static_cast<std::int64_t>(k))});
  }
  std::stable_sort(exam.pages.begin(), exam.pages.end(),
                   [](const PageFigures& a, const PageFigures& b) { return a.missed > b.missed; });
}

}  // namespace

std::int64_t rounded_ratio(std::int64_t num, std::int64_t den) {
  const std::int64_t magnitude = num < 0 ? -num : num;
  const std::int64_t rounded = (2 * magnitude + den) / (2 * den);
  return num < 0 ? -rounded : rounded;
}

void ExamAnalysis::add(const ScoredFile& file) {
  std::string name = file.record.exam_name;
  name.erase(name.find_last_not_of(' ') + 1);
  auto& [exam_name, students] =
      exams_.try_emplace(exam_key(name), name, std::vector<Student>{}).first->second;
  if (const auto tenths = score_tenths(file)) {
    students.push_back({*tenths, gradebook_column("number").value(file), missed_pages(file.record),
                        pages_answered(file.record)});
  }
}

std::vector<ExamFigures> ExamAnalysis::figures() && {
  std::vector<ExamFigures> figures;
  for (auto& [key, exam] : exams_) {
    auto& [name, students] = exam;
    std::sort(students.begin(), students.end(), [](const Student& a, const Student& b) {
      return a.tenths != b.tenths ? a.tenths > b.tenths : a.id < b.id;
    });
    ExamFigures& f = figures.emplace_back();
    f.exam_name = name;
    fill_score_figures(f, students);
    fill_page_figures(f, students);
  }
  std::stable_sort(figures.begin(), figures.end(), [](const ExamFigures& a, const ExamFigures& b) {
    return a.exam_name < b.exam_name;
  });
  return figures;
}

std::vector<ExamFigures> analyse_exams(const std::vector<ScoredFile>& files) {
  ExamAnalysis analysis;
  for (const ScoredFile& file : files) {
    analysis.add(file);
  }
  return std::move(analysis).figures();
}

}  // namespace gradora
