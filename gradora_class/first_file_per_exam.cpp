/*
 * Keeps, for each exam, the listing place of each student's first file, and reports a later file
 * together with the one that holds the place. Whichever file is offered first wins, so calls must
 * follow the listing's order. An exam's store starts as a table and may turn into a map, never
 * back.
 */
#include "gradora_class/first_file_per_exam.h"

#include "gradora_class/gradebook_layouts.h"
#include "gradora_class/listed_score_files.h"
#include "gradora_class/quarter_growth.h"

namespace gradora {

bool FirstFilePerExam::counts(const ScoredFile& file, ClassPlace place, std::uint32_t listed_at,
                              const std::vector<ListedScoreFile>& listing, RunReport& report) {
  if (place.exam >= first_.size()) {
    first_.resize(place.exam + 1);
  }
  const NumberMap::Found first =
      first_[place.exam].try_emplace(place.student, listed_at, listing.size());
  if (!first.is_new) {
    report.say(shown_file_name(path_prefix_, file.id) + ": student " +
               gradebook_column("number").value(file) + " has a second file for exam " +
               exam_title(file.record.exam_name) + "; " +
               shown_file_name(path_prefix_, listing[first.value].id()) + " counts");
  }
  return first.is_new;
}

NumberMap::Found FirstFilePerExam::ExamFiles::try_emplace(std::uint32_t student,
                                                          std::uint32_t listed_at,
                                                          std::size_t listed) {
  if (!is_sparse_ && student >= by_student_.size()) {
    spread_to(student, listed);
  }
  // Tested again because spread_to may just have switched to the map and emptied the table.
  if (is_sparse_) {
    return sparse_.try_emplace(student, listed_at);
  }
  std::uint32_t& first = by_student_[student];
  if (first != 0) {
    return {first - 1, false};
  }
  first = listed_at + 1;
  ++count_;
  return {listed_at, true};
}

// The table reaches the student, or gives way to the map where it would
// hold more than four places for each file.
void FirstFilePerExam::ExamFiles::spread_to(std::uint32_t student, std::size_t listed) {
  constexpr std::size_t kSmallTable = 64;
  const std::size_t size = std::size_t{student} + 1;
  // With 24 students held, number 99 needs 100 places, not above 4 * 25, so the table grows; with
  // 23 held, 100 exceeds 96 and the map takes over.
  if (size > kSmallTable && size > 4 * (count_ + 1)) {
    for (std::uint32_t s = 0; s < by_student_.size(); ++s) {
      if (by_student_[s] != 0) {
        sparse_.try_emplace(s, by_student_[s] - 1);
      }
    }
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<std::uint32_t>().swap(by_student_);
    is_sparse_ = true;
    return;
  }
  make_room_up_to(by_student_, size - by_student_.size(), listed);
  by_student_.resize(size, 0);
}

}  // namespace gradora
