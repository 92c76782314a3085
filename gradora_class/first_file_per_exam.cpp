#include "gradora_class/first_file_per_exam.h"

#include "console/screen/codepage437.h"
#include "gradora_class/gradebook_layouts.h"
#include "gradora_class/listed_score_files.h"

namespace gradora {
namespace {

std::string first_spelling(std::string exam_name) {
  exam_name.erase(exam_name.find_last_not_of(' ') + 1);
  return exam_name;
}

}  // namespace

bool FirstFilePerExam::counts(const ScoredFile& file, RunReport& report) {
  const auto [at, is_first] =
      first_.try_emplace({file.record.student_id, exam_key(file.record.exam_name)}, file.id);
  if (!is_first) {
    report.say(file_name(file.id) + ": student " + gradebook_column("number").value(file) +
               " has a second file for exam " + first_spelling(file.record.exam_name) + "; " +
               file_name(at->second) + " counts");
  }
  return is_first;
}

std::string FirstFilePerExam::file_name(const std::string& id) const {
  return console::cp437::to_utf8(path_prefix_ + id) + ".ECG";
}

std::vector<ScoredFile> first_file_per_exam(std::vector<ScoredFile> files,
                                            const std::string& path_prefix, RunReport& report) {
  FirstFilePerExam first(path_prefix);
  std::vector<ScoredFile> kept;
  kept.reserve(files.size());
  for (ScoredFile& file : files) {
    if (first.counts(file, report)) {
      kept.push_back(std::move(file));
    }
  }
  return kept;
}

}  // namespace gradora
