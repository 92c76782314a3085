/*
 * Runs the class table as a loop of draw, key and action. read_class_table reads the score files
 * once into rows; run_class_view then redraws, waits for a key and hands it to take_key until that
 * returns false. Sorting, moving and filtering work on the table in memory, while opening or
 * printing a sheet reads the selected file again. type_filter has a key loop of its own inside
 * this one. Screens that cover the table clear up after themselves, and the next turn of the loop
 * draws the table again.
 */
#include "gradora_class/class_view.h"

#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/keyboard/key.h"
#include "console/screen/codepage437.h"
#include "gradora/score_sheet_screen.h"
#include "gradora/score_sheets.h"
#include "gradora_class/class_report.h"
#include "gradora_class/class_table.h"
#include "gradora_class/class_table_screen.h"
#include "gradora_class/error_texts.h"
#include "gradora_class/exam_choice.h"
#include "gradora_class/listed_score_files.h"
#include "gradora_class/name_correction.h"
#include "gradora_class/report_pager.h"
#include "scores/data_paths.h"
#include "scores/gradora_state.h"
#include "scores/printed_sheet.h"

namespace gradora {
namespace {

using console::Key;

// Gives an exam its position in the list, adding it at the end when first met: "ALG", "GEO", "ALG"
// give 0, 1, 0. Rows carry this number in place of the name, so entries must not be moved or
// removed afterwards.
std::uint16_t exam_number(std::vector<std::string>& exams, const std::string& exam) {
  for (std::size_t i = 0; i < exams.size(); ++i) {
    if (exams[i] == exam) {
      return static_cast<std::uint16_t>(i);
    }
  }
  exams.push_back(exam);
  return static_cast<std::uint16_t>(exams.size() - 1);
}

// A key of more than one byte gives 0, which matches no command letter. Only a to z are folded;
// "/" and digits come back unchanged.
char folded_letter(const Key& key) {
  if (key.size() != 1) {
    return 0;
  }
  const char c = key[0];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The scan code is the second byte of an extended key, so is_extended has to be asked before
// key[1] is read.
std::optional<TableMove> move_of(const Key& key) {
  if (!console::is_extended(key)) {
    return std::nullopt;
  }
  switch (static_cast<unsigned char>(key[1])) {
    case console::scan::up:
      return TableMove::up;
    case console::scan::down:
      return TableMove::down;
    case console::scan::page_up:
      return TableMove::page_up;
    case console::scan::page_down:
      return TableMove::page_down;
    case console::scan::home:
      return TableMove::home;
    case console::scan::end:
      return TableMove::end;
    default:
      return std::nullopt;
  }
}

// Knows capitals only; the caller passes the key through folded_letter first.
std::optional<ClassOrder> order_of(char letter) {
  switch (letter) {
    case 'I':
      return ClassOrder::id;
    case 'N':
      return ClassOrder::name;
    case 'E':
      return ClassOrder::exam;
    case 'S':
      return ClassOrder::score;
    default:
      return std::nullopt;
  }
}

void redraw(GradoraState& g, const ClassTable& table) {
  draw_class_table(g.console(), g.ui.colours, table, data_drive_name(g));
}

void say(GradoraState& g, std::string_view cp437_text) {
  show_table_message(g.console(), g.ui.colours, cp437_text);
}

// The selected row's file read now; none, with the reason on the message
// row, when it cannot be read.
std::optional<ScoreRecord> read_selected(GradoraState& g, const ClassRow& row) {
  ListedRead read = read_listed_score_file_or_error(g, std::string(row.file_name()));
  if (read.failure) {
    say(g, console::cp437::from_utf8(std::string(row.file_name()) + ": " +
                                     describe_error(*read.failure)));
  }
  return std::move(read.record);
}

void open_sheet(GradoraState& g, const ClassRow& row) {
  const std::optional<ScoreRecord> record = read_selected(g, row);
  if (!record) {
    return;
  }
  // Cleared only once the record is there: after a failed read the table stays up with the reason
  // on its message row.
  g.console().clear_screen();
  show_score_sheet(g, *record);
  offer_sheet_for_printing(g, *record);
  // The table's redraw does not touch the message row, so without this a piece of the sheet could
  // stay there.
  g.console().clear_screen();
}

void print_selected(GradoraState& g, const ClassRow& row) {
  if (const std::optional<ScoreRecord> record = read_selected(g, row)) {
    print_current_sheet(g, *record);
  }
}

// Analyses the exam of the selected row over the class's files, not that one sheet. An unreadable
// row has no exam to go by, so the key does nothing there.
void show_item_analysis(GradoraState& g, const ClassTable& table, const ClassRow& row) {
  if (!row.readable()) {
    return;
  }
  // What the report says of single files ends in this string and is dropped, so it never reaches
  // the screen.
  std::ostringstream unread;
  RunReport report{unread};
  const auto figures = class_figures(g, {std::string(table.exam_name(row))}, report);
  if (!figures) {
    return;
  }
  std::ostringstream text;
  write_report(*figures, text);
  show_report_pages(g, text.str());
  g.console().clear_screen();
}

// `/`: the filter as it is typed, the table following each key; Enter
// keeps it, Esc clears it.
void type_filter(GradoraState& g, ClassTable& table) {
  // Edited in code page 437, where a character is one byte: pop_back then removes a whole
  // character and the cursor column comes out right. The table itself takes the filter as UTF-8.
  std::string typed = console::cp437::from_utf8(table.filter());
  for (;;) {
    // The order matters: the redraw writes the status line and hides the cursor, then the filter
    // line covers the one and shows the other.
    redraw(g, table);
    draw_filter_line(g.console(), g.ui.colours, typed);
    const Key key = g.console().next_key();
    if (console::is_key(key, console::key::enter)) {
      break;
    }
    // Esc does not leave the loop yet; the emptied text has to reach filter_by below before the
    // second test breaks off.
    if (console::is_key(key, console::key::escape)) {
      typed.clear();
    } else if (console::is_key(key, console::key::backspace)) {
      if (!typed.empty()) {
        typed.pop_back();
      }
    } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && typed.size() < 40) {
      typed += key;
    }
    table.filter_by(console::cp437::to_utf8(typed));
    if (console::is_key(key, console::key::escape)) {
      break;
    }
  }
  g.console().set_cursor_visible(false);
}

// What one key does at the table; false when it ends the view.
bool take_key(GradoraState& g, ClassTable& table, const Key& key) {
  if (const auto move = move_of(key)) {
    table.move(*move);
    return true;
  }
  if (console::is_key(key, console::key::escape)) {
    // Esc works in two steps: the first takes off a filter, and only with none set does it end the
    // view.
    if (table.filter().empty()) {
      return false;
    }
    table.filter_by("");
    return true;
  }
  // Null when no row is selected, so each action on a row tests it. Sorting or filtering may move
  // the rows, so the pointer is not used after either.
  const ClassRow* selected = table.selected();
  const char letter = folded_letter(key);
  if (const auto order = order_of(letter)) {
    table.order_by(*order);
  } else if (letter == '/') {
    type_filter(g, table);
  } else if (selected && console::is_key(key, console::key::enter)) {
    open_sheet(g, *selected);
    return true;
  } else if (selected && letter == 'P') {
    print_selected(g, *selected);
  } else if (selected && letter == 'R') {
    show_item_analysis(g, table, *selected);
  } else if (selected && letter == 'C') {
    correct_selected_name(g, table);
  }
  return true;
}

}  // namespace

ClassTable read_class_table(GradoraState& g, const std::vector<std::string>& exams) {
  std::ostringstream unread;
  RunReport report{unread};
  const ExamChoice choice(exams);
  std::vector<ClassRow> rows;
  std::vector<std::string> exam_names;
  for (const ListedScoreFile& listed : listed_score_files(g, report)) {
    const std::string name = listed.name();
    const ListedRead read = read_listed_score_file_or_error(g, name);
    // An unreadable file is listed even when exams are named, since its exam cannot be known; the
    // choice applies only to files that were read.
    if (read.failure) {
      rows.push_back(ClassRow::of_unreadable(name, describe_error(*read.failure)));
    } else if (choice.takes(*read.record)) {
      rows.push_back(
          ClassRow::of_record(name, *read.record, exam_number(exam_names, read.record->exam_name)));
    }
  }
  return ClassTable(std::move(rows), std::move(exam_names), class_screen::rows_in_view);
}

int run_class_view(GradoraState& g, ClassTable table) {
  g.console().clear_screen();
  for (;;) {
    redraw(g, table);
    const Key key = g.console().next_key();
    // Cleared after the key comes and before it acts, so a message stays up until the next key and
    // a new one is not wiped.
    say(g, "");
    if (!take_key(g, table, key)) {
      return 0;
    }
  }
}

}  // namespace gradora
