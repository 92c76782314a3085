#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gradora_class/gradebook_columns.h"
#include "gradora_class/roster.h"

namespace gradora {

// The forms of the gradebook. Each is a choice of the gradebook's columns
// and of headers over them:
// - long: a line per score file, every column;
// - wide: a line per student I.D. (the `number` of the file), the names,
//   then a score column per exam, sorted by name;
// - moodle: the wide table under the headers that a Moodle grade import
//   maps to user fields ("ID number", "First name", "Last name");
// - canvas: the wide table as a Canvas gradebook import lays it out, with
//   a "Points Possible" line of 100 under each exam.
// A roster, where given, adds the students' e-mail addresses (Moodle's
// "Email address"; Canvas's "SIS Login ID"), Canvas's "SIS User ID" and
// "Section".
enum class GradebookForm { long_form, wide, moodle, canvas };

// A CSV's header and lines, each cell already the text it is to hold.
struct CsvTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> lines;
};

// The exam name as --exam compares it: upper case, trailing blanks cut.
std::string exam_key(std::string_view exam_name);

CsvTable gradebook_table(GradebookForm form, const std::vector<ScoredFile>& files,
                         const Roster* roster = nullptr);

}  // namespace gradora
