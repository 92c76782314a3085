/*
 * Keeps the rows in place in rows_ and works on shown_, a list of row indices that arrange()
 * rebuilds by filtering and then sorting. A new order, a new filter and a replaced row all end in
 * arrange(), which looks up the selected row again by its index; move() changes only the
 * selection. Both finish with keep_in_view(), so the visible part follows the selection.
 */
#include "gradora_class/class_table.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace gradora {
namespace {

// No row has this index, so arrange() does not find it and selects the top row.
constexpr std::size_t kNoRow = std::numeric_limits<std::size_t>::max();

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Folds only a to z; the other bytes of a UTF-8 name stay as they are, so accented letters match
// only in the same case.
char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string folded(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), fold);
  return out;
}

// A run of digits from `at`: its value's digits without leading zeros.
std::string_view digit_run(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && is_digit(text[at])) {
    ++at;
  }
  std::string_view run = text.substr(start, at - start);
  while (run.size() > 1 && run.front() == '0') {
    run.remove_prefix(1);
  }
  return run;
}

// Without leading zeros the longer run is the larger number, so 9 comes before 10 by length alone.
// Nothing is converted to an integer, so long I.D.s cannot overflow.
int compare_runs(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return a.size() < b.size() ? -1 : 1;
  }
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int compare_as_read(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      // digit_run moves i and j past the whole runs. "A2" against "a10" matches on the letter,
      // then compares 2 with 10 and returns -1.
      if (const int c = compare_runs(digit_run(a, i), digit_run(b, j)); c != 0) {
        return c;
      }
      continue;
    }
    const char x = fold(a[i++]);
    const char y = fold(b[j++]);
    if (x != y) {
      // Compared as unsigned, so bytes above 127 sort after ASCII whether or not char is signed.
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
  }
  if (i < a.size()) {
    return 1;
  }
  return j < b.size() ? -1 : 0;
}

// A view of less than one row is raised to one, so keep_in_view() has a line for the selection and
// a page move covers at least one row.
ClassTable::ClassTable(std::vector<ClassRow> rows, std::vector<std::string> exam_names,
                       int rows_in_view)
    : rows_(std::move(rows)),
      exam_names_(std::move(exam_names)),
      rows_in_view_(std::max(rows_in_view, 1)) {
  arrange(kNoRow);
}

void ClassTable::order_by(ClassOrder order) {
  reversed_ = order == order_ ? !reversed_ : false;
  order_ = order;
  // The row's index is taken before arrange() clears shown_.
  arrange(selected() ? shown_[selection_] : kNoRow);
}

void ClassTable::filter_by(std::string text) {
  filter_ = std::move(text);
  folded_filter_ = folded(filter_);
  arrange(selected() ? shown_[selection_] : kNoRow);
}

void ClassTable::replace_selected(ClassRow row) {
  if (!selected()) {
    return;
  }
  const std::uint32_t index = shown_[selection_];
  rows_[index] = std::move(row);
  // If the new row no longer passes the filter, the selection goes to the top.
  arrange(index);
}

const ClassRow* ClassTable::selected() const {
  return selection_ < shown_.size() ? &rows_[shown_[selection_]] : nullptr;
}

// An unreadable row carries exam number 0, which without the readable() test would show the first
// exam's name.
std::string_view ClassTable::exam_name(const ClassRow& row) const {
  return row.readable() && row.exam_number() < exam_names_.size()
             ? std::string_view(exam_names_[row.exam_number()])
             : std::string_view();
}

std::size_t ClassTable::readable_shown() const {
  return static_cast<std::size_t>(std::count_if(
      shown_.begin(), shown_.end(), [&](std::uint32_t i) { return rows_[i].readable(); }));
}

double ClassTable::mean_score() const {
  double sum = 0.0;
  std::size_t count = 0;
  for (const std::uint32_t i : shown_) {
    // Unreadable rows have score 0 and would pull the mean down: 80, 90 and one such row give 85.
    if (rows_[i].readable()) {
      sum += rows_[i].score();
      ++count;
    }
  }
  return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

void ClassTable::move(TableMove move) {
  if (shown_.empty()) {
    return;
  }
  const std::size_t last = shown_.size() - 1;
  const std::size_t page = static_cast<std::size_t>(rows_in_view_);
  switch (move) {
    case TableMove::up:
      // The indices are unsigned, so moving up is checked against 0 before subtracting.
      selection_ = selection_ == 0 ? 0 : selection_ - 1;
      break;
    case TableMove::down:
      selection_ = std::min(selection_ + 1, last);
      break;
    case TableMove::page_up:
      selection_ = selection_ > page ? selection_ - page : 0;
      break;
    case TableMove::page_down:
      selection_ = std::min(selection_ + page, last);
      break;
    case TableMove::home:
      selection_ = 0;
      break;
    case TableMove::end:
      selection_ = last;
      break;
  }
  keep_in_view();
}

bool ClassTable::passes_filter(const ClassRow& row) const {
  if (folded_filter_.empty()) {
    return true;
  }
  const auto holds = [&](std::string_view text) {
    return folded(text).find(folded_filter_) != std::string::npos;
  };
  // For an unreadable row name() is the reason, so a filter can find rows by that too.
  return holds(row.id()) || holds(row.name()) || holds(exam_name(row));
}

// Ties keep the I.D. order, so a sort never shuffles equal rows.
bool ClassTable::comes_before(std::uint32_t a, std::uint32_t b) const {
  const ClassRow& x = rows_[a];
  const ClassRow& y = rows_[b];
  int c = 0;
  switch (order_) {
    case ClassOrder::id:
      break;
    case ClassOrder::name:
      c = compare_as_read(x.name(), y.name());
      break;
    case ClassOrder::exam:
      c = compare_as_read(exam_name(x), exam_name(y));
      break;
    case ClassOrder::score:
      c = x.score() > y.score() ? -1 : (x.score() < y.score() ? 1 : 0);
      break;
  }
  if (c == 0) {
    c = compare_as_read(x.id(), y.id());
  }
  // I.D.s such as 07 and 7 compare equal, and so may their file names; stable_sort then leaves
  // them in the order of rows_.
  if (c == 0) {
    c = compare_as_read(x.file_name(), y.file_name());
  }
  // Reversing turns the tie-breakers round as well. Equal rows give false either way, as the sort
  // requires.
  return reversed_ ? c > 0 : c < 0;
}

void ClassTable::arrange(std::size_t keep_row) {
  shown_.clear();
  for (std::uint32_t i = 0; i < rows_.size(); ++i) {
    if (passes_filter(rows_[i])) {
      shown_.push_back(i);
    }
  }
  std::stable_sort(shown_.begin(), shown_.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return comes_before(a, b); });
  const auto kept = std::find(shown_.begin(), shown_.end(), keep_row);
  selection_ = kept == shown_.end() ? 0 : static_cast<std::size_t>(kept - shown_.begin());
  keep_in_view();
}

void ClassTable::keep_in_view() {
  const std::size_t page = static_cast<std::size_t>(rows_in_view_);
  if (selection_ < first_in_view_) {
    first_in_view_ = selection_;
  } else if (selection_ >= first_in_view_ + page) {
    // Puts the selection on the last visible line: with 10 rows in view, selection 12 makes row 3
    // the first.
    first_in_view_ = selection_ + 1 - page;
  }
  // Stops the view from running past the end after a filter shortens the list: 12 rows shown, 10
  // in view, first row at most 2.
  const std::size_t most = shown_.size() > page ? shown_.size() - page : 0;
  first_in_view_ = std::min(first_in_view_, most);
}

}  // namespace gradora
