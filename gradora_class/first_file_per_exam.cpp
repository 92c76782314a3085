#include "gradora_class/first_file_per_exam.h"

#include <map>
#include <utility>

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

std::vector<ScoredFile> first_file_per_exam(std::vector<ScoredFile> files,
                                            const std::string& path_prefix, RunReport& report) {
  const auto file_name = [&](const ScoredFile& f) {
    return console::cp437::to_utf8(path_prefix + f.id) + ".ECG";
  };
  // (student, exam key) to the file that counts
  std::map<std::pair<std::string, std::string>, std::size_t> first;
  std::vector<ScoredFile> kept;
  kept.reserve(files.size());
  for (ScoredFile& file : files) {
    const auto [at, is_first] =
        first.try_emplace({file.record.student_id, exam_key(file.record.exam_name)}, kept.size());
    if (!is_first) {
      const ScoredFile& counted = kept[at->second];
      report.say(file_name(file) + ": student " + gradebook_column("number").value(file) +
                 " has a second file for exam " + first_spelling(file.record.exam_name) + "; " +
                 file_name(counted) + " counts");
      continue;
    }
    kept.push_back(std::move(file));
  }
  return kept;
}

}  // namespace gradora
