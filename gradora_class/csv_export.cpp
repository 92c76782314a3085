/*
 * Turns the score files of the data drive into gradebook CSV text. One shared loop reads the
 * listing in order and passes on the files of the exams asked for; the readers built on it add the
 * choice of one file per student and exam and the roster check. The long form is written while
 * files are still being read, the line-per-student and OneRoster forms only once the reading has
 * ended and the exams were found. Trouble with a single file goes to the run's report, and the
 * reading goes on.
 */
#include "gradora_class/csv_export.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "console/console.h"
#include "gradora_class/exam_choice.h"
#include "gradora_class/first_file_per_exam.h"
#include "gradora_class/held_back_notes.h"
#include "gradora_class/listed_score_files.h"
#include "gradora_class/number_map.h"
#include "gradora_class/packed_texts.h"
#include "gradora_class/quarter_growth.h"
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
    // The defence comes before the quoting, so that whatever it changes is quoted as part of the
    // field. Header cells count as text whatever kind their column has.
    const bool is_text = is_header || table.kind(i) == CellKind::text;
    const std::string field = is_text ? spreadsheet_text(fields[i]) : fields[i];
    text += table.quote_every_field ? quoted_field(field) : csv_field(field);
  }
  text += kLineEnd;
}

// Why a score file's I.D., which found `match`, finds no row of the
// roster; nothing when it does.
std::optional<std::string> missing_row(const Roster& roster, const std::string& id,
                                       const RosterMatch& match) {
  if (match.row) {
    return std::nullopt;
  }
  // No candidates means an unknown I.D.; candidates without a row mean that several rows equal it
  // as a number, and none of them is picked.
  if (match.candidates.empty()) {
    return "I.D. " + id + " is not in the roster";
  }
  std::string rows;
  for (const RosterRow candidate : match.candidates) {
    const RosterEntry entry = roster.entry(candidate);
    rows += (rows.empty() ? "" : ", ") + entry.id + " (line " + std::to_string(entry.line) + ")";
  }
  return "I.D. " + id + " matches more than one roster row as a number: " + rows;
}

// Names each score file whose I.D. finds no row of the roster, and each
// whose row another I.D. equal to it as a number found first (042 and
// 0042 to the roster's 42); the run fails. A form that needs the row leaves
// a student without one out. The files are checked as they come; of each
// row only its first file's name is kept, in place, and its I.D. where that
// is not the row's own.
class RosterCheck {
 public:
  RosterCheck(const Roster& roster, GradebookForm form)
      : roster_(roster),
        left_out_(form_needs_roster_row(form)
                      ? "; left out of the gradebook, which needs a roster row"
                      : "") {}

  // A file fails here at most once: its I.D. has no row, or its row was first found by a different
  // I.D. With roster row 42, a file of 0042 that comes after one of 042 is named, while a second
  // file of 042 passes because it equals the I.D. kept for the row.
  void check(const GradoraState& g, const ScoredFile& file, RunReport& report) {
    const std::string& id = file.record.student_id;
    const RosterMatch match = roster_.match(id);
    if (const auto why = missing_row(roster_, id, match)) {
      report.say(shown_file_name(g.path_prefix, file.id) + ": " + *why + left_out_);
      ++report.failed_files;
      return;
    }
    const RosterRow row = *match.row;
    // This must come before the lookup of the other I.D., as it may store this very file's. In the
    // opposite order a first file of 042 would be compared with the row's own 42 and reported as
    // clashing with itself.
    const ListedScoreFile first = first_of(row, file);
    const std::optional<std::uint32_t> other_id = first_other_ids_.find(row);
    const std::string_view first_id = other_id ? other_ids_.at(*other_id) : roster_.id(row);
    if (first_id != id) {
      const RosterEntry entry = roster_.entry(row);
      report.say(shown_file_name(g.path_prefix, file.id) + ": I.D. " + id + " matches roster row " +
                 entry.id + " (line " + std::to_string(entry.line) + "), which " +
                 shown_file_name(g.path_prefix, first.id()) + "'s I.D. " + std::string(first_id) +
                 " matches too");
      ++report.failed_files;
    }
  }

