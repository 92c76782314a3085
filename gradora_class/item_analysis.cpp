#include "gradora_class/item_analysis.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "gradora_class/gradebook_layouts.h"
#include "gradora_class/packed_number.h"
#include "scores/score_rules.h"

namespace gradora {
namespace {

// Scores beyond a billion percent (counts no quiz writes) are taken as
// that much, so the sums below stay exact in 64 bits.
constexpr double kLargestTenths = 1e10;

using Student = ExamAnalysis::Student;
static_assert(sizeof(Student) == 22, "a student of an exam is kept in 22 bytes");

// One exam's students, best first.
class Ranked {
 public:
  using Iterator = std::deque<Student>::const_iterator;
  Ranked(Iterator first, Iterator last) : first_(first), last_(last) {}
  Iterator begin() const { return first_; }
  Iterator end() const { return last_; }
  std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
  bool empty() const { return first_ == last_; }
  const Student& operator[](std::size_t i) const { return first_[static_cast<std::ptrdiff_t>(i)]; }
  const Student& front() const { return *first_; }
  const Student& back() const { return *(last_ - 1); }

 private:
  Iterator first_, last_;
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
    return ranked[n / 2].tenths();
  }
  return rounded_ratio(ranked[n / 2 - 1].tenths() + ranked[n / 2].tenths(), 2);
}

// The sample standard deviation, n - 1, from exact sums of the tenths.
std::int64_t sd_of(const Ranked& students) {
  const auto n = static_cast<long double>(students.size());
  long double sum = 0;
  for (const Student& s : students) {
    sum += static_cast<long double>(s.tenths());
  }
  const long double mean = sum / n;
  long double squares = 0;
  for (const Student& s : students) {
    const long double d = static_cast<long double>(s.tenths()) - mean;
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
  for (const Student& s : ranked) {
    sum += s.tenths();
    ++exam.bands[band_of(s.tenths())];
  }
  exam.mean = rounded_ratio(sum, exam.students);
  exam.median = median_of(ranked);
  exam.highest = ranked.front().tenths();
  exam.lowest = ranked.back().tenths();
  if (ranked.size() > 1) {
    exam.sd = sd_of(ranked);
  }
}

int missed_among(const Ranked& ranked, std::size_t from, std::size_t count, int page) {
  int missed = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    missed += ranked[i].missed(page) ? 1 : 0;
  }
  return missed;
}

void fill_page_figures(ExamFigures& exam, const Ranked& ranked, int pages_answered) {
  const auto n = static_cast<std::int64_t>(ranked.size());
  std::array<int, ScoreRecord::pages + 1> missed{};  // by page
  for (const Student& s : ranked) {
    for (int page = 1; page <= ScoreRecord::pages; ++page) {
      missed[page] += s.missed(page) ? 1 : 0;
    }
  }
  const std::size_t k =
      static_cast<std::size_t>(std::max<std::int64_t>(1, (kGroupPercent * n + 50) / 100));
  exam.group_size = ranked.empty() ? 0 : static_cast<int>(k);
  exam.pages_answered = pages_answered;
  for (int page = 1; page <= exam.pages_answered; ++page) {
    exam.pages_nobody_missed += missed[page] == 0 ? 1 : 0;
  }
  for (int page = 1; page <= ScoreRecord::pages; ++page) {
    const int count = missed[page];
    if (count == 0) {
      continue;
    }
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

ExamAnalysis::Student::Student(std::uint32_t student, std::int64_t tenths,
                               const std::vector<int>& missed_pages)
    : student_{}, tenths_{}, pages_{} {
  put_bytes(student_, student);
  put_bytes(tenths_, static_cast<std::uint64_t>(tenths));
  for (const int page : missed_pages) {
    pages_[static_cast<std::size_t>(page - 1) / 8] |=
        static_cast<std::uint8_t>(1u << ((page - 1) % 8));
  }
}

std::uint32_t ExamAnalysis::Student::student() const {
  return static_cast<std::uint32_t>(bytes_value(student_));
}

std::int64_t ExamAnalysis::Student::tenths() const {
  // The 40 bits' sign spread over the rest: scores are clamped well inside.
  constexpr std::uint64_t kSign = std::uint64_t{1} << 39;
  return static_cast<std::int64_t>((bytes_value(tenths_) ^ kSign) - kSign);
}

bool ExamAnalysis::Student::missed(int page) const {
  const auto bit = static_cast<std::size_t>(page - 1);
  return page >= 1 && page <= ScoreRecord::pages && ((pages_[bit / 8] >> (bit % 8)) & 1u) != 0;
}

void ExamAnalysis::add(const ScoredFile& file, ClassPlace place) {
  if (place.exam >= exams_.size()) {
    exams_.resize(place.exam + 1);
  }
  Exam& exam = exams_[place.exam];
  exam.seen = true;
  if (const auto tenths = score_tenths(file)) {
    exam.students.emplace_back(place.student, *tenths, missed_pages(file.record));
    exam.pages_answered = std::max(exam.pages_answered, pages_answered(file.record));
  }
}

std::vector<ExamFigures> ExamAnalysis::figures() && {
  std::vector<ExamFigures> figures;
  for (const std::uint32_t number : index_.exams_by_name()) {
    if (number >= exams_.size() || !exams_[number].seen) {
      continue;
    }
    std::deque<Student>& students = exams_[number].students;
    // Highest score first, ties by I.D. in byte order.
    std::sort(students.begin(), students.end(), [&](const Student& a, const Student& b) {
      const std::int64_t at = a.tenths(), bt = b.tenths();
      return at != bt ? at > bt : index_.student_id(a.student()) < index_.student_id(b.student());
    });
    const Ranked ranked(students.cbegin(), students.cend());
    ExamFigures& f = figures.emplace_back();
    f.exam_name = index_.exam_name(number);
    fill_score_figures(f, ranked);
    fill_page_figures(f, ranked, exams_[number].pages_answered);
    std::deque<Student>().swap(students);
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
