#pragma once

#include <vector>

#include "scores/score_record.h"

namespace gradora {

// What a score record amounts to, alike on the screen and on paper.

// How the score of a record is found.
enum class ScoreCase {
  perfect,     // no wrong answer and at least one right one: 100 %
  computed,    // right / (right + wrong) x 100
  no_answers,  // neither count above 0: nothing to compute
};

ScoreCase score_case(const ScoreRecord& r);
// The percentage of right answers in single precision; 0 when the counts
// add up to nothing (possible only with a negative count).
float computed_score(const ScoreRecord& r);
// The score as every output shows it, to one decimal: rounded to the
// nearest tenth, an exact half away from zero (56.25 shows 56.3). The half
// is judged on the true ratio of the counts, not on the single-precision
// `score`, which may land just below it; never a negative zero.
float shown_score(const ScoreRecord& r);
// Sets `score` by the record's case and returns the case. A record without
// answers scores 0, so whether its label shows never depends on the sheet
// shown before it.
ScoreCase settle_score(ScoreRecord& r);
// The label "WRONG ANSWERS (PAGE #) : " stands on every sheet short of 100.
bool has_wrong_answer_label(const ScoreRecord& r);

// Every page listed as right again, before the next file is read.
void reset_page_flags(ScoreRecord& r);
// One page number read from the file. A whole number from 1 to 100 marks
// its page wrong and is the last page from now on; any other number has no
// effect at all, so a stray last number never hides the pages before it.
void mark_wrong_page(ScoreRecord& r, float page);
// The pages listed as wrong, ascending, each once, up to `last_page` and
// never above page 100.
std::vector<int> wrong_pages(const ScoreRecord& r);

}  // namespace gradora
