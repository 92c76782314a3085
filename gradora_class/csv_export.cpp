#include "gradora_class/csv_export.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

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
// a student without one out. The files are checked as they come; of each
// row only its first file is kept.
class RosterCheck {
 public:
  RosterCheck(const Roster& roster, GradebookForm form)
      : roster_(roster),
        left_out_(form_needs_roster_row(form)
                      ? "; left out of the gradebook, which needs a roster row"
                      : "") {}

  void check(const GradoraState& g, const ScoredFile& file, RunReport& report) {
    const std::string id = gradebook_column("number").value(file);
    if (const auto why = missing_row(roster_, id)) {
      report.say(file_name(g, file) + ": " + *why + left_out_);
      ++report.failed_files;
      return;
    }
    const RosterEntry* row = roster_.match(id).entry;
    const FirstOfRow& first =
        first_of_row_.try_emplace(row, FirstOfRow{file_name(g, file), file.record.student_id, id})
            .first->second;
    if (first.student_id != file.record.student_id) {
      report.say(file_name(g, file) + ": I.D. " + id + " matches roster row " + row->id +
                 " (line " + std::to_string(row->line) + "), which " + first.file_name +
                 "'s I.D. " + first.number + " matches too");
      ++report.failed_files;
    }
  }

 private:
  struct FirstOfRow {
    std::string file_name;
    std::string student_id;
    std::string number;
  };
  const Roster& roster_;
  std::string left_out_;
  std::map<const RosterEntry*, FirstOfRow> first_of_row_;
};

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

namespace {

// A file read and taken, with its place in the listing.
using ListedFileTaker =
    std::function<void(const ScoredFile&, std::uint32_t listed_at,
                       const std::vector<console::ListedName>& listing, bool every_exam_seen)>;

bool for_each_listed_file(GradoraState& g, const std::vector<std::string>& exams, RunReport& report,
                          const ListedFileTaker& take) {
  const ExamChoice choice(exams);
  ExamsSeen seen;
  bool every_exam_seen = exams.empty();
  const std::vector<console::ListedName> listing = listed_score_files(g, report);
  for (std::size_t at = 0; at < listing.size(); ++at) {
    const std::string file = listing[at].text();
    if (const std::optional<ScoreRecord> record = read_listed_score_file(g, file, report)) {
      seen.add(record->exam_name);
      every_exam_seen = every_exam_seen || choice.names_missing_from(seen.by_key()).empty();
      if (choice.takes(*record)) {
        take(ScoredFile{id_of_listed_file(file), *record}, static_cast<std::uint32_t>(at), listing,
             every_exam_seen);
      }
    }
  }
  return every_exam_found(choice, seen, report);
}

}  // namespace

bool for_each_scored_file(GradoraState& g, const std::vector<std::string>& exams, RunReport& report,
                          const ScoredFileTaker& take) {
  return for_each_listed_file(
      g, exams, report,
      [&](const ScoredFile& file, std::uint32_t, const std::vector<console::ListedName>&,
          bool every_exam_seen) { take(file, every_exam_seen); });
}

bool for_each_counted_file(GradoraState& g, const std::vector<std::string>& exams,
                           ClassIndex& index, RunReport& report, const CountedFileTaker& take,
                           RunReport* second_files) {
  RunReport& seconds = second_files != nullptr ? *second_files : report;
  FirstFilePerExam first(g.path_prefix);
  return for_each_listed_file(g, exams, report,
                              [&](const ScoredFile& file, std::uint32_t listed_at,
                                  const std::vector<console::ListedName>& listing, bool) {
                                const ClassPlace place = index.place_of(file.record);
                                if (first.counts(file, place, listed_at, listing, seconds)) {
                                  take(file, place);
                                }
                              });
}

std::optional<std::vector<ScoredFile>> gradebook_files_of(GradoraState& g,
                                                          const GradebookRequest& request,
                                                          RunReport& report) {
  std::vector<ScoredFile> files;
  if (request.form == GradebookForm::long_form) {
    if (!for_each_scored_file(g, request.exams, report,
                              [&](const ScoredFile& file, bool) { files.push_back(file); })) {
      return std::nullopt;
    }
  } else {
    // The second files are named after every file has been read.
    std::ostringstream named;
    RunReport second_files{named};
    ClassIndex index;
    const bool found = for_each_counted_file(
        g, request.exams, index, report,
        [&](const ScoredFile& file, ClassPlace) { files.push_back(file); }, &second_files);
    report.errors << named.str();
    if (!found) {
      return std::nullopt;
    }
  }
  if (request.roster) {
    RosterCheck roster_check(*request.roster, request.form);
    for (const ScoredFile& file : files) {
      roster_check.check(g, file, report);
    }
  }
  return files;
}

bool write_long_csv(GradoraState& g, const GradebookRequest& request, std::ostream& out,
                    RunReport& report) {
  const CsvTable table = long_table({});
  std::optional<RosterCheck> roster_check;
  if (request.roster) {
    roster_check.emplace(*request.roster, request.form);
  }
  // Held back while an exam asked for has had no file yet: a run that
  // finds none of it writes nothing, as one that cannot list the drive.
  std::string held(request.byte_order_mark ? kByteOrderMark : "");
  append_line(held, table, table.header, true);
  bool holding = true;
  const bool found = for_each_scored_file(g, request.exams, report,
                                          [&](const ScoredFile& file, bool every_exam_seen) {
                                            if (roster_check) {
                                              roster_check->check(g, file, report);
                                            }
                                            append_line(held, table, long_line(file), false);
                                            holding = holding && !every_exam_seen;
                                            if (!holding) {
                                              out << held;
                                              held.clear();
                                            }
                                          });
  if (found) {
    out << held;
  }
  return found;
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
