#include "gradora/run_gradora.h"

#include <new>

#include "console/error_numbers.h"

#include "console/program_end.h"
#include "gradora/main_menu.h"
#include "gradora/start_up.h"
#include "scores/gradora_state.h"
#include "toolkit/error_reporting.h"
#include "toolkit/restart_at_main_menu.h"

namespace gradora {
namespace {

void run(GradoraState& g) {
  try {
    start_up(g);
  } catch (const toolkit::RestartAtMainMenu&) {
    // The blank-out during the start-up message leads straight to the menu.
  }
  main_menu(g);
}

}  // namespace

int run_gradora(console::Console& console) {
  GradoraState g(console);
  try {
    try {
      run(g);
    } catch (const console::ConsoleError& e) {
      // An error no step handled, such as a menu marker off the screen.
      toolkit::report_failure(g.ui, e.number(), toolkit::Location::none);
    } catch (const std::bad_alloc&) {
      toolkit::report_failure(g.ui, console::error::out_of_memory, toolkit::Location::none);
    }
  } catch (const console::ProgramEnd& end) {
    return end.status;
  }
  return 0;
}

}  // namespace gradora
