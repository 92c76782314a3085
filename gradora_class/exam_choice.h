#pragma once

#include <map>
#include <string>
#include <vector>

namespace gradora {

struct RunReport;
struct ScoreRecord;

// The exams that --exam names: a record is taken when its exam name is one
// of them, without regard to case and trailing blanks; no names take every
// record.
class ExamChoice {
 public:
  explicit ExamChoice(const std::vector<std::string>& exam_names);
  bool takes(const ScoreRecord& r) const;

  // The names given that none of these exams is, as given.
  std::vector<std::string> names_missing_from(
      const std::map<std::string, std::string>& exams) const;

 private:
  std::vector<std::string> names_;
  std::vector<std::string> keys_;
};

// The exams of a run's score files by their key, each as its first file
// spells it.
class ExamsSeen {
 public:
  void add(const std::string& exam_name);
  const std::map<std::string, std::string>& by_key() const { return by_key_; }

 private:
  std::map<std::string, std::string> by_key_;
};

// Names on the report each exam that --exam asked for and no score file
// holds, with the exams there are, so that a mistyped name never passes
// for an empty class; false when there was one.
bool every_exam_found(const ExamChoice& choice, const ExamsSeen& seen, RunReport& report);

}  // namespace gradora
