#include "gradora_class/gradebook_layouts.h"

#include <algorithm>
#include <map>
#include <optional>

#include "console/screen/letter_case.h"

namespace gradora {
namespace {

using Entry = const RosterEntry*;

// A column of a student's line in a form of a line per student, from the
// first score file of that student and the student's roster row, if any.
struct StudentColumn {
  std::string_view header;
  std::string (*value)(const ScoredFile&, Entry);
};

std::string value_of(std::string_view column, const ScoredFile& f) {
  return gradebook_column(column).value(f);
}

// The roster's field where its row gives one, else the score file's.
std::string roster_or(Entry e, std::string RosterEntry::*field, std::string from_file) {
  return e != nullptr && !(e->*field).empty() ? e->*field : from_file;
}

std::string quiz_id(const ScoredFile& f, Entry) { return value_of("number", f); }
std::string last_name(const ScoredFile& f, Entry e) {
  return roster_or(e, &RosterEntry::last_name, value_of("last_name", f));
}
std::string first_name(const ScoredFile& f, Entry e) {
  return roster_or(e, &RosterEntry::first_name, value_of("first_name", f));
}
// The I.D. as the school spells it: the roster's row (42 where the quiz
// has 0042), else the quiz's.
std::string school_id(const ScoredFile& f, Entry e) {
  return roster_or(e, &RosterEntry::id, value_of("number", f));
}
// The I.D. of the school's information system, else the school's I.D.
std::string sis_id(const ScoredFile& f, Entry e) {
  return roster_or(e, &RosterEntry::sis_id, school_id(f, e));
}
std::string email(const ScoredFile&, Entry e) { return roster_or(e, &RosterEntry::email, ""); }
std::string login(const ScoredFile&, Entry e) { return roster_or(e, &RosterEntry::login, ""); }
std::string login_or_email(const ScoredFile& f, Entry e) {
  return roster_or(e, &RosterEntry::login, email(f, e));
}
std::string login_or_school_id(const ScoredFile& f, Entry e) {
  return roster_or(e, &RosterEntry::login, school_id(f, e));
}
std::string section(const ScoredFile&, Entry e) { return roster_or(e, &RosterEntry::section, ""); }
std::string nothing(const ScoredFile&, Entry) { return ""; }
std::string canvas_student(const ScoredFile& f, Entry e) {
  return last_name(f, e) + ", " + first_name(f, e);
}
std::string end_of_line(const ScoredFile&, Entry) { return "#"; }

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

std::string as_it_stands(const std::string& name) { return name; }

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

// How a form of a line per student lays its table out.
struct Layout {
  std::vector<StudentColumn> students;
  std::string (*exam_header)(const std::string&) = as_it_stands;
  std::string no_score;
  bool points_possible = false;
  std::optional<StudentColumn> last_column;
  bool quote_every_field = false;
};

template <std::size_t n>
std::vector<StudentColumn> columns(const StudentColumn (&table)[n]) {
  return {std::begin(table), std::end(table)};
}

Layout layout_of(GradebookForm form, const Roster* roster) {
  switch (form) {
    case GradebookForm::moodle: {
      Layout moodle{columns(kMoodleStudent), as_it_stands, "-", false, std::nullopt, false};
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

std::string trimmed_exam(const ScoredFile& file) {
  std::string name = file.record.exam_name;
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

// The exams of the files by their key, each named as its first file
// spells it, in the order of those names.
std::vector<std::pair<std::string, std::string>> exams_of(const std::vector<ScoredFile>& files) {
  std::map<std::string, std::string> names;  // key to name
  for (const ScoredFile& file : files) {
    names.try_emplace(exam_key(file.record.exam_name), trimmed_exam(file));
  }
  std::vector<std::pair<std::string, std::string>> exams(names.begin(), names.end());
  std::sort(exams.begin(), exams.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
  return exams;
}

// Every student once, in the order of their first file; a student's later
// file for an exam already scored leaves that score as it is.
CsvTable wide_table(GradebookForm form, const std::vector<ScoredFile>& files,
                    const Roster* roster) {
  const Layout layout = layout_of(form, roster);
  const auto exams = exams_of(files);
  CsvTable table;
  table.quote_every_field = layout.quote_every_field;
  for (const StudentColumn& column : layout.students) {
    table.header.emplace_back(column.header);
  }
  table.kinds.assign(table.header.size(), CellKind::text);
  std::map<std::string, std::size_t> exam_index;
  for (const auto& [key, name] : exams) {
    exam_index.emplace(key, table.header.size());
    table.header.push_back(layout.exam_header(name));
    table.kinds.push_back(CellKind::number);
  }
  if (layout.last_column) {
    table.header.emplace_back(layout.last_column->header);
    table.kinds.push_back(CellKind::text);
  }
  const std::size_t width = table.header.size();
  if (layout.points_possible) {
    std::vector<std::string>& points = table.lines.emplace_back(width);
    points[0] = "Points Possible";
    for (const auto& [key, at] : exam_index) {
      points[at] = "100";
    }
  }
  const bool rostered_only = roster != nullptr && form_needs_roster_row(form);
  std::map<std::string, std::size_t> line_of_student;
  std::vector<bool> scored;
  for (const ScoredFile& file : files) {
    const RosterEntry* entry = roster_row(roster, file);
    if (rostered_only && entry == nullptr) {
      continue;
    }
    const auto [at, is_new] =
        line_of_student.try_emplace(file.record.student_id, table.lines.size());
    if (is_new) {
      std::vector<std::string>& line = table.lines.emplace_back(width);
      for (std::size_t i = 0; i < layout.students.size(); ++i) {
        line[i] = layout.students[i].value(file, entry);
      }
      for (const auto& [key, column] : exam_index) {
        line[column] = layout.no_score;
      }
      if (layout.last_column) {
        line.back() = layout.last_column->value(file, entry);
      }
      scored.resize(table.lines.size() * width);
    }
    const std::size_t column = exam_index.at(exam_key(file.record.exam_name));
    const std::size_t slot = at->second * width + column;
    if (!scored[slot]) {
      scored[slot] = true;
      const std::string score = value_of("score", file);
      table.lines[at->second][column] = score.empty() ? layout.no_score : score;
    }
  }
  return table;
}

// OneRoster 1.1's CSV files in bulk: the manifest names the two files
// given and every other file of the binding as absent; in bulk, status and
// dateLastModified stay empty. An exam's sourcedId is its name as --exam
// compares it; a result's, the exam's and the student's joined by "/".
// Class, category and grading period are the receiving system's to map.
std::vector<GradebookFile> oneroster_files(const std::vector<ScoredFile>& files,
                                           const GradebookContext& context) {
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
  CsvTable line_items{{"sourcedId", "status", "dateLastModified", "title", "description",
                       "assignDate", "dueDate", "classSourcedId", "categorySourcedId",
                       "gradingPeriodSourcedId", "resultValueMin", "resultValueMax"},
                      {},
                      {},
                      false};
  for (const auto& [key, name] : exams_of(files)) {
    line_items.lines.push_back(
        {key, "", "", name, "", context.date, context.date, "", "", "", "0.0", "100.0"});
  }
  CsvTable results{{"sourcedId", "status", "dateLastModified", "lineItemSourcedId",
                    "studentSourcedId", "scoreStatus", "score", "scoreDate", "comment"},
                   {},
                   {CellKind::text, CellKind::text, CellKind::text, CellKind::text, CellKind::text,
                    CellKind::text, CellKind::number},
                   false};
  for (const ScoredFile& file : files) {
    const std::string score = value_of("score", file);
    if (score.empty()) {
      continue;  // no answers: nothing was graded
    }
    const std::string item = exam_key(file.record.exam_name);
    const std::string student = sis_id(file, roster_row(context.roster, file));
    results.lines.push_back(
        {item + "/" + student, "", "", item, student, "fully graded", score, context.date, ""});
  }
  return {{"manifest.csv", std::move(manifest)},
          {"lineItems.csv", std::move(line_items)},
          {"results.csv", std::move(results)}};
}

}  // namespace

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

const RosterEntry* roster_row(const Roster* roster, const ScoredFile& file) {
  return roster != nullptr ? roster->match(value_of("number", file)).entry : nullptr;
}

std::vector<GradebookFile> gradebook_files(GradebookForm form, const std::vector<ScoredFile>& files,
                                           const GradebookContext& context) {
  if (form == GradebookForm::oneroster) {
    return oneroster_files(files, context);
  }
  if (form == GradebookForm::long_form) {
    return {{"", long_table(files)}};
  }
  return {{"", wide_table(form, files, context.roster)}};
}

CsvTable gradebook_table(GradebookForm form, const std::vector<ScoredFile>& files,
                         const Roster* roster) {
  return std::move(gradebook_files(form, files, {roster, ""}).front().table);
}

}  // namespace gradora
