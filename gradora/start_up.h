#pragma once

namespace gradora {

struct GradoraState;

// Chooses the colour roles, reads MODE.PRG by its bare name (a missing one,
// or one without a whole record, gives "RESET DATA DISK DRIVE!") and points
// path_prefix at the data drive.
void start_up(GradoraState& g);

}  // namespace gradora
