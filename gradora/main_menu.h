#pragma once

namespace gradora {

struct GradoraState;

// The TEACHER OPTIONS menu, pass after pass, until the exit path ends the
// program. The idle blank-out restarts it at the top of a pass.
void main_menu(GradoraState& g);

}  // namespace gradora
