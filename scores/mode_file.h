#pragma once

#include <optional>

#include "scores/mode_settings.h"

namespace gradora {

struct GradoraState;

// The settings of MODE.PRG on the current drive; none when there is no
// file, or when it ends before its record does (an empty or cut-off file),
// which would otherwise keep the teacher from ever saving a good one. Any
// other error goes to the program-wide handler, or with nobody at the
// keyboard to the caller.
std::optional<ModeSettings> read_mode_file(GradoraState& g);

}  // namespace gradora
