#include "gradora/exit_path.h"

#include <string>

#include "console/keyboard/key.h"
#include "scores/data_paths.h"
#include "scores/gradora_state.h"
#include "toolkit/error_reporting.h"
#include "toolkit/framed_panel.h"
#include "toolkit/line_editor.h"

namespace gradora {
namespace {

void draw_save_screen(GradoraState& g) {
  auto& c = g.console();
  c.clear_screen();
  toolkit::draw_panel(g.ui, 4, 5, 50);
  c.set_colour(g.ui.colours.title);
  c.move_cursor(3, 33);
  c.put_text("CHANGE CONFIGURATION");
  c.move_cursor(7, 18);
  c.put_text("<ESC> TO EXIT WITHOUT CHANGES");
  c.move_cursor(9, 18);
  c.put_text("<ENTER> TO SAVE DATA");
}

// The data drive's MODE.PRG, or the bare name for the start-up's own.
void write_mode_file(GradoraState& g, const std::string& pc_path) {
  toolkit::step(g.ui, toolkit::Location::mode_file_save, [&] {
    g.console().open_for_output(pc_path);
    g.console().write_record(g.settings.mode, g.settings.drive);
    g.console().close_all_files();
  });
}

// Start-up and the quiz read the bare name, on the current drive C:; a
// save onto another drive would leave them the old drive, so that copy
// gets the same record.
void save_mode_file(GradoraState& g) {
  write_mode_file(g, full_path(g, "MODE.PRG"));
  if (!g.path_prefix.empty() && g.path_prefix != "C:") {
    write_mode_file(g, "MODE.PRG");
  }
}

}  // namespace

void exit_path(GradoraState& g) {
  auto& c = g.console();
  if (!g.settings_changed) {
    c.end_program();
  }
  draw_save_screen(g);
  toolkit::LineEditor editor(g.ui);
  for (;;) {
    c.move_cursor(13, 23);
    c.put_text("ENTER CHOICE :");
    const toolkit::Entry entry = editor.run(1, 13, 38);
    if (console::is_key(entry.ended_by, console::key::escape)) {
      c.end_program();
    }
    if (console::is_key(entry.ended_by, console::key::enter)) {
      break;
    }
  }
  save_mode_file(g);
  c.end_program();
}

}  // namespace gradora
