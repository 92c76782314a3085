/*
 * Runs the teacher's menu as an endless series of passes, each of which draws the screen, reads
 * one choice and acts on it. Modes 1 to 4 only change the settings, while 5 and 6 call other
 * screens and then come back for a new pass. Settings live in the shared state, where
 * settings_changed tells exit_path whether to offer a save.
 */
#include "gradora/main_menu.h"

#include "console/keyboard/key.h"
#include "console/numbers/number_forms.h"
#include "gradora/data_drive.h"
#include "gradora/exit_path.h"
#include "gradora/score_sheets.h"
#include "scores/gradora_state.h"
#include "toolkit/framed_panel.h"
#include "toolkit/line_editor.h"
#include "toolkit/restart_at_main_menu.h"

namespace gradora {
namespace {

constexpr int kItemColumn = 18;
// The lines of modes 1 to 4; a mode outside them, read from a damaged or
// foreign MODE.PRG, has no line for the marker.
constexpr int kFirstModeRow = 7;
constexpr int kLastModeRow = 10;

void draw_menu(GradoraState& g) {
  auto& c = g.console();
  const auto& colours = g.ui.colours;
  c.set_text_mode();
  c.clear_screen();
  toolkit::draw_panel(g.ui, 11, 5, 50);
  c.move_cursor(3, 33);
  c.set_colour(colours.title, colours.background);
  c.put_text("TEACHER OPTIONS");
  c.set_colour(colours.text);
  // The mode's line is six rows below its number: mode 3 puts the marker on row 9.
  const int marker_row = console::whole_number(6.0 + g.settings.mode, 0);
  if (marker_row >= kFirstModeRow && marker_row <= kLastModeRow) {
    c.move_cursor(marker_row, 9);
    c.put_text("---->");
  }
  // clang-format off
  const std::pair<int, const char*> items[] = {
      {7,  "1.  NORMAL MODE - GRADING AND COMMENTS"},
      {8,  "2.  COMMENTS MODE - COMMENTS - NO GRADING"},
      {9,  "3.  DELAYED MODE - ANSWERS AT END OF QUIZ"},
      {10, "4.  TEST MODE - ANSWERS STORED TO DISKETTE"},
      {12, "5.  PRINT TEST SCORES FROM DISK"},
      {13, "6.  CONFIGURE DATA DISK DRIVE"},
      {16, "PRESS [ESC] TO EXIT"},
  };
  // clang-format on
  for (const auto& [row, text] : items) {
    c.move_cursor(row, kItemColumn);
    c.put_text(text);
  }
  // Row 13 is the line of choice 6, so the current drive stands to the right of its text.
  c.move_cursor(13, 50);
  c.put_text("[ = " + g.settings.drive + "]");
}

// Asks until the entry is empty, Esc, or a choice from 1 to 6; 0 means leave.
int read_choice(GradoraState& g) {
  auto& c = g.console();
  toolkit::LineEditor editor(g.ui);
  for (;;) {
    c.move_cursor(22, 23);
    c.set_colour(g.ui.colours.prompt);
    c.put_text("ENTER CHOICE :");
    const toolkit::Entry entry = editor.run(2, 22, 38);
    // Tested before the value, so an empty entry leaves the menu instead of being beeped at as an
    // invalid number.
    if (console::is_key(entry.ended_by, console::key::escape) || entry.text.empty()) {
      return 0;
    }
    const int choice = console::whole_number(entry.value, 0);
    if (choice >= 1 && choice <= 6) {
      return choice;
    }
    // Only the prompt is written again after a wrong choice; the menu stays on the screen.
    c.beep();
  }
}

void main_menu_pass(GradoraState& g) {
  // Taken before a mode of 0 becomes 1, so that this replacement counts as a change in the
  // comparison below, even if the choice is 1 or has nothing to do with modes.
  g.previous_mode = g.settings.mode;
  if (g.settings.mode == 0.0f) {
    g.settings.mode = 1.0f;
  }
  draw_menu(g);
  const int choice = read_choice(g);
  if (choice == 0) {
    // Does not return, so the code below sees only choices 1 to 6.
    exit_path(g);
  }
  g.console().clear_screen();
  g.console().set_colour(g.ui.colours.text);
  if (choice <= 4) {
    g.settings.mode = static_cast<float>(choice);
  }
  if (choice == 5) {
    run_score_sheets(g);
  }
  // The flag is only ever raised here: going back to the earlier mode in a later pass does not
  // clear it.
  if (g.settings.mode != g.previous_mode) {
    g.settings_changed = true;
  }
  if (choice == 6) {
    configure_data_drive(g);
  }
}

}  // namespace

// A restart thrown from anywhere within a pass drops the rest of that pass but keeps the state.
// Other exceptions go through to the caller.
void main_menu(GradoraState& g) {
  for (;;) {
    try {
      main_menu_pass(g);
    } catch (const toolkit::RestartAtMainMenu&) {
      // A new pass draws the menu afresh.
    }
  }
}

}  // namespace gradora
