/*
 * Prepares the shared state before the first menu, with the colours set first because the message
 * about the mode file may already need them.
 */
#include "gradora/start_up.h"

#include <optional>

#include "scores/data_paths.h"
#include "scores/gradora_state.h"
#include "scores/mode_file.h"
#include "toolkit/message_line.h"

namespace gradora {

void start_up(GradoraState& g) {
  g.settings_changed = false;
  g.ui.colours = toolkit::ColourScheme{};
  if (const std::optional<ModeSettings> read = read_mode_file(g)) {
    g.settings = *read;
  } else {
    // g.settings keeps the values it had, and start-up goes on.
    toolkit::show_message(g.ui, "RESET DATA DISK DRIVE!");
  }
  set_path_prefix(g);
}

}  // namespace gradora
