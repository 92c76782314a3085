/*
 * Checks a class table of score rows as its callers see it: build rows, hand them to a table with
 * the exam names and a view height, then sort, filter, move and read back. The selection belongs
 * to a row rather than a position, so sorting or filtering carries it along and the scroll offset
 * follows. Most table tests start from the same five students, whose values are picked so that
 * each order gives a different sequence.
 */
#include "gradora_class/class_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scores/score_record.h"
#include "scores/score_rules.h"

namespace gradora {
namespace {

// Marks the wrong pages one by one through mark_wrong_page, so a test may give them in any order:
// 7, 2, 40 is later expected as "2 7 40".
ScoreRecord record(std::string last, std::string first, float right, float wrong,
                   std::vector<int> wrong_pages = {}) {
  ScoreRecord r;
  r.last_name = std::move(last);
  r.first_name = std::move(first);
  r.number_right = right;
  r.number_wrong = wrong;
  for (const int page : wrong_pages) {
    mark_wrong_page(r, static_cast<float>(page));
  }
  return r;
}

// Reads through shown(), whose positions count only the rows that pass the filter, in the current
// order. One comparison of the result therefore checks filter and sort together.
std::vector<std::string> ids_shown(const ClassTable& t) {
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < t.shown_count(); ++i) {
    ids.emplace_back(t.shown(i).id());
  }
  return ids;
}

// Five students over two exams; 10 and 100 sort after 9 as numbers.
ClassTable small_class(int rows_in_view = 10) {
  std::vector<ClassRow> rows;
  // The last argument is a position in the exam names below: 0 is ECG BASICS 1 and 1 is RHYTHMS.
  // The counts give scores of 50, 100, 75 and 25 percent in the order of the readable rows.
  rows.push_back(ClassRow::of_record("100.ECG", record("ZED", "ANN", 5, 5), 0));
  rows.push_back(ClassRow::of_record("9.ECG", record("adams", "bo", 10, 0), 1));
  rows.push_back(ClassRow::of_record("10.ecg", record("MILLER", "CY", 3, 1, {4}), 0));
  rows.push_back(ClassRow::of_unreadable("2009.ECG", "IS DAMAGED"));
  rows.push_back(ClassRow::of_record("2.ECG", record("BROWN", "DEE", 1, 3), 1));
  return ClassTable(std::move(rows), {"ECG BASICS 1", "RHYTHMS"}, rows_in_view);
}

TEST(CompareAsRead, DigitsByValueTheRestWithoutCase) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"2", "10", -1},   {"10", "9", 1},      {"100", "100", 0},   {"007", "7", 0},
      {"A10", "a9", 1},  {"abc", "ABD", -1},  {"", "1", -1},       {"12A", "12", 1},
      {"0042", "42", 0}, {"X2Y", "X10Y", -1}, {"ZED", "adams", 1},
  };
  for (const Case& c : cases) {
    // The result must be exactly -1, 0 or 1, not just the right sign. For "A10" and "a9" the
    // letters are equal without case, then 10 against 9 gives 1; "007" and "7" are equal because
    // leading zeros add no value.
    EXPECT_EQ(compare_as_read(c.a, c.b), c.expected) << c.a << " against " << c.b;
  }
}

TEST(ClassRow, HoldsWhatTheTableShows) {
  const ClassRow row = ClassRow::of_record("1004.ECG", record("SMITH", "JO", 3, 2, {7, 2, 40}), 3);
  EXPECT_EQ(row.file_name(), "1004.ECG");
  EXPECT_EQ(row.id(), "1004");
  EXPECT_EQ(row.name(), "SMITH, JO");
  EXPECT_EQ(row.wrong_pages(), "2 7 40");
  EXPECT_EQ(row.exam_number(), 3);
  EXPECT_TRUE(row.readable());
  EXPECT_FLOAT_EQ(row.right(), 3);
  EXPECT_FLOAT_EQ(row.wrong(), 2);
  // 3 right out of 3 + 2 answers is 60 percent.
  EXPECT_FLOAT_EQ(row.score(), 60.0f);

  const ClassRow damaged = ClassRow::of_unreadable("2009.ECG", "IS DAMAGED");
  EXPECT_FALSE(damaged.readable());
  EXPECT_EQ(damaged.id(), "2009");
  EXPECT_EQ(damaged.name(), "IS DAMAGED");
  EXPECT_EQ(damaged.wrong_pages(), "");
}

TEST(ClassRow, ListsOnlyTheFirstWrongPagesThatFit) {
  std::vector<int> pages;
  for (int p = 1; p <= 60; ++p) {
    pages.push_back(p);
  }
  const ClassRow row = ClassRow::of_record("1.ECG", record("A", "B", 40, 60, pages), 0);
  // The list ends at a whole number and never in the middle of one. Pages 1 to 11 take 23
  // characters with their blanks; " 12" would make 26.
  EXPECT_EQ(row.wrong_pages(), "1 2 3 4 5 6 7 8 9 10 11");
}

