#pragma once

#include <string>

#include "scores/mode_settings.h"
#include "toolkit/screen_state.h"

namespace gradora {

// Everything gradora's routines share for one run, owned by the program.
struct GradoraState {
  explicit GradoraState(console::Console& console) : ui(console) {}

  toolkit::ScreenState ui;  // answer state, colours, panel, message line
  ModeSettings settings;
  std::string path_prefix;
  bool settings_changed = false;
  float previous_mode = 0.0f;

  console::Console& console() { return ui.console; }
};

}  // namespace gradora
