#include "gradora_class/first_file_per_exam.h"

#include "console/screen/codepage437.h"
#include "gradora_class/gradebook_layouts.h"
#include "gradora_class/listed_score_files.h"

namespace gradora {

bool FirstFilePerExam::counts(const ScoredFile& file, ClassPlace place, std::uint32_t listed_at,
                              const std::vector<console::ListedName>& listing, RunReport& report) {
  if (place.exam >= first_.size()) {
    first_.resize(place.exam + 1);
  }
  const NumberMap::Found first = first_[place.exam].try_emplace(place.student, listed_at);
  if (!first.is_new) {
    report.say(file_name(file.id) + ": student " + gradebook_column("number").value(file) +
               " has a second file for exam " + exam_title(file.record.exam_name) + "; " +
               file_name(id_of_listed_file(listing[first.value].view())) + " counts");
  }
  return first.is_new;
}

std::string FirstFilePerExam::file_name(const std::string& id) const {
  return console::cp437::to_utf8(path_prefix_ + id) + ".ECG";
}

}  // namespace gradora
