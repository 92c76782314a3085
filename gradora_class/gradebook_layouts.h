#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gradora_class/gradebook_columns.h"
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

// A score file's row of the roster, or none (not in it, or no unique match).
const RosterEntry* roster_row(const Roster* roster, const ScoredFile& file);

}  // namespace gradora
