#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <vector>

#include "scores/score_record.h"

namespace gradora {

// What a file with a score leaves for an exam's figures: its student's
// number in the class's index, the score in tenths and the pages missed
// (bit p - 1 for page p).
struct ExamStudent {
  std::uint32_t student = 0;
  std::int64_t tenths = 0;
  std::bitset<ScoreRecord::pages> missed;
};

// The students of one exam, a record of a few bytes each, end to end in
// a store grown by blocks, never by copies, so that no moment holds two.
// A record is the score and the student as numbers of varying length,
// then the count of the pages missed and either their numbers or, when
// that is shorter, a bit a page: in a class of up to two million students
// a file that scores 0 to 100 % and misses three pages costs at most nine
// bytes.
class ExamStudents {
 public:
  // Where a record starts in the store: 32 bits hold the records of some
  // 170 million files of one exam.
  using Place = std::uint32_t;
  // The two numbers students are ranked by.
  struct Rank {
    std::int64_t tenths;
    std::uint32_t student;
  };

  // `missed_pages` ascending, each once, as the gradebook lists them;
  // pages past the quiz's 100 are not kept.
  void add(std::uint32_t student, std::int64_t tenths, const std::vector<int>& missed_pages);
  std::size_t size() const { return size_; }
  std::size_t bytes() const { return bytes_.size(); }

  // Every record's place, in the order they were added.
  std::vector<Place> places() const;
  ExamStudent at(Place place) const;
  Rank rank_at(Place place) const;

 private:
  using Iterator = std::deque<std::uint8_t>::const_iterator;
  Iterator begin_at(Place place) const {
    return bytes_.cbegin() + static_cast<std::ptrdiff_t>(place);
  }

  std::deque<std::uint8_t> bytes_;
  std::size_t size_ = 0;
};

}  // namespace gradora
