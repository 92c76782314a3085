#include "gradora_class/item_analysis.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "gradora_class/gradebook_layouts.h"
#include "scores/score_rules.h"

namespace gradora {
namespace {

// Scores beyond a billion percent (counts no quiz writes) are taken as
// that much, so the sums below stay exact in 64 bits.
constexpr double kLargestTenths = 1e10;

using Place = ExamStudents::Place;

// The places of an exam's students' records, best first: highest score
// first, ties by I.D. in byte order. Only the places are sorted, four
// bytes a student.
std::vector<Place> best_first(const ExamStudents& students, const ClassIndex& index) {
  std::vector<Place> order = students.places();
  std::sort(order.begin(), order.end(), [&](Place a, Place b) {
    const ExamStudents::Rank ar = students.rank_at(a), br = students.rank_at(b);
    return ar.tenths != br.tenths ? ar.tenths > br.tenths
                                  : index.student_id(ar.student) < index.student_id(br.student);
  });
  return order;
}

// One exam's students, best first.
class Ranked {
 public:
  Ranked(const ExamStudents& students, std::vector<Place> order)
      : students_(students), order_(std::move(order)) {}
  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  ExamStudent operator[](std::size_t i) const { return students_.at(order_[i]); }
  std::int64_t tenths(std::size_t i) const { return students_.rank_at(order_[i]).tenths; }

 private:
  const ExamStudents& students_;
  std::vector<Place> order_;
};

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

std::int64_t median_of(const Ranked& ranked) {
  const std::size_t n = ranked.size();
  if (n % 2 == 1) {
    return ranked.tenths(n / 2);
  }
  return rounded_ratio(ranked.tenths(n / 2 - 1) + ranked.tenths(n / 2), 2);
}

// The sample standard deviation, n - 1, from exact sums of the tenths.
std::int64_t sd_of(const Ranked& ranked) {
  const auto n = static_cast<long double>(ranked.size());
  long double sum = 0;
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    sum += static_cast<long double>(ranked.tenths(i));
  }
  const long double mean = sum / n;
  long double squares = 0;
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    const long double d = static_cast<long double>(ranked.tenths(i)) - mean;
    squares += d * d;
  }
  return std::llround(std::sqrt(static_cast<double>(squares / (n - 1))));
}

void fill_score_figures(ExamFigures& exam, const Ranked& ranked) {
  exam.students = static_cast<int>(ranked.size());
  if (ranked.empty()) {
    return;
  }
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    const std::int64_t tenths = ranked.tenths(i);
    sum += tenths;
    ++exam.bands[band_of(tenths)];
  }
  exam.mean = rounded_ratio(sum, exam.students);
  exam.median = median_of(ranked);
  exam.highest = ranked.tenths(0);
  exam.lowest = ranked.tenths(ranked.size() - 1);
  if (ranked.size() > 1) {
    exam.sd = sd_of(ranked);
  }
}

// Per page (entry p for page p), the students who missed it: all, the
// upper group's and the lower group's.
struct MissedCounts {
  std::array<int, ScoreRecord::pages + 1> all{}, upper{}, lower{};
};

// One reading of the students for all three counts; with fewer than 2k
// students some are in both groups.
MissedCounts missed_counts(const Ranked& ranked, std::size_t k) {
  MissedCounts counts;
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    const ExamStudent s = ranked[i];
    for (int page = 1; page <= ScoreRecord::pages; ++page) {
      if (!s.missed[static_cast<std::size_t>(page - 1)]) {
        continue;
      }
      ++counts.all[page];
      counts.upper[page] += i < k ? 1 : 0;
      counts.lower[page] += i + k >= ranked.size() ? 1 : 0;
    }
  }
  return counts;
}

void fill_page_figures(ExamFigures& exam, const Ranked& ranked, int pages_answered) {
  const auto n = static_cast<std::int64_t>(ranked.size());
  const std::size_t k =
      static_cast<std::size_t>(std::max<std::int64_t>(1, (kGroupPercent * n + 50) / 100));
  const MissedCounts missed = missed_counts(ranked, k);
  exam.group_size = ranked.empty() ? 0 : static_cast<int>(k);
  exam.pages_answered = pages_answered;
  for (int page = 1; page <= exam.pages_answered; ++page) {
    exam.pages_nobody_missed += missed.all[page] == 0 ? 1 : 0;
  }
  for (int page = 1; page <= ScoreRecord::pages; ++page) {
    const int count = missed.all[page];
    if (count == 0) {
      continue;
    }
    exam.pages.push_back(
        {page, count, rounded_ratio(100 * (n - count), n),
         rounded_ratio(100 * static_cast<std::int64_t>(missed.lower[page] - missed.upper[page]),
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

void ExamAnalysis::add(const ScoredFile& file, ClassPlace place) {
  if (place.exam >= exams_.size()) {
    exams_.resize(place.exam + 1);
  }
  Exam& exam = exams_[place.exam];
  exam.seen = true;
  if (const auto tenths = score_tenths(file)) {
    exam.students.add(place.student, *tenths, missed_pages(file.record));
    exam.pages_answered = std::max(exam.pages_answered, pages_answered(file.record));
  }
}

std::vector<ExamFigures> ExamAnalysis::figures() && {
  std::vector<ExamFigures> figures;
  for (const std::uint32_t number : index_.exams_by_name()) {
    if (number >= exams_.size() || !exams_[number].seen) {
      continue;
    }
    Exam& exam = exams_[number];
    ExamFigures& f = figures.emplace_back();
    f.exam_name = index_.exam_name(number);
    {
      const Ranked ranked(exam.students, best_first(exam.students, index_));
      fill_score_figures(f, ranked);
      fill_page_figures(f, ranked, exam.pages_answered);
    }
    exam.students = ExamStudents();
  }
  return figures;
}

std::vector<ExamFigures> analyse_exams(const std::vector<ScoredFile>& files) {
  ClassIndex index;
  ExamAnalysis analysis(index);
  for (const ScoredFile& file : files) {
    analysis.add(file, index.place_of(file.record));
  }
  return std::move(analysis).figures();
}

}  // namespace gradora
