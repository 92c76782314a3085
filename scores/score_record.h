#pragma once

#include <array>
#include <string>

namespace gradora {

// One student's result, read from the score file I.D. + ".ECG".
struct ScoreRecord {
  static constexpr int pages = 100;

  // The texts in UTF-8, whichever way the file spelt them, so that the CSV
  // keeps what the PC's screen and printer show as "?".
  std::string exam_name;
  std::string last_name;
  std::string first_name;
  std::string student_id;  // as the quiz stored it
  // The I.D. of the file it was read from (code page 437, its name without
  // ".ECG"); empty for a record that was not read from a file.
  std::string file_id;
  float number_right = 0.0f;
  float number_wrong = 0.0f;
  // The two counts as the file spells them, for the gradebook; empty for a
  // record that was not read from a file.
  std::string right_text;
  std::string wrong_text;
  // Entry p - 1 stands for page p.
  std::array<bool, pages> right_flag{};
  std::array<bool, pages> wrong_flag{};
  float last_page = 0.0f;  // the last page read that names one of the pages
  float score = 0.0f;      // set by show_score_sheet
};

}  // namespace gradora
