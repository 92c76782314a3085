#include "gradora/score_sheet_screen.h"

#include <string>

#include "console/numbers/number_forms.h"
#include "console/screen/codepage437.h"
#include "console/screen/text_screen.h"
#include "scores/gradora_state.h"
#include "scores/score_rules.h"
#include "toolkit/framed_panel.h"

namespace gradora {
namespace {

constexpr int kScoreRow = 15;
constexpr int kScoreColumn = 42;
constexpr int kListRow = 17;
constexpr int kListColumn = 26;
// The last column inside the frame of the counts and the score.
constexpr int kLastColumnInFrame = 50;
constexpr int kCountColumn = 46;

// One text of the sheet at its place and in its colours.
struct SheetText {
  int row;
  int column;
  int foreground;
  int background;
  std::string text;
  bool line_end;
};

// Texts from the score file are cut at the end of their row, so a long
// field never pushes the sheet off its rows.
void write(console::Console& c, const SheetText& t) {
  const auto room = static_cast<std::size_t>(console::TextScreen::columns - t.column + 1);
  c.set_colour(t.foreground, t.background);
  c.move_cursor(t.row, t.column);
  const std::string text = t.text.substr(0, room);
  if (t.line_end) {
    c.put_line(text);
  } else {
    c.put_text(text);
  }
}

void show_heading(GradoraState& g, const ScoreRecord& r) {
  const auto& k = g.ui.colours;
  const std::string rule(console::TextScreen::columns, '-');
  using console::cp437::from_utf8;
  // clang-format off
  const SheetText heading[] = {
      {2, 35, k.text,  k.panel_background, "TEST SCORE",                                   true},
      {4, 18, k.text,  k.panel_background, "EXAM NAME : ",                                 false},
      {4, 30, k.title, k.panel_background, from_utf8(r.exam_name),                         true},
      {6, 1,  k.text,  k.panel_background, rule,                                           true},
      {7, 5,  k.text,  k.panel_background, from_utf8("NAME : " + r.last_name + ", " + r.first_name), true},
      {8, 5,  k.text,  k.panel_background, from_utf8("NUMBER : " + r.student_id),         true},
      {9, 1,  k.text,  k.panel_background, rule,                                           true},
  };
  // clang-format on
  for (const SheetText& t : heading) {
    write(g.console(), t);
  }
}

constexpr std::size_t kCountRoom = kLastColumnInFrame - kCountColumn + 1;
constexpr std::size_t kScoreRoom = kLastColumnInFrame - kScoreColumn + 1;

// A count whose number form would run into the frame gives way to "*" in
// its places, as a spreadsheet marks a number too wide for its cell (the
// gradebook has the file's own value); where only the trailing blank does
// not fit, the blank goes.
std::string count_in_frame(float count) {
  const std::string form = console::number_form(count);
  if (form.size() <= kCountRoom) {
    return form;
  }
  const std::string text = console::number_text(count);
  return text.size() <= kCountRoom ? text : text.substr(0, 1) + std::string(kCountRoom - 1, '*');
}

std::string score_in_frame(float score) {
  const std::string text = console::formatted_number("##.# %", score);
  return text.size() <= kScoreRoom ? text : std::string(kScoreRoom - 2, '*') + " %";
}

void show_counts(GradoraState& g, const ScoreRecord& r) {
  const auto& k = g.ui.colours;
  toolkit::draw_panel(g.ui, 5, 10, 20);
  // clang-format off
  const SheetText counts[] = {
      {12, 32, k.title, k.background, "NUMBER RIGHT :" + count_in_frame(r.number_right), true},
      {13, 32, k.title, k.background, "NUMBER WRONG :" + count_in_frame(r.number_wrong), true},
      {15, 34, k.title, k.background, "SCORE :",                                               true},
  };
  // clang-format on
  for (const SheetText& t : counts) {
    write(g.console(), t);
  }
}

// The score after "SCORE :", by the record's case; returns the case.
ScoreCase show_score(GradoraState& g, const ScoreRecord& r) {
  const ScoreCase sheet_case = score_case(r);
  const auto& k = g.ui.colours;
  if (sheet_case == ScoreCase::perfect) {
    write(g.console(), {kScoreRow, kScoreColumn, k.text, k.background, "100 %", true});
  } else if (sheet_case == ScoreCase::computed) {
    write(g.console(),
          {kScoreRow, kScoreColumn, k.text, k.background, score_in_frame(shown_score(r)), true});
  }
  return sheet_case;
}

// Each page goes where the cursor stands, unless it no longer fits in the
// row: then it starts the next row, so no page number is ever split.
void show_wrong_answer_list(GradoraState& g, const ScoreRecord& r) {
  auto& c = g.console();
  c.set_colour(g.ui.colours.text, g.ui.colours.background);
  c.move_cursor(kListRow, kListColumn);
  std::string separator;
  for (const int page : wrong_pages(r)) {
    c.put_text(separator);
    const std::string number = console::number_form(static_cast<float>(page));
    const int columns_left = console::TextScreen::columns - c.screen().cursor_column() + 1;
    if (c.screen().cursor_column() > 1 && static_cast<int>(number.size()) > columns_left) {
      c.put_line("");
    }
    c.put_text(number);
    separator = ",";
  }
}

}  // namespace

void show_score_sheet(GradoraState& g, const ScoreRecord& r) {
  show_heading(g, r);
  show_counts(g, r);
  if (show_score(g, r) == ScoreCase::perfect) {
    return;
  }
  const auto& k = g.ui.colours;
  if (has_wrong_answer_label(r)) {
    write(g.console(), {kListRow, 1, k.text, k.background, "WRONG ANSWERS (PAGE #) : ", false});
  }
  show_wrong_answer_list(g, r);
}

}  // namespace gradora