 private:
  // The row's first file, kept now when it is this one.
  ListedScoreFile first_of(RosterRow row, const ScoredFile& file) {
    // Rows turn up in any order, so the vector grows to reach this one: with 10 slots and row 14,
    // five more are made. The slots in between keep an empty name, the sign that no file has come
    // for them.
    if (row >= first_of_row_.size()) {
      make_room_by_a_quarter(first_of_row_, row + 1 - first_of_row_.size());
      first_of_row_.resize(row + 1);
    }
    ListedScoreFile& first = first_of_row_[row];
    if (first.id().empty()) {
      first = ListedScoreFile(file.id);
      if (const std::string& id = file.record.student_id; id != roster_.id(row)) {
        first_other_ids_.try_emplace(row, other_ids_.add(id));
      }
    }
    return first;
  }

  // Held by reference, so the roster must outlive the check.
  const Roster& roster_;
  std::string left_out_;
  // By the row: its first file; none before it.
  std::vector<ListedScoreFile> first_of_row_;
  // The I.D.s of first files that match their rows as numbers, by the row.
  NumberMap first_other_ids_;
  PackedTexts other_ids_;
};

// "mm-dd-yyyy", the PC's date, as ISO 8601's yyyy-mm-dd.
std::string iso_date(const std::string& pc_date) {
  // Cut by position: 03-09-2024 becomes 2024-03-09. Text of any other length is returned as it is,
  // which also keeps substr from starting past its end.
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

// The text a"b comes out as "a""b", and an empty text as two quotes.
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
                       const std::vector<ListedScoreFile>& listing, bool every_exam_seen)>;

// Files already handed to `take` are not called back when the result is false, so a caller has to
// hold back or discard what it made of them. `listed_at` is the index in the whole listing and
// therefore jumps over files that were unreadable or not chosen.
bool for_each_listed_file(GradoraState& g, const std::vector<std::string>& exams, RunReport& report,
                          const ListedFileTaker& take) {
  const ExamChoice choice(exams);
  ExamsSeen seen;
  bool every_exam_seen = exams.empty();
  const std::vector<ListedScoreFile> listing = listed_score_files(g, report);
  for (std::size_t at = 0; at < listing.size(); ++at) {
    const std::string file = listing[at].name();
    if (const std::optional<ScoreRecord> record = read_listed_score_file(g, file, report)) {
      // Noted for each readable file, chosen or not, because the report on a missing exam lists
      // the exams that are there. It also comes before `take`, so that the flag already counts the
      // file in hand.
      seen.add(record->exam_name);
      // Once true it stays true, which spares the search for the remaining files.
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
      [&](const ScoredFile& file, std::uint32_t, const std::vector<ListedScoreFile>&,
          bool every_exam_seen) { take(file, every_exam_seen); });
}

bool for_each_counted_file(GradoraState& g, const std::vector<std::string>& exams,
                           ClassIndex& index, RunReport& report, const CountedFileTaker& take,
                           RunReport* second_files) {
  RunReport& seconds = second_files != nullptr ? *second_files : report;
  FirstFilePerExam first(g.path_prefix);
  return for_each_listed_file(g, exams, report,
                              [&](const ScoredFile& file, std::uint32_t listed_at,
                                  const std::vector<ListedScoreFile>& listing, bool) {
                                // The size of the listing is first known inside the loop, so the
                                // index is told of it here, before it gives the file a place.
                                if (index.files_expected() != listing.size()) {
                                  index.expect_files(listing.size());
                                }
                                // The place is asked for before the file is known to count,
                                // because `first` decides by it; a file that is then turned down
                                // has been through the index too.
                                const ClassPlace place = index.place_of(file.record);
                                if (first.counts(file, place, listed_at, listing, seconds)) {
                                  take(file, place);
                                }
                              });
}

bool read_gradebook_files(GradoraState& g, const GradebookRequest& request, GradebookForm form,
                          ClassIndex& index, RunReport& report, const CountedFileTaker& take) {
  std::optional<RosterCheck> roster_check;
  if (request.roster) {
    roster_check.emplace(*request.roster, form);
  }
  // The second files, then the files the roster lacks, are named after
  // every file has been read.
  HeldBackNotes second_files_named(report.set_aside());
  HeldBackNotes roster_named(report.set_aside());
  // Each group of notes has a report of its own over a held-back stream, while notes from the
  // reading itself go straight to `report`.
  RunReport second_files{second_files_named.stream()}, roster_report{roster_named.stream()};
  const bool found = for_each_counted_file(
      g, request.exams, index, report,
      [&](const ScoredFile& file, ClassPlace place) {
        // Only files that count are checked against the roster. A file the check has named still
        // goes on to `take`, so leaving it out is up to the form.
        if (roster_check) {
          roster_check->check(g, file, roster_report);
        }
        take(file, place);
      },
      &second_files);
  // Told even when an exam was missing, and in this order: second files, then the roster's.
  second_files_named.tell(report.errors);
  roster_named.tell(report.errors);
  // The roster check counted its failures on its separate report, so they have to be added here
  // for the run to know of them.
  report.failed_files += roster_report.failed_files;
  return found;
}

bool write_student_lines(GradoraState& g, const GradebookRequest& request, std::ostream& out,
                         RunReport& report) {
  ClassIndex index;
  // Given the same index that the reading below fills, which is declared first and so outlives it.
  StudentLines lines(request.form, request.roster ? &*request.roster : nullptr, index);
  if (!read_gradebook_files(
          g, request, request.form, index, report,
          [&](const ScoredFile& file, ClassPlace place) { lines.add(file, place); })) {
    return false;
  }
  const CsvTable frame = lines.frame();
  std::string text(request.byte_order_mark ? kByteOrderMark : "");
  append_line(text, frame, frame.header, true);
  out << text;
  lines.for_each_line([&](const std::vector<std::string>& line) {
    // The buffer is emptied and used again, so that only one line's text is held at a time.
    text.clear();
    append_line(text, frame, line, false);
    out << text;
  });
  return true;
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
                                            // A file named by the check still gets its line in the
                                            // long form.
                                            if (roster_check) {
                                              roster_check->check(g, file, report);
                                            }
                                            append_line(held, table, long_line(file), false);
                                            // Turns false at the file that completes the exams and
                                            // stays so. With exams A and B asked for and files of
                                            // A, A and B, the header and three lines go out
                                            // together at the third file; after that each line
                                            // goes out at once.
                                            holding = holding && !every_exam_seen;
                                            if (!holding) {
                                              out << held;
                                              held.clear();
                                            }
                                          });
  // Something is left here only if no file released it: with no exams asked for and no file taken,
  // that is the header alone.
  if (found) {
    out << held;
  }
  return found;
}

