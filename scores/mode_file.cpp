#include "scores/mode_file.h"

#include <new>

#include "console/error_numbers.h"
#include "scores/data_paths.h"
#include "scores/gradora_state.h"
#include "toolkit/error_reporting.h"

namespace gradora {
namespace {

using toolkit::Location;

// Runs one step on MODE.PRG; false when it fails with `handled_here`, the
// error the reader deals with itself. Every other error, running out of
// memory (7) included, goes to the program-wide handler.
template <class Operation>
bool mode_file_step(GradoraState& g, Location where, int handled_here, Operation&& operation) {
  for (;;) {
    int number = 0;
    try {
      operation();
      return true;
    } catch (const console::ConsoleError& e) {
      if (toolkit::unattended(g.ui) && e.number() != handled_here) {
        throw;
      }
      number = e.number();
    } catch (const std::bad_alloc&) {
      number = console::error::out_of_memory;
    }
    if (number == handled_here) {
      return false;
    }
    toolkit::handle_console_error(g.ui, number, where);
  }
}

}  // namespace

std::optional<ModeSettings> read_mode_file(GradoraState& g) {
  using console::error::file_not_found;
  using console::error::input_past_end;
  auto& c = g.console();
  ModeSettings read;
  const bool whole = mode_file_step(g, Location::mode_file_open, file_not_found,
                                    [&] { open_data_input(g, "MODE.PRG"); }) &&
                     mode_file_step(g, Location::mode_file_read, input_past_end,
                                    [&] { read.mode = c.read_number(); }) &&
                     mode_file_step(g, Location::mode_file_read, input_past_end,
                                    [&] { read.drive = c.read_text(); });
  c.close_all_files();
  return whole ? std::optional(read) : std::nullopt;
}

}  // namespace gradora
