#include "gradora/csv_export.h"

#include <charconv>
#include <vector>

#include "console/numbers/number_forms.h"
#include "console/screen/codepage437.h"
#include "gradora/gradora_state.h"
#include "gradora/listed_score_files.h"
#include "gradora/score_rules.h"

namespace gradora {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The shortest digits that give the count back, with the leading zero and
// exponent a spreadsheet reads: 18, 0.5, 1e+20.
std::string count_text(float count) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, count);
  return std::string(digits, result.ptr);
}

// The sheet's score without its blanks and percent sign: 90.0, 5.0, 100.0.
std::string score_text(const ScoreRecord& r) {
  switch (score_case(r)) {
    case ScoreCase::perfect:
      return "100.0";
    case ScoreCase::computed:
      break;
    case ScoreCase::no_answers:
      return "";
  }
  std::string text = console::formatted_number("##.#", r.score);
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

std::string joined(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields) {
    if (!line.empty()) {
      line += ',';
    }
    line += csv_field(field);
  }
  return line.append(kLineEnd);
}

}  // namespace

std::string csv_field(std::string_view utf8_text) {
  if (utf8_text.find_first_of("\",\r\n") == std::string_view::npos) {
    return std::string(utf8_text);
  }
  std::string quoted = "\"";
  for (const char ch : utf8_text) {
    if (ch == '"') {
      quoted += '"';
    }
    quoted += ch;
  }
  return quoted + '"';
}

std::string csv_header() {
  return joined({"id", "exam_name", "last_name", "first_name", "number", "right", "wrong", "score",
                 "wrong_pages"});
}

std::string csv_line(std::string_view cp437_id, const ScoreRecord& r) {
  using console::cp437::to_utf8;
  return joined({to_utf8(cp437_id), r.exam_name, r.last_name, r.first_name, r.student_id,
                 count_text(r.number_right), count_text(r.number_wrong), score_text(r),
                 wrong_pages_text(r)});
}

void export_csv(GradoraState& g, std::ostream& out, RunReport& report) {
  const std::vector<std::string> files = listed_score_files(g, report);
  out << csv_header();
  for (const std::string& file : files) {
    if (read_listed_score_file(g, file, report)) {
      out << csv_line(id_of_listed_file(file), g.record);
    }
  }
}

}  // namespace gradora
