#include "scores/score_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using gradora::ScoreCase;
using gradora::ScoreRecord;

ScoreRecord record_with_pages(const std::vector<float>& pages) {
  ScoreRecord r;
  gradora::reset_page_flags(r);
  for (const float page : pages) {
    gradora::mark_wrong_page(r, page);
  }
  return r;
}

// A number that names no page (outside 1 to 100, or not whole) has no
// effect at all, so it neither hides the pages before it nor lets the list
// reach past the last real page.
TEST(WrongPages, OnlyWholePagesFrom1To100UpToTheLastPageRead) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const float nan = std::nanf("");
  // clang-format off
  const std::pair<std::vector<float>, std::vector<int>> cases[] = {
      {{},                         {}},
      {{4, 11},                    {4, 11}},
      {{12, 5},                    {5}},
      {{3, 3, 7},                  {3, 7}},
      {{100, 1},                   {1}},
      {{1, 100},                   {1, 100}},
      {{2, 100.5f},                {2}},
      {{2, 1e30f},                 {2}},
      {{2, inf},                   {2}},
      {{5, 0},                     {5}},
      {{5, 9, -1},                 {5, 9}},
      {{2, 7, 6.5f},               {2, 7}},
      {{9, 2, 101},                {2}},         // 2 is still the last page
      {{2, 0, -3, 0.5f, 101, 50},  {2, 50}},
      {{2, -inf},                  {2}},
      {{2, nan},                   {2}},
      {{0, -1, 0.5f},              {}},
  };
  // clang-format on
  for (const auto& [pages, wrong] : cases) {
    const ScoreRecord r = record_with_pages(pages);
    EXPECT_EQ(gradora::wrong_pages(r), wrong) << ::testing::PrintToString(pages);
  }
}

TEST(WrongPages, NumbersThatNameNoPageTouchNoFlag) {
  const ScoreRecord r = record_with_pages({0, -3, 2.5f, 101, 1e30f, -1e30f});
  for (int p = 0; p < ScoreRecord::pages; ++p) {
    EXPECT_TRUE(r.right_flag[p]) << p + 1;
    EXPECT_FALSE(r.wrong_flag[p]) << p + 1;
  }
  EXPECT_EQ(r.last_page, 0.0f);
}

TEST(Score, CaseValueAndLabel) {
  constexpr bool label = true;  // the sheet shows the wrong answers' label
  // clang-format off
  const std::tuple<float, float, ScoreCase, float, bool> cases[] = {
      {20, 0,  ScoreCase::perfect,    100.0f,                !label},
      {18, 2,  ScoreCase::computed,   90.0f,                 label},
      {2,  1,  ScoreCase::computed,   2.0f / 3.0f * 100.0f,  label},
      {0,  4,  ScoreCase::computed,   0.0f,                  label},
      {5,  -5, ScoreCase::computed,   0.0f,                  label},  // no answers in all: no division
      {0,  0,  ScoreCase::no_answers, 0.0f,                  label},
      {-3, -2, ScoreCase::no_answers, 0.0f,                  label},
      {-3, 0,  ScoreCase::no_answers, 0.0f,                  label},
  };
  // clang-format on
  for (const auto& [right, wrong, sheet_case, score, shows_label] : cases) {
    ScoreRecord r;
    r.number_right = right;
    r.number_wrong = wrong;
    r.score = 100.0f;  // left from a perfect sheet before
    EXPECT_EQ(gradora::settle_score(r), sheet_case) << right << " " << wrong;
    EXPECT_FLOAT_EQ(r.score, score) << right << " " << wrong;
    EXPECT_EQ(gradora::has_wrong_answer_label(r), shows_label) << right << " " << wrong;
  }
}

}  // namespace
