/*
 * Gives each exam a number in the order of first appearance, which is also its index in exams_;
 * the map leads from key to number, the vector from number back to key and name.
 */
#include "gradora_class/class_index.h"

#include <algorithm>
#include <numeric>

#include "gradora_class/gradebook_layouts.h"

namespace gradora {

ClassPlace ClassIndex::place_of(const ScoreRecord& record) {
  const std::uint32_t student = students_.add(record.student_id).student;
  std::string key = gradora::exam_key(record.exam_name);
  auto at = exam_of_key_.find(key);
  if (at == exam_of_key_.end()) {
    // The size before the push is the new exam's index, so vector and map must grow together. The
    // key is copied into the vector first and moved into the map last.
    const auto exam = static_cast<std::uint32_t>(exams_.size());
    exams_.push_back({key, gradora::exam_title(record.exam_name)});
    at = exam_of_key_.emplace(std::move(key), exam).first;
  }
  return {student, at->second};
}

void ClassIndex::expect_files(std::size_t files) {
  files_expected_ = files;
  students_.reserve(files);
}

std::vector<std::uint32_t> ClassIndex::exams_by_name() const {
  // Two exams never share a name: the key is made from it.
  std::vector<std::uint32_t> exams(exams_.size());
  std::iota(exams.begin(), exams.end(), 0u);
  std::sort(exams.begin(), exams.end(),
            [&](std::uint32_t a, std::uint32_t b) { return exams_[a].name < exams_[b].name; });
  return exams;
}

}  // namespace gradora
