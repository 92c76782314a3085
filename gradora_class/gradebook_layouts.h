#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gradora_class/class_index.h"
#include "gradora_class/gradebook_columns.h"
#include "gradora_class/packed_texts.h"
#include "gradora_class/roster.h"

namespace gradora {

// The forms of the gradebook. Each is a choice of the gradebook's columns
// and of headers over them, as the learning system's own import
// documentation lays its file out:
// - long: a line per score file, every column;
// - wide: a line per student I.D. (the `number` of the file), the names,
//   then a score column per exam, sorted by name;
// - moodle: Moodle's grade import: "ID number", "First name", "Last
//   name", "Email address" with a roster that has them, then the exams; no
//   score is "-", which the import skips (an empty cell may become 0);
// - canvas: Canvas's gradebook import: "Student", "ID", "SIS User ID",
//   "SIS Login ID", "Section", the exams, a "Points Possible" line;
// - brightspace: D2L Brightspace's grade import: "OrgDefinedId",
//   "Username", a "NAME Points Grade" column an exam, "End-of-Line
//   Indicator";
// - blackboard: Blackboard's Grade Center upload: "Last Name", "First
//   Name", "Username", "Student ID", an exam as "NAME [Total Pts: 100
//   Score]", every field quoted;
// - oneroster: 1EdTech OneRoster 1.1's CSV binding, in bulk: manifest.csv,
//   lineItems.csv (an exam each) and results.csv (a score each).
// With a roster, a student's row gives the names as the school spells
// them, the SIS I.D., the login (else the e-mail address) and the section.
enum class GradebookForm { long_form, wide, moodle, canvas, brightspace, blackboard, oneroster };

// A CSV's header and lines, each cell the text it stands for. The CSV's
// writer defends the text cells (and the header) against formulas; number
// cells are gradora's own and are written as they are.
struct CsvTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> lines;
  std::vector<CellKind> kinds;     // a column's kind; text past its end
  bool quote_every_field = false;  // Blackboard asks for it

  CellKind kind(std::size_t column) const;
};

// One file of a gradebook: its name in a folder of several (empty for a
// form of one file) and its table.
struct GradebookFile {
  std::string name;
  CsvTable table;
};

// The exam name as --exam compares it: every letter of code page 437 and
// Latin-1 in upper case, trailing blanks cut.
std::string exam_key(std::string_view exam_name);
// The exam name as the forms show it: trailing blanks cut.
std::string exam_title(std::string_view exam_name);

// What a form needs besides the files: the class list, and the date of the
// run (YYYY-MM-DD) for the forms that date their results.
struct GradebookContext {
  const Roster* roster = nullptr;
  std::string date;
};

// What a line per student takes from the student's first file.
struct StudentNames {
  std::string_view number;  // the quiz's I.D.
  std::string_view last_name;
  std::string_view first_name;
};
StudentNames names_of(const ScoredFile& file);

struct StudentLayout;

// A gradebook of a line per student (every form but the long one and
// OneRoster's), built as its files come: of each student it keeps the
// names of the first file and a score an exam, not the files. Every
// student once, in the order of their first file; a student's later file
// for an exam already scored leaves that score as it is. With a roster,
// a form that needs the roster's row leaves a student without one out.
class StudentLines {
 public:
  // The students and exams are those of `index`, which must outlive the
  // gradebook.
  StudentLines(GradebookForm form, const Roster* roster, const ClassIndex& index);
  // A file at its place in the index.
  void add(const ScoredFile& file, ClassPlace place);

  // The table's header, kinds and quoting, without its lines.
  CsvTable frame() const;
  // Each line in order, the "Points Possible" line first where the form
  // has one.
  using LineTaker = std::function<void(const std::vector<std::string>&)>;
  void for_each_line(const LineTaker& take) const;
  // The whole table.
  CsvTable table() const;

 private:
  struct Exam {
    bool seen = false;
    std::string name;              // as its first file spells it
    std::vector<ScoreCell> cells;  // by line
  };
  std::vector<std::uint32_t> exams_by_name() const;
  std::uint32_t line_of(const ScoredFile& file, std::uint32_t student);

  std::shared_ptr<const StudentLayout> layout_;
  const Roster* roster_;
  const ClassIndex* index_;
  bool rostered_only_;
  PackedTexts names_;  // a line's last and first name
  std::vector<Exam> exams_;
};

// OneRoster 1.1's CSV binding in bulk, built as its files come: of each
// file with a score it keeps the student's and the exam's numbers in its
// index and the score, in 13 bytes. The manifest, the exams (lineItems)
// and the results, a line a file in the listing's order.
class OneRosterGradebook {
 public:
  explicit OneRosterGradebook(const Roster* roster) : roster_(roster) {}
  // The students and exams of the files added.
  ClassIndex& index() { return index_; }
  void add(const ScoredFile& file, ClassPlace place);

  // manifest.csv, lineItems.csv and results.csv, the results without their
  // lines, which for_each_result gives; dated `date` (YYYY-MM-DD).
  std::vector<GradebookFile> files(const std::string& date) const;
  void for_each_result(const std::string& date, const StudentLines::LineTaker& take) const;

 private:
  struct Result {
    Result(ClassPlace place, const ScoredFile& file);
    std::array<std::uint8_t, 4> student;
    std::array<std::uint8_t, 4> exam;
    ScoreCell score;
  };
  const Roster* roster_;
  ClassIndex index_;
  std::deque<Result> results_;
};

// The files of the form: one table, or oneroster's three.
std::vector<GradebookFile> gradebook_files(GradebookForm form, const std::vector<ScoredFile>& files,
                                           const GradebookContext& context = {});
// The one table of a form that has one.
CsvTable gradebook_table(GradebookForm form, const std::vector<ScoredFile>& files,
                         const Roster* roster = nullptr);

// The long form's table, and one of its lines: a line per score file
// needs no other file, so the long form is written as its files are read.
CsvTable long_table(const std::vector<ScoredFile>& files);
std::vector<std::string> long_line(const ScoredFile& file);

// Whether a student the roster lacks has no line in the form: Moodle's
// import stops at a row it cannot map to a user.
bool form_needs_roster_row(GradebookForm form);

// The roster's row of a score file's I.D., read back, or none (no roster,
// not in it, or no unique match).
std::optional<RosterEntry> roster_entry(const Roster* roster, std::string_view id);

}  // namespace gradora
