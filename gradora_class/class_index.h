#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gradora_class/student_ids.h"
#include "scores/score_record.h"

namespace gradora {

// Where a score file stands in the class: its student (by the `number` of
// the file) and its exam (by exam_key), each numbered in the order it
// first came.
struct ClassPlace {
  std::uint32_t student;
  std::uint32_t exam;
};

// The students and exams of a run's score files, so that what the class's
// forms keep of a file can be a pair of numbers.
class ClassIndex {
 public:
  ClassPlace place_of(const ScoreRecord& record);
  // The listing holds so many files: a class of at most as many students.
  // The forms that keep something a student make their room from it.
  void expect_files(std::size_t files);
  std::size_t files_expected() const { return files_expected_; }

  std::string_view student_id(std::uint32_t student) const { return students_.id(student); }
  std::size_t student_count() const { return students_.size(); }
  // The exam's key, and its name as its first file spells it, trailing
  // blanks cut.
  const std::string& exam_key(std::uint32_t exam) const { return exams_[exam].key; }
  const std::string& exam_name(std::uint32_t exam) const { return exams_[exam].name; }
  std::size_t exam_count() const { return exams_.size(); }
  // The exams in the order of their names.
  std::vector<std::uint32_t> exams_by_name() const;

 private:
  struct Exam {
    std::string key;
    std::string name;
  };
  StudentIds students_;
  std::size_t files_expected_ = 0;
  std::map<std::string, std::uint32_t, std::less<>> exam_of_key_;
  std::vector<Exam> exams_;
};

}  // namespace gradora
