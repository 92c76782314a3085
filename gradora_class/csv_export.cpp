#include "gradora_class/csv_export.h"

#include <algorithm>
#include <map>
#include <optional>

#include "console/console.h"
#include "console/screen/codepage437.h"
#include "gradora_class/exam_choice.h"
#include "gradora_class/first_file_per_exam.h"
#include "gradora_class/listed_score_files.h"
#include "scores/gradora_state.h"

namespace gradora {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A line of the table; the header's cells and the text cells defended
// against formulas.
void append_line(std::string& text, const CsvTable& table, const std::vector<std::string>& fields,
                 bool is_header) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) {
      text += ',';
    }
    const bool is_text = is_header || table.kind(i) == CellKind::text;
    const std::string field = is_text ? spreadsheet_text(fields[i]) : fields[i];
    text += table.quote_every_field ? quoted_field(field) : csv_field(field);
  }
  text += kLineEnd;
}

// Why a score file's I.D. finds no row of the roster; nothing when it does.
std::optional<std::string> missing_row(const Roster& roster, const std::string& id) {
  const RosterMatch match = roster.match(id);
  if (match.entry != nullptr) {
    return std::nullopt;
  }
  if (match.candidates.empty()) {
    return "I.D. " + id + " is not in the roster";
  }
  std::string rows;
  for (const RosterEntry* candidate : match.candidates) {
    rows += (rows.empty() ? "" : ", ") + candidate->id + " (line " +
            std::to_string(candidate->line) + ")";
  }
  return "I.D. " + id + " matches more than one roster row as a number: " + rows;
}

std::string file_name(const GradoraState& g, const ScoredFile& file) {
  return console::cp437::to_utf8(g.path_prefix + file.id) + ".ECG";
}

// Names each score file whose I.D. finds no row of the roster, and each
// whose row another I.D. equal to it as a number found first (042 and
// 0042 to the roster's 42); the run fails. A form that needs the row leaves
// a student without one out.
void name_files_not_in(const Roster& roster, GradebookForm form, const GradoraState& g,
                       const std::vector<ScoredFile>& files, RunReport& report) {
  const std::string left_out =
      form_needs_roster_row(form) ? "; left out of the gradebook, which needs a roster row" : "";
  std::map<const RosterEntry*, const ScoredFile*> first_of_row;
  for (const ScoredFile& file : files) {
    const std::string id = gradebook_column("number").value(file);
    if (const auto why = missing_row(roster, id)) {
      report.say(file_name(g, file) + ": " + *why + left_out);
      ++report.failed_files;
      continue;
    }
    const RosterEntry* row = roster.match(id).entry;
    const ScoredFile* first = first_of_row.try_emplace(row, &file).first->second;
    if (first->record.student_id != file.record.student_id) {
      report.say(file_name(g, file) + ": I.D. " + id + " matches roster row " + row->id +
                 " (line " + std::to_string(row->line) + "), which " + file_name(g, *first) +
                 "'s I.D. " + gradebook_column("number").value(*first) + " matches too");
      ++report.failed_files;
    }
  }
}

// "mm-dd-yyyy", the PC's date, as ISO 8601's yyyy-mm-dd.
std::string iso_date(const std::string& pc_date) {
  return pc_date.size() == 10
             ? pc_date.substr(6, 4) + "-" + pc_date.substr(0, 2) + "-" + pc_date.substr(3, 2)
             : pc_date;
}

}  // namespace

std::string csv_field(std::string_view utf8_text) {
  if (utf8_text.find_first_of("\",\r\n") == std::string_view::npos) {
    return std::string(utf8_text);
  }
  return quoted_field(utf8_text);
}

std::string quoted_field(std::string_view utf8_text) {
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
  append_line(text, table, table.header, true);
  for (const auto& line : table.lines) {
    append_line(text, table, line, false);
  }
  return text;
}

std::optional<std::vector<ScoredFile>> scored_files(GradoraState& g,
                                                    const std::vector<std::string>& exams,
                                                    RunReport& report) {
  const ExamChoice choice(exams);
  const std::vector<std::string> listed = listed_score_files(g, report);
  std::vector<ScoredFile> files;
  files.reserve(listed.size());
  ExamsSeen seen;
  for (const std::string& file : listed) {
    if (const std::optional<ScoreRecord> record = read_listed_score_file(g, file, report)) {
      seen.add(record->exam_name);
      if (choice.takes(*record)) {
        files.push_back({id_of_listed_file(file), *record});
      }
    }
  }
  if (!every_exam_found(choice, seen, report)) {
    return std::nullopt;
  }
  return files;
}

std::optional<std::vector<ScoredFile>> gradebook_files_of(GradoraState& g,
                                                          const GradebookRequest& request,
                                                          RunReport& report) {
  std::optional<std::vector<ScoredFile>> scored = scored_files(g, request.exams, report);
  if (!scored) {
    return std::nullopt;
  }
  std::vector<ScoredFile> files =
      request.form == GradebookForm::long_form
          ? std::move(*scored)
          : first_file_per_exam(std::move(*scored), g.path_prefix, report);
  if (request.roster) {
    name_files_not_in(*request.roster, request.form, g, files, report);
  }
  return files;
}

std::vector<CsvFile> export_csv(GradoraState& g, const GradebookRequest& request,
                                RunReport& report) {
  const std::optional<std::vector<ScoredFile>> files = gradebook_files_of(g, request, report);
  if (!files) {
    return {};
  }
  const GradebookContext context{request.roster ? &*request.roster : nullptr,
                                 iso_date(g.console().current_date())};
  std::vector<CsvFile> csv;
  for (const GradebookFile& file : gradebook_files(request.form, *files, context)) {
    csv.push_back({file.name, csv_text(file.table, request.byte_order_mark)});
  }
  return csv;
}

}  // namespace gradora
