#pragma once

#include <string>
#include <vector>

namespace gradora {

struct ScoreRecord;

// The exams that --exam names: a record is taken when its exam name is one
// of them, without regard to case and trailing blanks; no names take every
// record.
class ExamChoice {
 public:
  explicit ExamChoice(const std::vector<std::string>& exam_names);
  bool takes(const ScoreRecord& r) const;

 private:
  std::vector<std::string> keys_;
};

}  // namespace gradora
