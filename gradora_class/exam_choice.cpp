#include "gradora_class/exam_choice.h"

#include <algorithm>

#include "gradora_class/gradebook_layouts.h"
#include "scores/score_record.h"

namespace gradora {

ExamChoice::ExamChoice(const std::vector<std::string>& exam_names) {
  for (const std::string& name : exam_names) {
    keys_.push_back(exam_key(name));
  }
}

bool ExamChoice::takes(const ScoreRecord& r) const {
  return keys_.empty() ||
         std::find(keys_.begin(), keys_.end(), exam_key(r.exam_name)) != keys_.end();
}

}  // namespace gradora
