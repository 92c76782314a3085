#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "console/files/drives.h"

namespace tools {

// A student's result, in the order the score file holds it.
struct QuizResult {
  std::string exam_name;
  std::string last_name;
  std::string first_name;
  std::string student_id;
  int number_right = 0;
  int number_wrong = 0;
  std::vector<int> wrong_pages;
};

// The pages of the stand-in quiz.
// clang-format off
inline constexpr int quiz_pages[] = {3, 7, 12, 18, 25, 31, 40, 44, 52, 60};
// clang-format on

// Answers the quiz pages as a student with this I.D. would: the same I.D.
// always gets the same pages wrong.
QuizResult simulate_quiz(const std::string& student_id, const std::string& last_name,
                         const std::string& first_name);

// The score file: the four texts in double quotes, the two counts, then one
// wrong page a line; CR LF line ends.
std::string score_file_text(const QuizResult& result);

// The stand-in for the quiz program "ECG": reads MODE.PRG from the current
// directory and shows the mode; in test mode it asks for the student's I.D.
// and names on `in` (again after an empty answer, and after an I.D. that
// cannot name a score file), plays a short quiz and
// writes I.D. + ".ECG" on the data drive, over a file already there only
// after a Y. Returns the exit status: 1 when the input ended before the
// file was written or the write failed.
int run_ecg_standin(std::istream& in, std::ostream& out, console::Drives& drives);

}  // namespace tools
