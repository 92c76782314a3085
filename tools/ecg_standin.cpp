#include "tools/ecg_standin.h"

#include <optional>
#include <string_view>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/files/field_reader.h"
#include "console/files/pc_name.h"
#include "console/files/text_field.h"
#include "console/numbers/number_forms.h"
#include "console/screen/codepage437.h"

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

// The mode a number of MODE.PRG stands for, rounded as gradora rounds it;
// none for a number outside the modes, however large.
std::optional<int> known_mode(float value) {
  const int mode = console::whole_number(value, 0);
  if (mode < 1 || mode > test_mode) {
    return std::nullopt;
  }
  return mode;
}

// The number as the file holds it, for a message.
std::string shown_number(float value) {
  std::string text = console::number_text(value);
  return text.starts_with(' ') ? text.substr(1) : text;
}

ModeFile read_mode_file(console::Drives& drives, std::ostream& out) {
  float mode = 0.0f;
  ModeFile mode_file;
  try {
    console::FieldReader reader(drives.open_file("MODE.PRG"));
    mode = reader.read_number();
    mode_file.drive = reader.read_text();
  } catch (const console::ConsoleError& e) {
    out << "MODE.PRG NOT READ (ERROR " << e.number() << "): NORMAL MODE\r\n";
    return {};
  }
  if (const std::optional<int> known = known_mode(mode)) {
    mode_file.mode = *known;
  } else {
    out << "MODE " << shown_number(mode) << " IS UNKNOWN: NORMAL MODE\r\n";
  }
  return mode_file;
}

// The end of the input, where there is no answer to wait for.
struct InputEnded {};

std::string read_answer(std::istream& in) {
  std::string answer;
  if (!std::getline(in, answer)) {
    throw InputEnded{};
  }
  if (!answer.empty() && answer.back() == '\r') {
    answer.pop_back();
  }
  return answer;
}

// The bytes of the UTF-8 character that starts with `lead`.
std::size_t character_length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Why a typed answer cannot go into the score file, or "" when it can.
// The file holds code page 437, as the PC's quiz wrote it, and a text in
// double quotes, which a double quote would end early.
std::string why_not_storable(std::string_view typed) {
  // Valid UTF-8 without control codes reads back as itself.
  if (console::text_field_as_utf8(typed) != typed) {
    return "THIS TEXT CANNOT BE STORED IN THE SCORE FILE.";
  }
  for (std::size_t at = 0; at < typed.size();) {
    const std::string_view character =
        typed.substr(at, character_length(static_cast<unsigned char>(typed[at])));
    at += character.size();
    if (character == "\"" || (character != "?" && console::cp437::from_utf8(character) == "?")) {
      return std::string(character) + " CANNOT BE STORED IN THE SCORE FILE.";
    }
  }
  return {};
}

// Why a typed I.D. cannot name the score file ID.ECG, or "" when it can:
// eight places of an 8.3 name, without the blanks that would pad it.
std::string why_no_file_name(std::string_view cp437_id, std::string_view typed) {
  const std::optional<console::ShortName> name =
      console::parse_short_name(std::string(cp437_id) + ".ECG");
  if (name && name->base.size() == cp437_id.size()) {
    return {};
  }
  return std::string(typed) + " CANNOT NAME A SCORE FILE: 1 TO 8 LETTERS OR DIGITS.";
}

using Refusal = std::string (*)(std::string_view cp437_answer, std::string_view typed);

std::string no_refusal(std::string_view, std::string_view) { return {}; }

// Asks until something storable that `refusal` lets through is typed: an
// empty answer would otherwise stand for somebody the student never named.
// The answer in code page 437.
std::string ask(std::istream& in, std::ostream& out, const char* prompt,
                Refusal refusal = no_refusal) {
  for (;;) {
    out << prompt << std::flush;
    const std::string answer = read_answer(in);
    if (answer.empty()) {
      continue;
    }
    std::string why_not = why_not_storable(answer);
    const std::string cp437_answer = console::cp437::from_utf8(answer);
    if (why_not.empty()) {
      why_not = refusal(cp437_answer, answer);
    }
    if (why_not.empty()) {
      return cp437_answer;
    }
    out << why_not << " TYPE IT AGAIN.\r\n";
  }
}

// The student whose scores the file holds, as "LAST, FIRST"; empty when it
// does not say.
std::string student_of(console::Drives& drives, const std::string& file_name) {
  try {
    console::FieldReader reader(drives.open_file(file_name));
    reader.read_text();  // the exam
    const std::string last = console::text_field_as_utf8(reader.read_text());
    const std::string first = console::text_field_as_utf8(reader.read_text());
    return last.empty() ? std::string{} : last + ", " + first;
  } catch (const console::ConsoleError&) {
    return {};
  }
}

// Any failure but a missing file (a bad name, a drive not ready) is the
// write's failure too, and is reported as such.
bool score_file_exists(console::Drives& drives, const std::string& file_name) {
  try {
    drives.open_file(file_name);
    return true;
  } catch (const console::ConsoleError& e) {
    if (e.number() != console::error::file_not_found) {
      throw;
    }
    return false;
  }
}

// Whether the file may be written: a file already there is named with its
// student and replaced only after a Y.
bool may_write(std::istream& in, std::ostream& out, console::Drives& drives,
               const std::string& file_name) {
  if (!score_file_exists(drives, file_name)) {
    return true;
  }
  const std::string student = student_of(drives, file_name);
  out << console::cp437::to_utf8(file_name)
      << (student.empty() ? " EXISTS." : " HOLDS THE SCORES OF " + student + ".")
      << " REPLACE IT (Y/N)? " << std::flush;
  const std::string answer = read_answer(in);
  return answer == "Y" || answer == "y";
}

int take_quiz(std::istream& in, std::ostream& out, console::Drives& drives,
              const ModeFile& mode_file) {
  const std::string id = ask(in, out, "I.D. NUMBER : ", why_no_file_name);
  const std::string last = ask(in, out, "LAST NAME : ");
  const std::string first = ask(in, out, "FIRST NAME : ");
  const QuizResult result = simulate_quiz(id, last, first);
  const std::string file_name = mode_file.drive + id + ".ECG";
  const std::string shown_name = console::cp437::to_utf8(file_name);  // on the terminal
  try {
    if (!may_write(in, out, drives, file_name)) {
      out << "SCORE FILE " << shown_name << " KEPT\r\n";
      return 0;
    }
    drives.replace_file(file_name, score_file_text(result));
  } catch (const console::ConsoleError& e) {
    out << "SCORE FILE " << shown_name << " NOT WRITTEN (ERROR " << e.number() << ")\r\n";
    return 1;
  }
  out << result.number_right << " RIGHT, " << result.number_wrong << " WRONG\r\n";
  out << "SCORE FILE " << shown_name << " WRITTEN\r\n";
  return 0;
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
  try {
    return take_quiz(in, out, drives, mode_file);
  } catch (const InputEnded&) {
    out << "\r\nINPUT ENDED: NO SCORE FILE WRITTEN\r\n";
    return 1;
  }
}

}  // namespace tools
