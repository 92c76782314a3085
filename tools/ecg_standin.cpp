#include "tools/ecg_standin.h"

#include <cmath>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/files/field_reader.h"

namespace tools {
namespace {

struct ModeFile {
  int mode = 1;
  std::string drive;
};

// clang-format off
constexpr int test_mode = 4;
constexpr const char* mode_names[] = {
    "",
    "NORMAL MODE: GRADING AND COMMENTS",
    "COMMENTS WITHOUT GRADING",
    "ANSWERS DELAYED TO THE END OF THE QUIZ",
    "TEST MODE: ANSWERS STORED ON DISK",
};
// clang-format on

ModeFile read_mode_file(console::Drives& drives, std::ostream& out) {
  ModeFile mode_file;
  try {
    console::FieldReader reader(drives.read_file("MODE.PRG"));
    mode_file.mode = static_cast<int>(std::lround(reader.read_number()));
    mode_file.drive = reader.read_text();
  } catch (const console::ConsoleError& e) {
    out << "MODE.PRG NOT READ (ERROR " << e.number() << "): NORMAL MODE\r\n";
    return {};
  }
  if (mode_file.mode < 1 || mode_file.mode > test_mode) {
    out << "MODE " << mode_file.mode << " IS UNKNOWN: NORMAL MODE\r\n";
    mode_file.mode = 1;
  }
  return mode_file;
}

std::string ask(std::istream& in, std::ostream& out, const char* prompt, const char* fallback) {
  out << prompt << std::flush;
  std::string answer;
  if (!std::getline(in, answer)) {
    out << fallback << "\r\n";
    return fallback;
  }
  if (!answer.empty() && answer.back() == '\r') {
    answer.pop_back();
  }
  return answer.empty() ? fallback : answer;
}

}  // namespace

QuizResult simulate_quiz(const std::string& student_id, const std::string& last_name,
                         const std::string& first_name) {
  QuizResult result{"ECG TEST 1", last_name, first_name, student_id, 0, 0, {}};
  unsigned seed = 0;
  for (const char c : student_id) {
    seed = seed * 31 + static_cast<unsigned char>(c);
  }
  for (const int page : quiz_pages) {
    seed = seed * 1103515245u + 12345u;
    if ((seed >> 16) % 4 == 0) {
      ++result.number_wrong;
      result.wrong_pages.push_back(page);
    } else {
      ++result.number_right;
    }
  }
  return result;
}

std::string score_file_text(const QuizResult& result) {
  std::string text = "\"" + result.exam_name + "\",\"" + result.last_name + "\",\"" +
                     result.first_name + "\",\"" + result.student_id + "\"\r\n";
  text += std::to_string(result.number_right) + "," + std::to_string(result.number_wrong) + "\r\n";
  for (const int page : result.wrong_pages) {
    text += std::to_string(page) + "\r\n";
  }
  return text;
}

int run_ecg_standin(std::istream& in, std::ostream& out, console::Drives& drives) {
  out << "ECG QUIZ (STAND-IN)\r\n";
  const ModeFile mode_file = read_mode_file(drives, out);
  out << "MODE " << mode_file.mode << ": " << mode_names[mode_file.mode] << "\r\n";
  out << "DATA DRIVE: " << (mode_file.drive.empty() ? "(NONE)" : mode_file.drive) << "\r\n";
  if (mode_file.mode != test_mode) {
    out << "THE QUIZ WOULD RUN HERE.\r\n";
    return 0;
  }
  const std::string id = ask(in, out, "I.D. NUMBER : ", "1001");
  const std::string last = ask(in, out, "LAST NAME : ", "SAMPLE");
  const std::string first = ask(in, out, "FIRST NAME : ", "STUDENT");
  const QuizResult result = simulate_quiz(id, last, first);
  const std::string file_name = mode_file.drive + id + ".ECG";
  try {
    drives.replace_file(file_name, score_file_text(result));
  } catch (const console::ConsoleError& e) {
    out << "SCORE FILE " << file_name << " NOT WRITTEN (ERROR " << e.number() << ")\r\n";
    return 1;
  }
  out << result.number_right << " RIGHT, " << result.number_wrong << " WRONG\r\n";
  out << "SCORE FILE " << file_name << " WRITTEN\r\n";
  return 0;
}

}  // namespace tools
