#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gradora_class/packed_texts.h"

namespace gradora {

// The students of a run by their I.D. (the `number` of their files), each
// numbered 0, 1, ... in the order it first came: the class's figures keep
// a number a student instead of the I.D. itself. The I.D.s are packed
// texts found through a table of numbers, so a student costs the bytes of
// the I.D. and a few numbers, nothing on the heap of its own.
class StudentIds {
 public:
  struct Found {
    std::uint32_t student;
    bool is_new;
  };
  // Room for so many students, their I.D.s of a score file's name or so.
  void reserve(std::size_t students) { ids_.reserve(students, 8 * students); }
  // The student of the I.D., numbered now when it is new.
  Found add(std::string_view id);
  std::string_view id(std::uint32_t student) const { return ids_.at(student); }
  std::size_t size() const { return ids_.size(); }

 private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;

  std::size_t slot_of(std::string_view id) const;
  void grow_table();

  PackedTexts ids_;                   // by student
  std::vector<std::uint32_t> table_;  // open addressing: a student, or kEmpty
};

}  // namespace gradora
