#include "gradora_class/class_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/files/pc_name.h"
#include "gradora_class/first_file_per_exam.h"
#include "gradora_class/listed_score_files.h"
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

namespace {

struct Listed {
  std::vector<gradora::ListedScoreFile> names;
  std::vector<gradora::ScoredFile> files;
};

// A file a student for an exam; the files named F0.ECG, F1.ECG, ...
Listed listed_files(const std::vector<std::pair<const char*, std::string>>& exam_and_student) {
  Listed listed;
  for (const auto& [exam, student] : exam_and_student) {
    const std::string id = "F" + std::to_string(listed.files.size());
    listed.names.emplace_back(console::ListedName(console::ShortName{id, "ECG"}));
    gradora::ScoredFile& file = listed.files.emplace_back();
    file.id = id;
    file.record.exam_name = exam;
    file.record.student_id = student;
  }
  return listed;
}

// Each second file is named with the first of its student and exam, alike
// in an exam whose students come in a run (a table of them), in one whose
// few students lie far apart among many (a map), and in one that turns
// from the one into the other.
TEST(ClassIndex, ASecondFileIsNamedWithTheFirstHoweverTheExamsStudentsLie) {
  std::vector<std::pair<const char*, std::string>> order;
  for (int i = 0; i < 300; ++i) {
    order.emplace_back("DENSE", "S" + std::to_string(i));
  }
  order.emplace_back("FAR", "S299");
  order.emplace_back("FAR", "S7");
  order.emplace_back("LATE", "S0");
  order.emplace_back("LATE", "S1");
  order.emplace_back("LATE", "S299");
  for (int i = 0; i < 300; i += 3) {
    order.emplace_back("DENSE", "S" + std::to_string(i));
  }
  order.emplace_back("FAR", "S7");
  order.emplace_back("FAR", "S299");
  order.emplace_back("FAR", "S8");
  order.emplace_back("LATE", "S1");
  const Listed listed = listed_files(order);

  std::ostringstream said;
  gradora::RunReport report{said};
  gradora::ClassIndex index;
  gradora::FirstFilePerExam first("B:");
  std::vector<std::string> counted;
  for (std::size_t at = 0; at < listed.files.size(); ++at) {
    const gradora::ScoredFile& file = listed.files[at];
    if (first.counts(file, index.place_of(file.record), static_cast<std::uint32_t>(at),
                     listed.names, report)) {
      counted.push_back(file.id);
    }
  }
  std::vector<std::string> expected;
  for (int i = 0; i < 305; ++i) {
    expected.push_back("F" + std::to_string(i));
  }
  expected.push_back("F407");  // S8 for FAR
  EXPECT_EQ(counted, expected);
  std::vector<std::string> lines;
  std::istringstream in(said.str());
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 103u);
  const std::string second = " has a second file for exam ";
  EXPECT_EQ(lines[0], "gradora: B:F305.ECG: student S0" + second + "DENSE; B:F0.ECG counts");
  EXPECT_EQ(lines[99], "gradora: B:F404.ECG: student S297" + second + "DENSE; B:F297.ECG counts");
  EXPECT_EQ(lines[100], "gradora: B:F405.ECG: student S7" + second + "FAR; B:F301.ECG counts");
  EXPECT_EQ(lines[101], "gradora: B:F406.ECG: student S299" + second + "FAR; B:F300.ECG counts");
  EXPECT_EQ(lines[102], "gradora: B:F408.ECG: student S1" + second + "LATE; B:F303.ECG counts");
}

}  // namespace
