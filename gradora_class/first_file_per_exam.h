#pragma once

#include <map>
#include <string>
#include <utility>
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
class FirstFilePerExam {
 public:
  explicit FirstFilePerExam(std::string path_prefix) : path_prefix_(std::move(path_prefix)) {}

  // Whether the file counts; one that does not is named on the report.
  // The files come in the listing's order.
  bool counts(const ScoredFile& file, RunReport& report);

 private:
  std::string file_name(const std::string& id) const;

  std::string path_prefix_;
  // (student, exam key) to the I.D. of the file that counts
  std::map<std::pair<std::string, std::string>, std::string> first_;
};

std::vector<ScoredFile> first_file_per_exam(std::vector<ScoredFile> files,
                                            const std::string& path_prefix, RunReport& report);

}  // namespace gradora
