/*
 * Paints the class table, the message row and the filter line on the Console, as text of fixed
 * widths at fixed places. draw_class_table draws the heading, the rows in view and the status line
 * in turn; each part sets its colour first and then writes through put_at. Nothing is kept here
 * between calls: the selection, the filter and the first row in view are asked of ClassTable at
 * each draw. The padding matters, because a short text has to cover a longer one left from the
 * draw before.
 */
#include "gradora_class/class_table_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/screen/codepage437.h"
#include "gradora_class/class_table.h"
#include "toolkit/colour_scheme.h"

namespace gradora {
namespace {

using namespace class_screen;

// clang-format off
struct Column { int first; int width; };
constexpr Column kBar   = { 1, 10};  // the inverse bar: the I.D. and its margins
// Columns count from 1. From the name on, one blank column parts a field from the next: the name
// ends at 11 + 22 - 1 = 32 and the exam starts at 34. The titles in draw_heading are spaced by
// hand and do not follow a change made here.
constexpr Column kId    = { 2,  8};
constexpr Column kName  = {11, 22};
constexpr Column kExam  = {34, 15};
constexpr Column kRight = {50,  5};
constexpr Column kWrong = {56,  5};
constexpr Column kScore = {62,  6};
constexpr Column kPages = {69, 12};
// clang-format on

// The PC's inverse video: black on light grey.
constexpr int kInverseForeground = 0;
constexpr int kInverseBackground = 7;

// A UTF-8 text as the screen shows it, cut or padded to the width.
std::string fitted(std::string_view utf8, int width) {
  // Converted first, since a character of code page 437 is one byte: the resize then counts screen
  // columns and cannot split a character.
  std::string text = console::cp437::from_utf8(utf8);
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// Too long a text loses its front: "1234567" in 5 columns gives "34567", while "7" gets four
// spaces before it.
std::string right_aligned(std::string text, int width) {
  if (static_cast<int>(text.size()) >= width) {
    return text.substr(text.size() - static_cast<std::size_t>(width));
  }
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// %g leaves out a fraction of zero: 12 gives "12" and 12.5 gives "12.5".
std::string count_text(float count) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(count));
  return text;
}

std::string score_text(float score) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(score));
  return text;
}

// Uses only the column's start; callers cut or pad the text to the width beforehand.
void put_at(console::Console& c, int row, Column column, std::string_view text) {
  c.move_cursor(row, column.first);
  c.put_text(text);
}

void draw_heading(console::Console& c, const toolkit::ColourScheme& colours,
                  std::string_view drive_name) {
  c.set_colour(colours.text, colours.panel_background);
  const std::string heading = "CLASS RESULTS  -  DRIVE " + std::string(drive_name);
  put_at(c, heading_row, {1, 80}, fitted("  " + heading, 80));
  c.set_colour(colours.title, colours.background);
  put_at(c, columns_row, {1, 80},
         fitted(" I.D.      NAME                   EXAM            RIGHT WRONG  SCORE"
                " WRONG PAGES",
                80));
}

void draw_row(console::Console& c, const toolkit::ColourScheme& colours, const ClassTable& t,
              std::size_t index, int screen_row) {
  const ClassRow& row = t.shown(index);
  const bool selected = index == t.selection();
  // The inverse colours are for the I.D. cell alone; the colour is set again before the rest of
  // the row.
  c.set_colour(selected ? kInverseForeground : colours.text,
               selected ? kInverseBackground : colours.background);
  put_at(c, screen_row, kBar, " " + fitted(row.id(), kId.width) + " ");
  c.set_colour(row.readable() ? colours.text : colours.plain, colours.background);
  // Blanks columns 11 to 80 first, as the fields below leave gaps between them and an unreadable
  // row stops after its one text.
  put_at(c, screen_row, {kName.first, 70}, std::string(70, ' '));
  put_at(c, screen_row, kName, fitted(row.name(), row.readable() ? kName.width : 70));
  if (!row.readable()) {
    return;
  }
  put_at(c, screen_row, kExam, fitted(t.exam_name(row), kExam.width));
  put_at(c, screen_row, kRight, right_aligned(count_text(row.right()), kRight.width));
  put_at(c, screen_row, kWrong, right_aligned(count_text(row.wrong()), kWrong.width));
  put_at(c, screen_row, kScore, right_aligned(score_text(row.score()), kScore.width));
  put_at(c, screen_row, kPages, fitted(row.wrong_pages(), kPages.width - 1));
}

void draw_rows(console::Console& c, const toolkit::ColourScheme& colours, const ClassTable& t) {
  for (int line = 0; line < rows_in_view; ++line) {
    const std::size_t index = t.first_in_view() + static_cast<std::size_t>(line);
    if (index < t.shown_count()) {
      draw_row(c, colours, t, index, first_table_row + line);
    } else {
      c.set_colour(colours.text, colours.background);
      put_at(c, first_table_row + line, {1, 80}, std::string(80, ' '));
    }
  }
}

void draw_status(console::Console& c, const toolkit::ColourScheme& colours, const ClassTable& t) {
  std::string status =
      std::to_string(t.shown_count()) + (t.shown_count() == 1 ? " FILE" : " FILES");
  // With no readable row shown there is nothing to take a mean of, so it is left out.
  if (t.readable_shown() > 0) {
    status += "  MEAN " + score_text(static_cast<float>(t.mean_score())) + " %";
  }
  if (!t.filter().empty()) {
    status += "  /" + t.filter();
  }
  status = fitted(status, 30) + "I N E S SORT /FIND ENTER P R C ESC";
  c.set_colour(colours.prompt, colours.background);
  put_at(c, status_row, {1, 80}, fitted(status, 79));
}

}  // namespace

void draw_class_table(console::Console& c, const toolkit::ColourScheme& colours,
                      const ClassTable& table, std::string_view drive_name) {
  c.set_cursor_visible(false);
  draw_heading(c, colours, drive_name);
  draw_rows(c, colours, table);
  draw_status(c, colours, table);
}

void show_table_message(console::Console& c, const toolkit::ColourScheme& colours,
                        std::string_view cp437_text) {
  c.set_colour(colours.title, colours.background);
  put_at(c, message_row, {1, 80}, " " + fitted(cp437_text, 78));
}

void draw_filter_line(console::Console& c, const toolkit::ColourScheme& colours,
                      std::string_view filter) {
  c.set_colour(colours.prompt, colours.background);
  put_at(c, status_row, {1, 80}, fitted("FIND : " + std::string(filter), 79));
  // "FIND : " takes 7 columns, so the typed text starts at column 8; after 3 characters the cursor
  // stands at 11.
  c.move_cursor(status_row, 8 + static_cast<int>(filter.size()));
  c.set_cursor_visible(true);
}

}  // namespace gradora
