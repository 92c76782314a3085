#include "gradora_class/class_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gradora_class/number_map.h"
#include "gradora_class/student_ids.h"

namespace {

// I.D.s that differ only where a careless table would not look: an empty
// one, leading zeros, a NUL byte, one longer than a name of 8.3.
std::vector<std::string> awkward_ids(int count) {
  std::vector<std::string> ids = {"",
                                  "0",
                                  "00",
                                  std::string("4\0"
                                              "2",
                                              3),
                                  "42",
                                  "A VERY LONG STUDENT NUMBER 0000000001"};
  for (int i = 0; i < count; ++i) {
    ids.push_back("N" + std::to_string(i * 7919 % 100003));
  }
  return ids;
}

// The numbers stay those of the first coming, through every growth of the
// table, and give their I.D.s back.
TEST(ClassIndex, StudentsAreNumberedOnceInTheOrderTheyCame) {
  const std::vector<std::string> ids = awkward_ids(5000);
  gradora::StudentIds students;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto found = students.add(ids[i]);
    EXPECT_TRUE(found.is_new) << i;
    EXPECT_EQ(found.student, i);
  }
  for (std::size_t i = ids.size(); i-- > 0;) {
    const auto found = students.add(ids[i]);
    EXPECT_FALSE(found.is_new) << i;
    EXPECT_EQ(found.student, i);
    EXPECT_EQ(students.id(found.student), ids[i]);
  }
  EXPECT_EQ(students.size(), ids.size());
}

TEST(ClassIndex, NumberMapKeepsTheFirstValueOfEachKey) {
  gradora::NumberMap map;
  std::vector<std::uint32_t> keys;
  for (std::uint32_t i = 0; i < 5000; ++i) {
    keys.push_back(i % 2 == 0 ? i : UINT32_MAX - 1 - i);
  }
  for (const std::uint32_t key : keys) {
    const auto found = map.try_emplace(key, key / 3);
    EXPECT_TRUE(found.is_new) << key;
  }
  for (const std::uint32_t key : keys) {
    const auto found = map.try_emplace(key, 7);
    EXPECT_FALSE(found.is_new) << key;
    EXPECT_EQ(found.value, key / 3) << key;
  }
  EXPECT_EQ(map.size(), keys.size());
}

// An exam is one by its key, named as its first file spells it; the
// exams come in the order of their names.
TEST(ClassIndex, ExamsByKeyNamedByTheirFirstFile) {
  gradora::ClassIndex index;
  const auto place = [&](const char* exam, const char* id) {
    gradora::ScoreRecord r;
    r.exam_name = exam;
    r.student_id = id;
    return index.place_of(r);
  };
  EXPECT_EQ(place("ecg 2 ", "1").exam, 0u);
  EXPECT_EQ(place("ECG 1", "1").exam, 1u);
  const gradora::ClassPlace again = place("ECG 2", "2");
  EXPECT_EQ(again.exam, 0u);
  EXPECT_EQ(again.student, 1u);
  EXPECT_EQ(index.exam_name(0), "ecg 2");
  EXPECT_EQ(index.exam_key(0), "ECG 2");
  EXPECT_EQ(index.exams_by_name(), (std::vector<std::uint32_t>{1, 0}));
  EXPECT_EQ(index.student_count(), 2u);
  EXPECT_EQ(index.student_id(1), "2");
}

}  // namespace
