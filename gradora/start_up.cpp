#include "gradora/start_up.h"

#include <new>

#include "console/error_numbers.h"
#include "gradora/data_paths.h"
#include "gradora/gradora_state.h"
#include "toolkit/error_reporting.h"
#include "toolkit/message_line.h"

namespace gradora {
namespace {

using toolkit::Location;

// Opens MODE.PRG; false when there is none. Start-up handles the missing
// file itself; every other error, running out of memory (7) included, goes
// to the program-wide handler.
bool open_mode_file(GradoraState& g) {
  for (;;) {
    int number = 0;
    try {
      open_data_input(g, "MODE.PRG");
      return true;
    } catch (const console::ConsoleError& e) {
      number = e.number();
    } catch (const std::bad_alloc&) {
      number = console::error::out_of_memory;
    }
    if (number == console::error::file_not_found) {
      return false;
    }
    toolkit::handle_console_error(g.ui, number, Location::mode_file_open);
  }
}

}  // namespace

void start_up(GradoraState& g) {
  g.settings_changed = false;
  g.ui.colours = toolkit::ColourScheme{};
  if (open_mode_file(g)) {
    toolkit::step(g.ui, Location::mode_file_read,
                  [&] { g.settings.mode = g.console().read_number(); });
    toolkit::step(g.ui, Location::mode_file_read,
                  [&] { g.settings.drive = g.console().read_text(); });
    g.console().close_all_files();
  } else {
    g.console().close_all_files();
    toolkit::show_message(g.ui, "RESET DATA DISK DRIVE!");
  }
  set_path_prefix(g);
}

}  // namespace gradora