std::vector<CsvFile> oneroster_csv(GradoraState& g, const GradebookRequest& request,
                                   RunReport& report) {
  // Shared because the function that writes results.csv runs after this one has returned and still
  // asks the gradebook for its lines.
  auto oneroster =
      std::make_shared<OneRosterGradebook>(request.roster ? &*request.roster : nullptr);
  if (!read_gradebook_files(
          g, request, request.form, oneroster->index(), report,
          [&](const ScoredFile& file, ClassPlace place) { oneroster->add(file, place); })) {
    return {};
  }
  // Read once for the whole set, so that its files carry the same date even if they are written
  // across midnight.
  const std::string date = iso_date(g.console().current_date());
  const bool mark = request.byte_order_mark;
  std::vector<CsvFile> csv;
  for (GradebookFile& file : oneroster->files(date)) {
    // The other tables come with their lines and are turned into text in one go. Of the results
    // table only the header and the kinds of its columns are used; its lines are made one by one
    // during the writing.
    if (file.name != "results.csv") {
      csv.push_back({file.name, [table = std::move(file.table), mark](std::ostream& out) {
                       out << csv_text(table, mark);
                     }});
      continue;
    }
    csv.push_back(
        {file.name, [frame = std::move(file.table), oneroster, date, mark](std::ostream& out) {
           std::string text(mark ? kByteOrderMark : "");
           append_line(text, frame, frame.header, true);
           out << text;
           oneroster->for_each_result(date, [&](const std::vector<std::string>& line) {
             text.clear();
             append_line(text, frame, line, false);
             out << text;
           });
         }});
  }
  return csv;
}

}  // namespace gradora
