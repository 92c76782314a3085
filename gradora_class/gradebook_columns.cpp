#include "gradora_class/gradebook_columns.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "console/numbers/number_forms.h"
#include "console/screen/codepage437.h"
#include "scores/score_rules.h"

namespace gradora {
namespace {

using console::cp437::to_utf8;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t digits_from(std::string_view text, std::size_t i) {
  while (i < text.size() && is_digit(text[i])) {
    ++i;
  }
  return i;
}

// A sign, digits with at most one point, an optional exponent, and nothing
// else: a number a spreadsheet reads as the same number.
bool is_number_literal(std::string_view text) {
  std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  const std::size_t whole_end = digits_from(text, i);
  std::size_t end = whole_end;
  if (end < text.size() && text[end] == '.') {
    end = digits_from(text, end + 1);
  }
  if (end - i == (end > whole_end ? 1u : 0u)) {
    return false;  // no digit at all
  }
  if (end < text.size() && (text[end] == 'E' || text[end] == 'e')) {
    std::size_t j = end + 1;
    j += j < text.size() && (text[j] == '-' || text[j] == '+') ? 1 : 0;
    end = digits_from(text, j) > j ? digits_from(text, j) : text.size() + 1;
  }
  return end == text.size();
}

// The shortest digits that give the count back: 18, 0.5, 1e+20.
std::string shortest_digits(float count) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, count);
  return std::string(digits, result.ptr);
}

// The count as the file spells it where that is a plain number; anything
// else (a record made by hand, a field that only begins with a number)
// as the digits of the value the sheet shows.
std::string count_text(const std::string& spelled, float count) {
  return is_number_literal(spelled) ? spelled : shortest_digits(count);
}

// The sheet's score without its blanks and percent sign: 90.0, 5.0, 100.0;
// empty when the sheet shows none.
std::string score_text(ScoreCase sheet_case, float shown) {
  switch (sheet_case) {
    case ScoreCase::perfect:
      return "100.0";
    case ScoreCase::computed:
      break;
    case ScoreCase::no_answers:
      return "";
  }
  std::string text = console::formatted_number("##.#", shown);
  // A value too wide for the pattern comes behind a "%" on the sheet.
  text.erase(0, text.find_first_not_of(" %"));
  return text;
}

// A perfect sheet lists no pages, whatever the file holds.
std::string wrong_pages_text(const ScoreRecord& r) {
  std::string text;
  if (score_case(r) == ScoreCase::perfect) {
    return text;
  }
  for (const int page : wrong_pages(r)) {
    if (!text.empty()) {
      text += ' ';
    }
    text += std::to_string(page);
  }
  return text;
}

// clang-format off
constexpr CsvColumn kColumns[] = {
    {"id",          CellKind::text,   [](const ScoredFile& f) { return to_utf8(f.id); }},
    {"exam_name",   CellKind::text,   [](const ScoredFile& f) { return f.record.exam_name; }},
    {"last_name",   CellKind::text,   [](const ScoredFile& f) { return f.record.last_name; }},
    {"first_name",  CellKind::text,   [](const ScoredFile& f) { return f.record.first_name; }},
    {"number",      CellKind::text,   [](const ScoredFile& f) { return f.record.student_id; }},
    {"right",       CellKind::number, [](const ScoredFile& f) {
       return count_text(f.record.right_text, f.record.number_right); }},
    {"wrong",       CellKind::number, [](const ScoredFile& f) {
       return count_text(f.record.wrong_text, f.record.number_wrong); }},
    {"score",       CellKind::number, [](const ScoredFile& f) { return ScoreCell(f.record).text(); }},
    {"wrong_pages", CellKind::number, [](const ScoredFile& f) { return wrong_pages_text(f.record); }},
};
// clang-format on

}  // namespace

static_assert(sizeof(float) == 4, "a score cell keeps a float in four bytes");

ScoreCell::ScoreCell(const ScoreRecord& record)
    : kind_(static_cast<std::uint8_t>(static_cast<int>(score_case(record)) + 1)) {
  const float shown = kind_ == static_cast<int>(ScoreCase::computed) + 1 ? shown_score(record) : 0;
  std::memcpy(shown_.data(), &shown, sizeof shown);
}

std::string ScoreCell::text() const {
  if (!has_file()) {
    return "";
  }
  float shown = 0;
  std::memcpy(&shown, shown_.data(), sizeof shown);
  return score_text(static_cast<ScoreCase>(kind_ - 1), shown);
}

std::span<const CsvColumn> gradebook_columns() { return kColumns; }

const CsvColumn& gradebook_column(std::string_view name) {
  for (const CsvColumn& column : kColumns) {
    if (column.name == name) {
      return column;
    }
  }
  throw std::logic_error("no gradebook column " + std::string(name));
}

std::string spreadsheet_text(std::string text) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos) {
    text.insert(0, 1, '\'');
  }
  return text;
}

}  // namespace gradora
