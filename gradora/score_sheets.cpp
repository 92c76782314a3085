/*
 * Runs the score sheet screens as a small state machine. run_score_sheets calls next_state until a
 * screen answers main_menu; a screen function draws, waits for the teacher and returns the state
 * to show next. The screens hand nothing to each other directly: what they share is the
 * GradoraState, above all ui.last_key, which tells how a prompt was left. Printing is kept apart
 * from the loop in two functions that take a record, so they also serve a caller that shows none
 * of these screens.
 */
#include "gradora/score_sheets.h"

#include <string>

#include "console/keyboard/key.h"
#include "gradora/score_sheet_screen.h"
#include "scores/data_paths.h"
#include "scores/gradora_state.h"
#include "scores/printed_sheet.h"
#include "scores/score_file.h"
#include "toolkit/error_reporting.h"
#include "toolkit/framed_panel.h"
#include "toolkit/line_editor.h"
#include "toolkit/message_line.h"
#include "toolkit/prompts.h"

namespace gradora {
namespace {

// Each state is one screen; main_menu ends the score sheets.
enum class SheetState {
  drive_screen,
  listing_screen,
  exam_selection,
  main_menu,
};

// Tells how the last prompt ended, so it has to be asked before another prompt replaces the key.
bool escape_pressed(const GradoraState& g) {
  return console::is_key(g.ui.last_key, console::key::escape);
}

SheetState drive_screen(GradoraState& g) {
  auto& c = g.console();
  c.clear_screen();
  toolkit::draw_panel(g.ui, 5, 9, 38);
  c.set_colour(g.ui.colours.title, g.ui.colours.background);
  c.move_cursor(11, 24);
  // Any prefix other than "B:" gets the text for drive C.
  c.put_line(g.path_prefix == "B:" ? "PLACE SCORE DISKETTE IN DRIVE B"
                                   : "SCORES WILL BE READ FROM DRIVE C");
  c.move_cursor(13, 28);
  c.put_line("READY PRINTER AND PAPER");
  toolkit::press_enter_to_continue(g.ui);
  return escape_pressed(g) ? SheetState::main_menu : SheetState::listing_screen;
}

SheetState listing_screen(GradoraState& g) {
  auto& c = g.console();
  c.set_colour(g.ui.colours.text);
  c.clear_screen();
  c.move_cursor(1, 20);
  c.put_line("THIS DISK CONTAINS THE FOLLOWING TEST FILES");
  c.set_colour(g.ui.colours.prompt);
  c.move_cursor(2, 22);
  c.put_line("PRESS SHIFT AND * KEYS TO PRINT SCREEN");
  // A listing tried again after a drive message starts afresh at its place.
  toolkit::step(g.ui, toolkit::Location::score_listing, [&] {
    c.set_colour(g.ui.colours.prompt, g.ui.colours.background);
    c.move_cursor(3, 1);
    c.list_files(full_path(g, "*.ECG"));
  });
  toolkit::press_enter_to_continue(g.ui);
  return escape_pressed(g) ? SheetState::main_menu : SheetState::exam_selection;
}

// Y and N both lead to the next I.D.; the answer changes only whether the sheet is printed.
SheetState print_question(GradoraState& g, const ScoreRecord& record) {
  offer_sheet_for_printing(g, record);
  return SheetState::exam_selection;
}

// The sheet of one I.D., then the question whether to print it. A file
// that is missing or cannot be read whole is said on the message line, and
// the drive screen comes again for the next I.D.
SheetState sheet_of(GradoraState& g, const std::string& id) {
  // Read before the screen is cleared, so a failure message comes up while the selection screen
  // still stands.
  const ScoreFileRead read = read_score_file(g, id);
  switch (read.outcome) {
    case ScoreFileOutcome::missing:
      toolkit::show_message(g.ui, "FILE NOT FOUND");
      return SheetState::drive_screen;
    case ScoreFileOutcome::damaged:
      toolkit::show_message(g.ui, score_file_name(g, id) + " IS DAMAGED");
      return SheetState::drive_screen;
    case ScoreFileOutcome::read:
      break;
  }
  g.console().clear_screen();
  show_score_sheet(g, read.record);
  return print_question(g, read.record);
}

SheetState exam_selection(GradoraState& g) {
  auto& c = g.console();
  c.clear_screen();
  toolkit::draw_panel(g.ui, 3, 9, 40);
  c.move_cursor(7, 30);
  c.put_text("SELECT EXAM TO PRINT");
  c.move_cursor(15, 30);
  c.put_text("PRESS [ESC] TO EXIT");
  c.move_cursor(11, 23);
  c.put_text("ENTER I.D. NUMBER :");
  const toolkit::Entry id = toolkit::LineEditor(g.ui).run(8, 11, 44);
  // An empty entry leaves just as escape does, so no score file is ever looked up for an empty
  // I.D.
  if (console::is_key(id.ended_by, console::key::escape) || id.text.empty()) {
    return SheetState::main_menu;
  }
  return sheet_of(g, id.text);
}

SheetState next_state(GradoraState& g, SheetState state) {
  switch (state) {
    case SheetState::drive_screen:
      return drive_screen(g);
    case SheetState::listing_screen:
      return listing_screen(g);
    case SheetState::exam_selection:
      return exam_selection(g);
    // The loop in run_score_sheets stops before it passes this state on; the case keeps the switch
    // complete.
    case SheetState::main_menu:
      break;
  }
  return SheetState::main_menu;
}

}  // namespace

void print_current_sheet(GradoraState& g, const ScoreRecord& record) {
  try {
    const console::Delivery delivery = print_score_sheet(g, record);
    // An empty saved_as means there is no file to name, so no message is shown.
    if (!delivery.saved_as.empty()) {
      toolkit::show_for_a_moment(g.ui, "SAVED AS " + delivery.saved_as);
    }
  } catch (const toolkit::PrintingGivenUp&) {
    // Caught here so that the caller goes on as it would after a printed sheet; other exceptions
    // pass through.
    g.console().printer_discard_sheet();
  }
}

void offer_sheet_for_printing(GradoraState& g, const ScoreRecord& record) {
  auto& c = g.console();
  c.set_colour(g.ui.colours.text, g.ui.colours.background);
  c.move_cursor(20, 20);
  c.put_line("DO YOU WISH TO PRINT THIS SCORE SHEET ??");
  toolkit::ask_yes_no(g.ui);
  // ask_yes_no leaves its answer in ui.last_key, and only a capital Y there prints.
  if (g.ui.last_key == "Y") {
    print_current_sheet(g, record);
  }
}

// After an I.D. without a file the states run exam_selection, drive_screen, listing_screen,
// exam_selection, so the listing is seen again before the next try.
void run_score_sheets(GradoraState& g) {
  SheetState state = SheetState::drive_screen;
  while (state != SheetState::main_menu) {
    state = next_state(g, state);
  }
}

}  // namespace gradora
