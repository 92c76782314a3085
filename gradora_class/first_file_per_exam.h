#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gradora_class/class_index.h"
#include "gradora_class/gradebook_columns.h"
#include "gradora_class/listed_score_files.h"
#include "gradora_class/number_map.h"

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

  // Whether the file, at `listed_at` in the listing, counts; one that does
  // not is named on the report. The files come in the listing's order.
  bool counts(const ScoredFile& file, ClassPlace place, std::uint32_t listed_at,
              const std::vector<ListedScoreFile>& listing, RunReport& report);

 private:
  // One exam's files that count: a student to the place in the listing of
  // the student's file. A table by student number while most students
  // have one (four bytes a student), a map once they are few and far
  // between, so that many exams of a few students each stay small.
  class ExamFiles {
   public:
    // `listed` files in all: the most students there can be.
    NumberMap::Found try_emplace(std::uint32_t student, std::uint32_t listed_at,
                                 std::size_t listed);

   private:
    void spread_to(std::uint32_t student, std::size_t listed);

    std::vector<std::uint32_t> by_student_;  // the place + 1; 0: none yet
    NumberMap sparse_;
    std::size_t count_ = 0;
    bool is_sparse_ = false;
  };

  std::string path_prefix_;
  std::vector<ExamFiles> first_;  // by exam
};

}  // namespace gradora
