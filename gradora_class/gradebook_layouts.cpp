#include "gradora_class/gradebook_layouts.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "console/screen/letter_case.h"
#include "gradora_class/class_index.h"
#include "gradora_class/packed_number.h"
#include "gradora_class/quarter_growth.h"

namespace gradora {

// A column of a student's line in a form of a line per student, from the
// first score file of that student and the student's roster row, if any.
struct StudentColumn {
  std::string_view header;
  std::string (*value)(const StudentNames&, const RosterEntry*);
};

std::string as_it_stands(const std::string& name) { return name; }

// How a form of a line per student lays its table out.
struct StudentLayout {
  std::vector<StudentColumn> students;
  std::string (*exam_header)(const std::string&) = as_it_stands;
  std::string no_score;
  bool points_possible = false;
  std::optional<StudentColumn> last_column;
  bool quote_every_field = false;
};

namespace {

using Entry = const RosterEntry*;

// The roster's field where its row gives one, else the score file's.
std::string roster_or(Entry e, std::string RosterEntry::*field, std::string_view from_file) {
  return e != nullptr && !(e->*field).empty() ? e->*field : std::string(from_file);
}

std::string quiz_id(const StudentNames& f, Entry) { return std::string(f.number); }
std::string last_name(const StudentNames& f, Entry e) {
  return roster_or(e, &RosterEntry::last_name, f.last_name);
}
std::string first_name(const StudentNames& f, Entry e) {
  return roster_or(e, &RosterEntry::first_name, f.first_name);
}
// The I.D. as the school spells it: the roster's row (42 where the quiz
// has 0042), else the quiz's.
std::string school_id(const StudentNames& f, Entry e) {
  return roster_or(e, &RosterEntry::id, f.number);
}
// The I.D. of the school's information system, else the school's I.D.
std::string sis_id(const StudentNames& f, Entry e) {
  return roster_or(e, &RosterEntry::sis_id, school_id(f, e));
}
std::string email(const StudentNames&, Entry e) { return roster_or(e, &RosterEntry::email, ""); }
std::string login(const StudentNames&, Entry e) { return roster_or(e, &RosterEntry::login, ""); }
std::string login_or_email(const StudentNames& f, Entry e) {
  return roster_or(e, &RosterEntry::login, email(f, e));
}
std::string login_or_school_id(const StudentNames& f, Entry e) {
  return roster_or(e, &RosterEntry::login, school_id(f, e));
}
std::string section(const StudentNames&, Entry e) {
  return roster_or(e, &RosterEntry::section, "");
}
std::string nothing(const StudentNames&, Entry) { return ""; }
std::string canvas_student(const StudentNames& f, Entry e) {
  return last_name(f, e) + ", " + first_name(f, e);
}
std::string end_of_line(const StudentNames&, Entry) { return "#"; }

// clang-format off
const StudentColumn kWideStudent[] = {
    {"id", quiz_id}, {"last_name", last_name}, {"first_name", first_name}};
const StudentColumn kMoodleStudent[] = {
    {"ID number", sis_id}, {"First name", first_name}, {"Last name", last_name}};
const StudentColumn kMoodleEmail = {"Email address", email};
// Canvas's own numeric ID is not known here; it finds the student by the
// SIS User ID.
const StudentColumn kCanvasStudent[] = {
    {"Student", canvas_student}, {"ID", nothing}, {"SIS User ID", sis_id},
    {"SIS Login ID", login_or_email}, {"Section", section}};
const StudentColumn kBrightspaceStudent[] = {{"OrgDefinedId", sis_id}, {"Username", login}};
const StudentColumn kBrightspaceEnd = {"End-of-Line Indicator", end_of_line};
const StudentColumn kBlackboardStudent[] = {
    {"Last Name", last_name}, {"First Name", first_name}, {"Username", login_or_school_id},
    {"Student ID", sis_id}};
// clang-format on

// Canvas takes a header ending in "(digits)" for an assignment's own
// number: such an ending is written in square brackets.
std::string canvas_exam(const std::string& name) {
  const std::size_t open = name.rfind('(');
  const bool numbered = open != std::string::npos && name.size() > open + 2 && name.back() == ')' &&
                        name.find_first_not_of("0123456789", open + 1) == name.size() - 1;
  if (!numbered) {
    return name;
  }
  return name.substr(0, open) + "[" + name.substr(open + 1, name.size() - open - 2) + "]";
}

std::string brightspace_exam(const std::string& name) { return name + " Points Grade"; }
std::string blackboard_exam(const std::string& name) { return name + " [Total Pts: 100 Score]"; }

template <std::size_t n>
std::vector<StudentColumn> columns(const StudentColumn (&table)[n]) {
  return {std::begin(table), std::end(table)};
}

StudentLayout layout_of(GradebookForm form, const Roster* roster) {
  switch (form) {
    case GradebookForm::moodle: {
      StudentLayout moodle{columns(kMoodleStudent), as_it_stands, "-", false, std::nullopt, false};
      if (roster != nullptr && roster->has(RosterField::email)) {
        moodle.students.push_back(kMoodleEmail);
      }
      return moodle;
    }
    case GradebookForm::canvas:
      return {columns(kCanvasStudent), canvas_exam, "", true, std::nullopt, false};
    case GradebookForm::brightspace:
      return {columns(kBrightspaceStudent), brightspace_exam, "", false, kBrightspaceEnd, false};
    case GradebookForm::blackboard:
      return {columns(kBlackboardStudent), blackboard_exam, "", false, std::nullopt, true};
    case GradebookForm::wide:
    case GradebookForm::long_form:
    case GradebookForm::oneroster:
      break;
  }
  return {columns(kWideStudent), as_it_stands, "", false, std::nullopt, false};
}

// OneRoster 1.1's manifest in bulk: it names the two files given and
// every other file of the binding as absent.
CsvTable oneroster_manifest() {
  // clang-format off
  constexpr std::string_view kFiles[][2] = {
      {"academicSessions", "absent"}, {"categories", "absent"}, {"classes", "absent"},
      {"classResources", "absent"},   {"courses", "absent"},    {"courseResources", "absent"},
      {"demographics", "absent"},     {"enrollments", "absent"}, {"lineItems", "bulk"},
      {"orgs", "absent"},             {"resources", "absent"},  {"results", "bulk"},
      {"users", "absent"},
  };
  // clang-format on
  CsvTable manifest{{"propertyName", "value"},
                    {{"manifest.version", "1.0"}, {"oneroster.version", "1.1"}},
                    {},
                    false};
  for (const auto& [file, mode] : kFiles) {
    manifest.lines.push_back({"file." + std::string(file), std::string(mode)});
  }
  return manifest;
}

}  // namespace

StudentNames names_of(const ScoredFile& file) {
  return {file.record.student_id, file.record.last_name, file.record.first_name};
}

StudentLines::StudentLines(GradebookForm form, const Roster* roster, const ClassIndex& index)
    : layout_(std::make_shared<const StudentLayout>(layout_of(form, roster))),
      roster_(roster),
      index_(&index),
      rostered_only_(roster != nullptr && form_needs_roster_row(form)) {}

void StudentLines::add(const ScoredFile& file, ClassPlace place) {
  if (place.exam >= exams_.size()) {
    exams_.resize(place.exam + 1);
  }
  Exam& exam = exams_[place.exam];
  if (!exam.seen) {
    exam = {true, exam_title(file.record.exam_name), {}};
  }
  const std::uint32_t line = line_of(file, place.student);
  if (rostered_only_ && !roster_->match(file.record.student_id).row) {
    return;
  }
  std::vector<ScoreCell>& cells = exam.cells;
  if (line >= cells.size()) {
    make_room_up_to(cells, line + 1 - cells.size(), index_->files_expected());
    cells.resize(line + 1);
  }
  // A student's later file for an exam already scored leaves it as it is.
  if (!cells[line].has_file()) {
    cells[line] = ScoreCell(file.record);
  }
}

// A student's line, made now for the student's first file: every student
// of the index has one, in the index's order. Where a form leaves out the
// students the roster lacks, their lines stay without scores and are not
// written.
std::uint32_t StudentLines::line_of(const ScoredFile& file, std::uint32_t student) {
  const std::size_t files = index_->files_expected();
  if (names_.size() == 0 && files > 0) {
    // A line at most a file: room made once, never touched past its use.
    names_.reserve(2 * files, 24 * files);
  }
  const auto lines = static_cast<std::uint32_t>(names_.size() / 2);
  if (student > lines) {
    throw std::logic_error("a student's first file came after a later student's");
  }
  if (student == lines) {
    names_.add(file.record.last_name);
    names_.add(file.record.first_name);
  }
  return student;
}

std::vector<std::uint32_t> StudentLines::exams_by_name() const {
  std::vector<std::uint32_t> exams;
  for (std::uint32_t e = 0; e < exams_.size(); ++e) {
    if (exams_[e].seen) {
      exams.push_back(e);
    }
  }
  std::sort(exams.begin(), exams.end(),
            [&](std::uint32_t a, std::uint32_t b) { return exams_[a].name < exams_[b].name; });
  return exams;
}

CsvTable StudentLines::frame() const {
  CsvTable table;
  table.quote_every_field = layout_->quote_every_field;
  for (const StudentColumn& column : layout_->students) {
    table.header.emplace_back(column.header);
  }
  table.kinds.assign(table.header.size(), CellKind::text);
  for (const std::uint32_t exam : exams_by_name()) {
    table.header.push_back(layout_->exam_header(exams_[exam].name));
    table.kinds.push_back(CellKind::number);
  }
  if (layout_->last_column) {
    table.header.emplace_back(layout_->last_column->header);
    table.kinds.push_back(CellKind::text);
  }
  return table;
}

void StudentLines::for_each_line(const LineTaker& take) const {
  const std::vector<std::uint32_t> exams = exams_by_name();
  const std::size_t students = layout_->students.size();
  const std::size_t width = students + exams.size() + (layout_->last_column ? 1 : 0);
  std::vector<std::string> line(width);
  if (layout_->points_possible) {
    line[0] = "Points Possible";
    std::fill(line.begin() + static_cast<std::ptrdiff_t>(students),
              line.begin() + static_cast<std::ptrdiff_t>(students + exams.size()), "100");
    take(line);
  }
  for (std::uint32_t at = 0; at < names_.size() / 2; ++at) {
    const StudentNames names{index_->student_id(at), names_.at(2 * at), names_.at(2 * at + 1)};
    const std::optional<RosterEntry> row = roster_entry(roster_, names.number);
    if (rostered_only_ && !row) {
      continue;
    }
    const RosterEntry* entry = row ? &*row : nullptr;
    for (std::size_t i = 0; i < students; ++i) {
      line[i] = layout_->students[i].value(names, entry);
    }
    for (std::size_t i = 0; i < exams.size(); ++i) {
      const std::vector<ScoreCell>& cells = exams_[exams[i]].cells;
      const std::string score = at < cells.size() ? cells[at].text() : "";
      line[students + i] = score.empty() ? layout_->no_score : score;
    }
    if (layout_->last_column) {
      line.back() = layout_->last_column->value(names, entry);
    }
    take(line);
  }
}

CsvTable StudentLines::table() const {
  CsvTable table = frame();
  for_each_line([&](const std::vector<std::string>& line) { table.lines.push_back(line); });
  return table;
}

OneRosterGradebook::Result::Result(ClassPlace place, const ScoredFile& file)
    : student{}, exam{}, score(file.record) {
  put_bytes(student, place.student);
  put_bytes(exam, place.exam);
}

void OneRosterGradebook::add(const ScoredFile& file, ClassPlace place) {
  // A file without answers was not graded: it has no result.
  if (!ScoreCell(file.record).text().empty()) {
    results_.emplace_back(place, file);
  }
}

// In bulk, status and dateLastModified stay empty. An exam's sourcedId is
// its name as --exam compares it; a result's, the exam's and the
// student's joined by "/". Class, category and grading period are the
// receiving system's to map.
std::vector<GradebookFile> OneRosterGradebook::files(const std::string& date) const {
  CsvTable line_items{{"sourcedId", "status", "dateLastModified", "title", "description",
                       "assignDate", "dueDate", "classSourcedId", "categorySourcedId",
                       "gradingPeriodSourcedId", "resultValueMin", "resultValueMax"},
                      {},
                      {},
                      false};
  for (const std::uint32_t exam : index_.exams_by_name()) {
    line_items.lines.push_back({index_.exam_key(exam), "", "", index_.exam_name(exam), "", date,
                                date, "", "", "", "0.0", "100.0"});
  }
  CsvTable results{{"sourcedId", "status", "dateLastModified", "lineItemSourcedId",
                    "studentSourcedId", "scoreStatus", "score", "scoreDate", "comment"},
                   {},
                   {CellKind::text, CellKind::text, CellKind::text, CellKind::text, CellKind::text,
                    CellKind::text, CellKind::number},
                   false};
  return {{"manifest.csv", oneroster_manifest()},
          {"lineItems.csv", std::move(line_items)},
          {"results.csv", std::move(results)}};
}

void OneRosterGradebook::for_each_result(const std::string& date,
                                         const StudentLines::LineTaker& take) const {
  std::vector<std::string> line(9);
  line[5] = "fully graded";
  line[7] = date;
  // A student's results often come one after another (a student's files
  // side by side in the listing): the sourcedId, read from the roster's
  // row, is found once for each run of them.
  std::optional<std::uint32_t> student_of_run;
  std::string student;
  for (const Result& result : results_) {
    const auto student_number = static_cast<std::uint32_t>(bytes_value(result.student));
    if (student_number != student_of_run) {
      const std::string_view number = index_.student_id(student_number);
      const std::optional<RosterEntry> row = roster_entry(roster_, number);
      student = sis_id({number, "", ""}, row ? &*row : nullptr);
      student_of_run = student_number;
    }
    const std::string& item = index_.exam_key(static_cast<std::uint32_t>(bytes_value(result.exam)));
    line[0] = item + "/" + student;
    line[3] = item;
    line[4] = student;
    line[6] = result.score.text();
    take(line);
  }
}

CsvTable long_table(const std::vector<ScoredFile>& files) {
  CsvTable table;
  for (const CsvColumn& column : gradebook_columns()) {
    table.header.emplace_back(column.name);
    table.kinds.push_back(column.kind);
  }
  table.lines.reserve(files.size());
  for (const ScoredFile& file : files) {
    table.lines.push_back(long_line(file));
  }
  return table;
}

std::vector<std::string> long_line(const ScoredFile& file) {
  std::vector<std::string> line;
  for (const CsvColumn& column : gradebook_columns()) {
    line.push_back(column.value(file));
  }
  return line;
}

CellKind CsvTable::kind(std::size_t column) const {
  return column < kinds.size() ? kinds[column] : CellKind::text;
}

std::string exam_key(std::string_view exam_name) {
  return console::upper_case_letters(exam_title(exam_name));
}

std::string exam_title(std::string_view exam_name) {
  return std::string(exam_name.substr(0, exam_name.find_last_not_of(' ') + 1));
}

bool form_needs_roster_row(GradebookForm form) { return form == GradebookForm::moodle; }

std::optional<RosterEntry> roster_entry(const Roster* roster, std::string_view id) {
  return roster != nullptr ? roster->entry_of(id) : std::nullopt;
}

std::vector<GradebookFile> gradebook_files(GradebookForm form, const std::vector<ScoredFile>& files,
                                           const GradebookContext& context) {
  if (form == GradebookForm::oneroster) {
    OneRosterGradebook oneroster(context.roster);
    for (const ScoredFile& file : files) {
      oneroster.add(file, oneroster.index().place_of(file.record));
    }
    std::vector<GradebookFile> tables = oneroster.files(context.date);
    oneroster.for_each_result(context.date, [&](const std::vector<std::string>& line) {
      tables.back().table.lines.push_back(line);
    });
    return tables;
  }
  if (form == GradebookForm::long_form) {
    return {{"", long_table(files)}};
  }
  ClassIndex index;
  StudentLines lines(form, context.roster, index);
  for (const ScoredFile& file : files) {
    lines.add(file, index.place_of(file.record));
  }
  return {{"", lines.table()}};
}

CsvTable gradebook_table(GradebookForm form, const std::vector<ScoredFile>& files,
                         const Roster* roster) {
  return std::move(gradebook_files(form, files, {roster, ""}).front().table);
}

}  // namespace gradora
