#include "gradora_class/csv_export.h"

#include <algorithm>

#include "console/screen/codepage437.h"
#include "gradora_class/exam_choice.h"
#include "gradora_class/listed_score_files.h"
#include "scores/gradora_state.h"

namespace gradora {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void append_line(std::string& text, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) {
      text += ',';
    }
    text += csv_field(fields[i]);
  }
  text += kLineEnd;
}

void name_files_not_in(const Roster& roster, const GradoraState& g,
                       const std::vector<ScoredFile>& files, RunReport& report) {
  for (const ScoredFile& file : files) {
    const std::string id = gradebook_column("number").value(file);
    if (roster.find(id) == nullptr) {
      report.say(console::cp437::to_utf8(g.path_prefix + file.id) + ".ECG: I.D. " + id +
                 " is not in the roster");
      ++report.failed_files;
    }
  }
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

std::string csv_text(const CsvTable& table, bool byte_order_mark) {
  std::string text(byte_order_mark ? kByteOrderMark : "");
  append_line(text, table.header);
  for (const auto& line : table.lines) {
    append_line(text, line);
  }
  return text;
}

std::vector<ScoredFile> scored_files(GradoraState& g, const std::vector<std::string>& exams,
                                     RunReport& report) {
  const ExamChoice choice(exams);
  const std::vector<std::string> listed = listed_score_files(g, report);
  std::vector<ScoredFile> files;
  files.reserve(listed.size());
  for (const std::string& file : listed) {
    if (read_listed_score_file(g, file, report) && choice.takes(g.record)) {
      files.push_back({id_of_listed_file(file), g.record});
    }
  }
  return files;
}

void export_csv(GradoraState& g, const GradebookRequest& request, std::ostream& out,
                RunReport& report) {
  const std::vector<ScoredFile> files = scored_files(g, request.exams, report);
  const Roster* roster = request.roster ? &*request.roster : nullptr;
  if (roster != nullptr) {
    name_files_not_in(*roster, g, files, report);
  }
  out << csv_text(gradebook_table(request.form, files, roster), request.byte_order_mark);
}

}  // namespace gradora
