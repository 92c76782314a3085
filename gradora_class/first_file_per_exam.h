#pragma once

#include <string>
#include <vector>

#include "gradora_class/gradebook_columns.h"

namespace gradora {

struct RunReport;

// One rule for a student who has two files for one exam (the same
// `number`, the same exam by exam_key): the first in the listing's order
// counts, in every gradebook with a line per student and in the item
// analysis alike; each later one is named on the report with the file
// that counts, and left out. The files' names are `path_prefix` + I.D. +
// ".ECG".
std::vector<ScoredFile> first_file_per_exam(std::vector<ScoredFile> files,
                                            const std::string& path_prefix, RunReport& report);

}  // namespace gradora