TEST(ClassRow, StaysSmallForAClassOfThousands) {
  const ClassRow row = ClassRow::of_record(
      "12345678.ECG", record("WASHINGTON-SMYTHE", "MARGARET", 10, 10, {1, 2, 3, 50, 99}), 0);
  // Adds up the characters of the stored texts, not the capacity of their buffers. The bound below
  // also allows four bytes for a 32-bit number per row.
  const std::size_t heap = row.file_name().size() + row.name().size() + row.wrong_pages().size();
  EXPECT_LE(sizeof(ClassRow) + heap + sizeof(std::uint32_t), 200u);
}

TEST(ClassTable, StartsInIdOrderWithDigitsAsNumbers) {
  const ClassTable t = small_class();
  EXPECT_EQ(ids_shown(t), (std::vector<std::string>{"2", "9", "10", "100", "2009"}));
  EXPECT_EQ(t.selection(), 0u);
  EXPECT_EQ(t.selected()->id(), "2");
}

TEST(ClassTable, EachOrderAndItsReverse) {
  struct Case {
    ClassOrder order;
    std::vector<std::string> ids;
    std::vector<std::string> reversed;
  };
  const Case cases[] = {
      {ClassOrder::id, {"2", "9", "10", "100", "2009"}, {"2009", "100", "10", "9", "2"}},
      // A damaged file has no name: its reason sorts like one.
      {ClassOrder::name, {"9", "2", "2009", "10", "100"}, {"100", "10", "2009", "2", "9"}},
      // No exam for the damaged file; equal exams in I.D. order.
      {ClassOrder::exam, {"2009", "10", "100", "2", "9"}, {"9", "2", "100", "10", "2009"}},
      // Highest first: 100 %, 75 %, 50 %, 25 %, then the unreadable 0.
      {ClassOrder::score, {"9", "10", "100", "2", "2009"}, {"2009", "2", "100", "10", "9"}},
  };
  for (const Case& c : cases) {
    ClassTable t = small_class();
    if (c.order == ClassOrder::id) {
      t.order_by(ClassOrder::score);  // so that choosing I.D. is a first choice
    }
    t.order_by(c.order);
    EXPECT_FALSE(t.reversed());
    EXPECT_EQ(ids_shown(t), c.ids) << static_cast<int>(c.order);
    // Choosing the order already in force turns it round. The whole list is reversed, ties
    // included: 2 and 9 share an exam and come out as 9, 2.
    t.order_by(c.order);
    EXPECT_TRUE(t.reversed());
    EXPECT_EQ(ids_shown(t), c.reversed) << static_cast<int>(c.order);
  }
}

TEST(ClassTable, AnotherOrderStartsUnreversed) {
  ClassTable t = small_class();
  // A new table is already in I.D. order, so this first call reverses it.
  t.order_by(ClassOrder::id);
  ASSERT_TRUE(t.reversed());
  t.order_by(ClassOrder::name);
  EXPECT_FALSE(t.reversed());
  EXPECT_EQ(t.order(), ClassOrder::name);
}

TEST(ClassTable, SelectionFollowsItsRowThroughASort) {
  ClassTable t = small_class();
  t.move(TableMove::down);  // 9
  // Row 9 stands at position 1 by I.D. and at 0 by score, where its 100 percent is highest.
  // Keeping the position instead of the row would select 10 here.
  t.order_by(ClassOrder::score);
  EXPECT_EQ(t.selected()->id(), "9");
  EXPECT_EQ(t.selection(), 0u);
}

TEST(ClassTable, FilterMatchesIdNameOrExamWithoutCase) {
  struct Case {
    const char* filter;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"", {"2", "9", "10", "100", "2009"}},
      {"10", {"10", "100"}},   // part of an I.D.
      {"mill", {"10"}},        // part of a name, other case
      {"ADAMS, BO", {"9"}},    // the name as shown
      {"rhythm", {"2", "9"}},  // part of an exam
      {"damaged", {"2009"}},   // an unreadable file's reason
      {"nobody", {}},
  };
  for (const Case& c : cases) {
    ClassTable t = small_class();
    t.filter_by(c.filter);
    EXPECT_EQ(t.filter(), c.filter);
    EXPECT_EQ(ids_shown(t), c.ids) << c.filter;
    // selected() is null exactly when the filter leaves no row, so callers must test it before
    // use.
    EXPECT_EQ(t.selected() == nullptr, c.ids.empty()) << c.filter;
  }
}

