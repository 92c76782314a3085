#pragma once

namespace gradora {

struct GradoraState;

// Ends the program; after a change it first offers to save MODE.PRG.
[[noreturn]] void exit_path(GradoraState& g);

}  // namespace gradora
