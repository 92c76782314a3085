#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "gradora_class/class_index.h"
#include "gradora_class/gradebook_columns.h"
#include "gradora_class/gradebook_layouts.h"
#include "gradora_class/item_analysis.h"

namespace gradora {

struct GradoraState;
struct RunReport;

// The gradebook form of the score files: RFC 4180 CSV in UTF-8 with CR LF
// line ends, one header line, then the lines of the chosen form.

// What --csv was asked for besides the drive.
struct GradebookRequest {
  GradebookForm form = GradebookForm::long_form;
  // Only the files of these exams (compared by exam_key); none: every file.
  std::vector<std::string> exams;
  bool byte_order_mark = false;  // for Excel, which reads UTF-8 only then
  // The class list of --roster; every score file's I.D. should be in it.
  std::optional<Roster> roster;
};

// One field, in double quotes when it holds a quote, a comma or a line end.
std::string csv_field(std::string_view utf8_text);
// One field in double quotes, its quotes doubled.
std::string quoted_field(std::string_view utf8_text);
// The table as CSV text, its header first.
std::string csv_text(const CsvTable& table, bool byte_order_mark = false);

// Reads every score file on the data drive that the exams take and hands
// it to `take` as it is read, in the order of the listing, with whether
// each exam asked for has had a file by then; a file that cannot be read
// is named on the report and left out. False when an exam asked for is in
// no file (named on the report, the run failed). A drive that cannot be
// listed or read raises its error.
using ScoredFileTaker = std::function<void(const ScoredFile&, bool every_exam_seen)>;
bool for_each_scored_file(GradoraState& g, const std::vector<std::string>& exams, RunReport& report,
                          const ScoredFileTaker& take);

// The same for the files that count (first_file_per_exam.h): each handed
// over with its place in `index`, which numbers the students and exams.
// A file that does not count is named on `second_files`, else on `report`.
using CountedFileTaker = std::function<void(const ScoredFile&, ClassPlace)>;
bool for_each_counted_file(GradoraState& g, const std::vector<std::string>& exams,
                           ClassIndex& index, RunReport& report, const CountedFileTaker& take,
                           RunReport* second_files = nullptr);

// Reads the files a gradebook of `form` with a line per student or per
// result holds (one per student and exam) and hands each to `take` with
// its place in `index`. With a roster, a score file whose I.D. finds no
// row of it is named on the report and counted as failed; those and the
// second files are named after the files have been read. False when an
// exam asked for is in no file.
bool read_gradebook_files(GradoraState& g, const GradebookRequest& request, GradebookForm form,
                          ClassIndex& index, RunReport& report, const CountedFileTaker& take);

// A gradebook of a line per student (the wide form and the learning
// systems' but OneRoster's) to `out`, once the files have been read; false,
// and nothing written, when an exam asked for is in no file.
bool write_student_lines(GradoraState& g, const GradebookRequest& request, std::ostream& out,
                         RunReport& report);

// One CSV file of a form of several: its name in the folder and how its
// text is written, a line at a time.
struct CsvFile {
  std::string name;
  std::function<void(std::ostream&)> write;
};

// The long form's CSV of the data drive, each line written to `out` as its
// file is read. With a roster, a file whose I.D. finds no row of it is
// named on the report and counted as failed. False when an exam asked for
// is in no file: what was written is then no gradebook.
bool write_long_csv(GradoraState& g, const GradebookRequest& request, std::ostream& out,
                    RunReport& report);

// The OneRoster gradebook of the data drive, its files written once the
// drive has been read; none when an exam asked for is in no file. With a
// roster, a file whose I.D. finds no row of it is named on the report and
// counted as failed.
std::vector<CsvFile> oneroster_csv(GradoraState& g, const GradebookRequest& request,
                                   RunReport& report);

}  // namespace gradora