TEST(ClassTable, SelectionStaysOnItsRowWhileTheFilterShowsIt) {
  ClassTable t = small_class();
  t.move(TableMove::end);  // 2009
  t.move(TableMove::up);   // 100
  t.filter_by("10");
  EXPECT_EQ(t.selected()->id(), "100");
  t.filter_by("9");
  EXPECT_EQ(t.selected()->id(), "9");  // 100 is gone: the first row shown
  t.filter_by("");
  // Clearing the filter keeps the row that is selected now. It neither returns to 100, which was
  // selected earlier, nor jumps to 2, the first row.
  EXPECT_EQ(t.selected()->id(), "9");
}

TEST(ClassTable, MovesAndScrolling) {
  // Twelve rows, four in view.
  std::vector<ClassRow> rows;
  for (int id = 1; id <= 12; ++id) {
    rows.push_back(ClassRow::of_record(std::to_string(id) + ".ECG", record("S", "T", 1, 0), 0));
  }
  ClassTable t(std::move(rows), {"E"}, 4);
  struct Step {
    TableMove move;
    std::size_t selection;
    std::size_t first_in_view;
  };
  // A page is the four rows in view, and the view scrolls only as far as the selection needs. From
  // 4, page_down selects 8 and the view starts at 8 - 3 = 5; the next would reach 12 and stops at
  // 11, the last row.
  const Step steps[] = {
      {TableMove::up, 0, 0},         {TableMove::down, 1, 0},       {TableMove::down, 2, 0},
      {TableMove::down, 3, 0},       {TableMove::down, 4, 1},       {TableMove::page_down, 8, 5},
      {TableMove::page_down, 11, 8}, {TableMove::page_down, 11, 8}, {TableMove::up, 10, 8},
      {TableMove::page_up, 6, 6},    {TableMove::page_up, 2, 2},    {TableMove::page_up, 0, 0},
      {TableMove::end, 11, 8},       {TableMove::home, 0, 0},
  };
  int n = 0;
  for (const Step& s : steps) {
    t.move(s.move);
    EXPECT_EQ(t.selection(), s.selection) << "step " << n;
    EXPECT_EQ(t.first_in_view(), s.first_in_view) << "step " << n;
    ++n;
  }
}

TEST(ClassTable, AShorterListPullsTheViewBack) {
  std::vector<ClassRow> rows;
  for (int id = 1; id <= 12; ++id) {
    rows.push_back(ClassRow::of_record(std::to_string(id) + ".ECG", record("S", "T", 1, 0), 0));
  }
  ClassTable t(std::move(rows), {"E"}, 4);
  t.move(TableMove::end);
  // The view began at row 8 of twelve. With four rows left it must go back to 0, or it would point
  // past the end of the list.
  t.filter_by("1");  // 1, 10, 11, 12: all fit
  EXPECT_EQ(t.first_in_view(), 0u);
  EXPECT_EQ(t.selected()->id(), "12");
  EXPECT_EQ(t.selection(), 3u);
}

TEST(ClassTable, MeanOfTheRowsShownThatWereRead) {
  ClassTable t = small_class();
  EXPECT_EQ(t.readable_shown(), 4u);
  // The damaged row counts in neither the sum nor the divisor: 250 / 4 is 62.5, where counting it
  // as a zero score would give 50.
  EXPECT_DOUBLE_EQ(t.mean_score(), (50.0 + 100.0 + 75.0 + 25.0) / 4);
  t.filter_by("rhythms");
  EXPECT_DOUBLE_EQ(t.mean_score(), (100.0 + 25.0) / 2);
  t.filter_by("damaged");
  EXPECT_EQ(t.readable_shown(), 0u);
  // With no readable row the mean is 0 and not a division by zero.
  EXPECT_DOUBLE_EQ(t.mean_score(), 0.0);
}

TEST(ClassTable, ACorrectedNameTakesItsPlaceInTheOrder) {
  ClassTable t = small_class();
  t.order_by(ClassOrder::name);  // 9 ADAMS, 2 BROWN, ...
  t.move(TableMove::home);
  ASSERT_EQ(t.selected()->id(), "9");
  // Replacing the row sorts again at once: YOUNG now falls between MILLER and ZED, and the
  // selection goes with it from position 0 to 3.
  t.replace_selected(ClassRow::of_record("9.ECG", record("YOUNG", "BO", 10, 0), 1));
  EXPECT_EQ(t.selected()->name(), "YOUNG, BO");
  EXPECT_EQ(ids_shown(t), (std::vector<std::string>{"2", "2009", "10", "9", "100"}));
  EXPECT_EQ(t.selection(), 3u);
}

TEST(ClassTable, AnEmptyClass) {
  ClassTable t({}, {}, 10);
  // Moving and sorting must do nothing on an empty table, where there is no last row to stop at.
  t.move(TableMove::down);
  t.order_by(ClassOrder::score);
  EXPECT_EQ(t.shown_count(), 0u);
  EXPECT_EQ(t.selected(), nullptr);
  EXPECT_DOUBLE_EQ(t.mean_score(), 0.0);
}

}  // namespace
}  // namespace gradora
