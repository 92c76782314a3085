/*
 * Adds a table of records to one store, measuring how many bytes each takes, and then reads every
 * record back through the places the store lists. The places are matched to the table by index, so
 * they have to come in the order of adding. The pages travel as a list into the store and come
 * back as flags, which a helper turns into a list again for comparing.
 */
#include "gradora_class/exam_students.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using gradora::ExamStudent;
using gradora::ExamStudents;

// The flags count from zero and pages from one, so flag 0 is page 1: pages 2, 5 and 9 come back as
// flags 1, 4 and 8. The result is always in ascending order, so the expected lists must be too.
std::vector<int> pages_of(const ExamStudent& s) {
  std::vector<int> pages;
  for (std::size_t bit = 0; bit < s.missed.size(); ++bit) {
    if (s.missed[bit]) {
      pages.push_back(static_cast<int>(bit) + 1);
    }
  }
  return pages;
}

// Both ends are included: 87 to 100 gives 14 pages, one more than 1 to 13.
std::vector<int> pages_from(int first, int last) {
  std::vector<int> pages;
  for (int page = first; page <= last; ++page) {
    pages.push_back(page);
  }
  return pages;
}

// Records of every size one store, each read back whole after all the
// others, so that a record read one byte short or long shows in the next.
TEST(ExamStudents, EachRecordReadsBackAsItWasAdded) {
  struct Case {
    const char* what;
    std::uint32_t student;
    std::int64_t tenths;
    std::vector<int> pages;
    std::vector<int> kept;  // the pages read back
    // A hundred page flags fill 13 bytes, as much as a list of 13 pages does. That is why 13, 14
    // and 100 missed pages all expect 16 bytes.
    std::size_t bytes;      // the record's
  };
  // clang-format off
  const Case cases[] = {
      {"a perfect test",                 0,          1000,            {},           {},           4},
      {"a few pages listed",             3333,       850,             {2, 5, 9},    {2, 5, 9},    8},
      {"a negative score, one byte",     5,          -1,              {1},          {1},          4},
      {"student 2^21 - 1 in 3 bytes",    2097151,    0,               {100},        {100},        6},
      {"student 2^21 in 4 bytes",        2097152,    0,               {},           {},           6},
      {"the largest student number",     UINT32_MAX, 0,               {},           {},           7},
      {"a score past 2^32 tenths",       1,          4294967296LL,    {},           {},           7},
      {"the lowest score kept",          1,          -10000000000LL,  {},           {},           7},
      {"13 pages are still listed",      1,          0,               pages_from(1, 13), pages_from(1, 13), 16},
      {"14 pages as a bit a page",       1,          0,               pages_from(87, 100), pages_from(87, 100), 16},
      {"every page as bits",             7,          0,               pages_from(1, 100), pages_from(1, 100), 16},
      {"bits of the first and last page", 7,         0,               {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 100},
                                                                      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 100}, 16},
      {"pages past the quiz's 100 not kept", 9,      0,               {0, 5, 101},  {5},          4},
  };
  // clang-format on
  ExamStudents store;
  for (const Case& c : cases) {
    // The store reports its total, so a record's own size is the growth over one add.
    const std::size_t before = store.bytes();
    store.add(c.student, c.tenths, c.pages);
    EXPECT_EQ(store.bytes() - before, c.bytes) << c.what;
  }
  ASSERT_EQ(store.size(), std::size(cases));
  const std::vector<ExamStudents::Place> places = store.places();
  // Stops here on a wrong count, since the loop below indexes the table by place.
  ASSERT_EQ(places.size(), std::size(cases));
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const ExamStudent s = store.at(places[i]);
    EXPECT_EQ(s.student, c.student);
    EXPECT_EQ(s.tenths, c.tenths);
    EXPECT_EQ(pages_of(s), c.kept);
    // The shorter read of the same place has to agree with the full one on student and score.
    const ExamStudents::Rank rank = store.rank_at(places[i]);
    EXPECT_EQ(rank.student, c.student);
    EXPECT_EQ(rank.tenths, c.tenths);
  }
}

}  // namespace
