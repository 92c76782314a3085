#include "gradora_class/gradebook_layouts.h"

#include <algorithm>
#include <map>

#include "console/screen/codepage437.h"

namespace gradora {
namespace {

// A column of a student's line in a wide form, from the first score file
// of that student and the student's roster row, if any.
struct StudentColumn {
  std::string_view header;
  std::string (*value)(const ScoredFile&, const RosterEntry*);
};

std::string column_cell(std::string_view name, const ScoredFile& f) {
  return cell(gradebook_column(name), f);
}

std::string roster_cell(const RosterEntry* entry, std::string RosterEntry::*field) {
  return entry != nullptr ? spreadsheet_text(entry->*field) : "";
}

using Entry = const RosterEntry*;

// clang-format off
const StudentColumn kWideStudent[] = {
    {"id",         [](const ScoredFile& f, Entry) { return column_cell("number", f); }},
    {"last_name",  [](const ScoredFile& f, Entry) { return column_cell("last_name", f); }},
    {"first_name", [](const ScoredFile& f, Entry) { return column_cell("first_name", f); }},
};
const StudentColumn kMoodleStudent[] = {
    {"ID number",  [](const ScoredFile& f, Entry) { return column_cell("number", f); }},
    {"First name", [](const ScoredFile& f, Entry) { return column_cell("first_name", f); }},
    {"Last name",  [](const ScoredFile& f, Entry) { return column_cell("last_name", f); }},
};
const StudentColumn kMoodleEmail =
    {"Email address", [](const ScoredFile&, Entry e) { return roster_cell(e, &RosterEntry::email); }};
// Canvas's own numeric ID is not known here; it finds the student by the
// SIS User ID, which is the school's I.D. unless the roster gives another.
const StudentColumn kCanvasStudent[] = {
    {"Student",      [](const ScoredFile& f, Entry) {
       return spreadsheet_text(gradebook_column("last_name").value(f) + ", " +
                               gradebook_column("first_name").value(f)); }},
    {"ID",           [](const ScoredFile&, Entry) { return std::string(); }},
    {"SIS User ID",  [](const ScoredFile& f, Entry e) {
       return e != nullptr && !e->sis_id.empty() ? spreadsheet_text(e->sis_id)
                                                 : column_cell("number", f); }},
    {"SIS Login ID", [](const ScoredFile&, Entry e) { return roster_cell(e, &RosterEntry::email); }},
    {"Section",      [](const ScoredFile&, Entry e) { return roster_cell(e, &RosterEntry::section); }},
};
// clang-format on

std::vector<StudentColumn> student_columns(GradebookForm form, const Roster* roster) {
  switch (form) {
    case GradebookForm::moodle: {
      std::vector<StudentColumn> columns(std::begin(kMoodleStudent), std::end(kMoodleStudent));
      if (roster != nullptr && roster->has_email) {
        columns.push_back(kMoodleEmail);
      }
      return columns;
    }
    case GradebookForm::canvas:
      return {std::begin(kCanvasStudent), std::end(kCanvasStudent)};
    case GradebookForm::wide:
    case GradebookForm::long_form:
      break;
  }
  return {std::begin(kWideStudent), std::end(kWideStudent)};
}

CsvTable long_table(const std::vector<ScoredFile>& files) {
  CsvTable table;
  for (const CsvColumn& column : gradebook_columns()) {
    table.header.emplace_back(column.name);
  }
  table.lines.reserve(files.size());
  for (const ScoredFile& file : files) {
    std::vector<std::string>& line = table.lines.emplace_back();
    for (const CsvColumn& column : gradebook_columns()) {
      line.push_back(cell(column, file));
    }
  }
  return table;
}

// The exams of the files by their key, each headed by the name of its
// first file, and in the order of those names.
std::vector<std::pair<std::string, std::string>> exams_of(const std::vector<ScoredFile>& files) {
  std::map<std::string, std::string> headers;  // key to header
  for (const ScoredFile& file : files) {
    std::string name = file.record.exam_name;
    name.erase(name.find_last_not_of(' ') + 1);
    headers.try_emplace(exam_key(name), spreadsheet_text(name));
  }
  std::vector<std::pair<std::string, std::string>> exams(headers.begin(), headers.end());
  std::sort(exams.begin(), exams.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
  return exams;
}

// Every student once, in the order of their first file; a student's later
// file for an exam already scored leaves that score as it is.
CsvTable wide_table(GradebookForm form, const std::vector<ScoredFile>& files,
                    const Roster* roster) {
  const auto exams = exams_of(files);
  const std::vector<StudentColumn> students = student_columns(form, roster);
  CsvTable table;
  for (const StudentColumn& column : students) {
    table.header.emplace_back(column.header);
  }
  std::map<std::string, std::size_t> exam_index;
  for (const auto& [key, header] : exams) {
    exam_index.emplace(key, table.header.size());
    table.header.push_back(header);
  }
  if (form == GradebookForm::canvas) {
    std::vector<std::string>& points = table.lines.emplace_back(table.header.size());
    points[0] = "Points Possible";
    std::fill(points.begin() + static_cast<std::ptrdiff_t>(students.size()), points.end(), "100");
  }
  std::map<std::string, std::size_t> line_of_student;
  std::vector<bool> scored;
  for (const ScoredFile& file : files) {
    const auto [at, is_new] =
        line_of_student.try_emplace(file.record.student_id, table.lines.size());
    if (is_new) {
      std::vector<std::string>& line = table.lines.emplace_back(table.header.size());
      const RosterEntry* entry =
          roster != nullptr ? roster->find(gradebook_column("number").value(file)) : nullptr;
      for (std::size_t i = 0; i < students.size(); ++i) {
        line[i] = students[i].value(file, entry);
      }
      scored.resize(table.lines.size() * table.header.size());
    }
    const std::size_t column = exam_index.at(exam_key(file.record.exam_name));
    const std::size_t slot = at->second * table.header.size() + column;
    if (!scored[slot]) {
      scored[slot] = true;
      table.lines[at->second][column] = cell(gradebook_column("score"), file);
    }
  }
  return table;
}

}  // namespace

std::string exam_key(std::string_view exam_name) {
  std::string key(exam_name.substr(0, exam_name.find_last_not_of(' ') + 1));
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return key;
}

CsvTable gradebook_table(GradebookForm form, const std::vector<ScoredFile>& files,
                         const Roster* roster) {
  return form == GradebookForm::long_form ? long_table(files) : wide_table(form, files, roster);
}

}  // namespace gradora
