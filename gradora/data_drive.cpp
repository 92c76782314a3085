/*
 * Asks for the data drive until Esc, which changes nothing, or a valid choice, which stores the
 * drive and renews the path prefix.
 */
#include "gradora/data_drive.h"

#include "console/keyboard/key.h"
#include "scores/data_paths.h"
#include "scores/gradora_state.h"
#include "toolkit/framed_panel.h"
#include "toolkit/option_list.h"

namespace gradora {

void configure_data_drive(GradoraState& g) {
  auto& c = g.console();
  for (;;) {
    c.clear_screen();
    toolkit::draw_panel(g.ui, 5, 5, 50);
    toolkit::OptionList list(g.ui, "SPECIFY DISK DRIVES", {"FLOPPY DISK", "HARD DISK"});
    const toolkit::Entry entry = list.run();
    if (console::is_key(entry.ended_by, console::key::escape)) {
      return;
    }
    const float choice = entry.value;
    if (choice == 1.0f || choice == 2.0f) {
      // Set even when the drive chosen is the current one, so exit_path then offers to save.
      g.settings_changed = true;
      g.settings.drive = choice == 1.0f ? "B:" : "C:";
      set_path_prefix(g);
      return;
    }
    // Any other value beeps, and the next round draws the screen and list afresh.
    c.beep();
  }
}

}  // namespace gradora
