#include "scores/printed_sheet.h"

#include <string>
#include <vector>

#include "console/numbers/number_forms.h"
#include "console/screen/codepage437.h"
#include "scores/gradora_state.h"
#include "scores/score_rules.h"
#include "toolkit/error_reporting.h"

namespace gradora {
namespace {

// The first year whose date goes on the sheet.
constexpr float kFirstDatedYear = 1984.0f;
constexpr int kDateColumn = 70;
constexpr int kScoreColumn = 35;
constexpr int kScorePartColumn = 42;

// A printed line of text (UTF-8: a name keeps its letters for a printer
// that sets type): from its column (0: where the head stands) and with or
// without a line end.
struct PrintedText {
  int column;
  std::string text;
  bool line_end;
};

// One printing step: after a printer error it is sent again from its start.
template <class Text>
void print_step(GradoraState& g, Text&& text) {
  toolkit::step(g.ui, toolkit::Location::printing, [&] {
    g.console().printer_begin_step();
    text(g.console());
  });
}

void print_text(console::Console& c, const PrintedText& t) {
  if (t.column > 0) {
    c.printer_tab(t.column);
  }
  if (t.line_end) {
    c.printer_unicode_line(t.text);
  } else {
    c.printer_unicode_text(t.text);
  }
}

// Each line of the table is its own step.
void print_lines(GradoraState& g, const std::vector<PrintedText>& lines) {
  for (const PrintedText& t : lines) {
    print_step(g, [&](console::Console& c) { print_text(c, t); });
  }
}

bool date_is_printed(const std::string& date) {
  const std::size_t year_start = date.rfind('-');
  return year_start != std::string::npos &&
         console::number_value(std::string_view(date).substr(year_start + 1)) >= kFirstDatedYear;
}

// The exam line, with the date at column 70 when it is one worth printing,
// then the end of the line.
void print_exam_line(GradoraState& g, const ScoreRecord& r) {
  print_lines(g, {{12, "EXAM NAME : " + r.exam_name, false}});
  print_step(g, [](console::Console& c) {
    const std::string date = c.current_date();
    if (date_is_printed(date)) {
      c.printer_tab(kDateColumn);
      c.printer_line(date);
    }
  });
  print_lines(g, {{0, "", true}});
}

void print_score_part(GradoraState& g, const ScoreRecord& r) {
  print_lines(g, {{kScoreColumn, "SCORE :", false}});
  const ScoreCase sheet_case = score_case(r);
  const float score = shown_score(r);
  print_step(g, [&](console::Console& c) {
    c.printer_tab(kScorePartColumn);
    if (sheet_case == ScoreCase::perfect) {
      c.printer_text("100 %");
    } else if (sheet_case == ScoreCase::computed) {
      c.printer_formatted_number("##.#", score);
    }
    c.printer_line("");
  });
  print_lines(g, {{kScoreColumn, std::string(11, '-'), true}});
}

// Below 100 an empty line and the label; then every wrong page, each its
// own step, and the end of the list's line.
void print_wrong_answers(GradoraState& g, const ScoreRecord& r) {
  if (has_wrong_answer_label(r)) {
    print_step(g, [](console::Console& c) {
      c.printer_line("");
      c.printer_text("WRONG ANSWERS (PAGE #) : ");
    });
  }
  std::string separator;
  for (const int page : wrong_pages(r)) {
    print_step(g, [&](console::Console& c) {
      c.printer_text(separator);
      c.printer_number(static_cast<float>(page));
    });
    separator = ",";
  }
  print_lines(g, {{0, "", true}});
}

}  // namespace

console::Delivery print_score_sheet(GradoraState& g, const ScoreRecord& r) {
  // Whatever an abandoned print collected never reached the paper.
  g.console().printer_discard_sheet();
  // The file's I.D. names the job, so a PDF file is named by it whatever
  // the record's own number holds.
  const std::string id = r.file_id.empty() ? r.student_id : console::cp437::to_utf8(r.file_id);
  g.console().printer_set_unicode_job_title(id + " " + r.last_name + ", " + r.first_name);
  print_lines(g, {
                     {1, std::string(79, '='), true},
                     {0, "", true},
                     {35, "VELTRACOR", true},
                     {34, std::string(13, '*'), true},
                     {35, "TEST SCORE", true},
                     {0, "", true},
                 });
  print_exam_line(g, r);
  print_lines(g, {
                     {1, std::string(79, '-'), true},
                     {1, "NAME : " + r.last_name + ", " + r.first_name, true},
                     {1, "NUMBER : " + r.student_id, true},
                     {1, std::string(80, '-'), true},
                     {0, "", true},
                     {1, "NUMBER RIGHT " + console::number_form(r.number_right), true},
                     {1, "NUMBER WRONG " + console::number_form(r.number_wrong), true},
                     {0, "", true},
                     {0, "", true},
                 });
  print_score_part(g, r);
  print_wrong_answers(g, r);
  print_lines(g, {{1, std::string(79, '='), true}});
  console::Delivery delivery;
  toolkit::step(g.ui, toolkit::Location::printer_hand_over,
                [&] { delivery = g.console().printer_submit_sheet(); });
  return delivery;
}

}  // namespace gradora
