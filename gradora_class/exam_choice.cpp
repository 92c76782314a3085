/*
 * Compares exams by exam_key: one class holds the names asked for, the other collects those met
 * while files are read, and the check after the reading reports each name that no file had.
 */
#include "gradora_class/exam_choice.h"

#include <algorithm>

#include "gradora_class/gradebook_layouts.h"
#include "gradora_class/listed_score_files.h"
#include "scores/score_record.h"

namespace gradora {

ExamChoice::ExamChoice(const std::vector<std::string>& exam_names) : names_(exam_names) {
  for (const std::string& name : exam_names) {
    keys_.push_back(exam_key(name));
  }
}

bool ExamChoice::takes(const ScoreRecord& r) const {
  return keys_.empty() ||
         std::find(keys_.begin(), keys_.end(), exam_key(r.exam_name)) != keys_.end();
}

std::vector<std::string> ExamChoice::names_missing_from(
    const std::map<std::string, std::string>& exams) const {
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    // The keys and names run in parallel, so the same index gives the name as typed; a missing
    // name given twice is reported twice.
    if (!exams.contains(keys_[i])) {
      missing.push_back(names_[i]);
    }
  }
  return missing;
}

void ExamsSeen::add(const std::string& exam_name) {
  const std::string key = exam_key(exam_name);
  if (!by_key_.contains(key)) {
    // Cuts trailing blanks only. For a name of nothing but blanks the search gives npos, and npos
    // + 1 wraps to 0, leaving an empty name.
    by_key_.emplace(key, exam_name.substr(0, exam_name.find_last_not_of(' ') + 1));
  }
}

bool every_exam_found(const ExamChoice& choice, const ExamsSeen& seen, RunReport& report) {
  const std::vector<std::string> missing = choice.names_missing_from(seen.by_key());
  if (missing.empty()) {
    return true;
  }
  std::string there;
  for (const auto& [key, name] : seen.by_key()) {
    there += (there.empty() ? "\"" : ", \"") + name + "\"";
  }
  for (const std::string& name : missing) {
    report.say("no score file is of exam \"" + name +
               "\"; the exams here: " + (there.empty() ? "none" : there));
    ++report.failed_files;
  }
  return false;
}

}  // namespace gradora
