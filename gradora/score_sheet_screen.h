#pragma once

namespace gradora {

struct GradoraState;

// Draws the sheet of the current score record on the screen the caller has
// just cleared and sets the record's score; leaves `text` on `background`.
void show_score_sheet(GradoraState& g);

}  // namespace gradora
