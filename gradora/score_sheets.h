#pragma once

namespace gradora {

struct GradoraState;

// Menu choice 5: the drive screen, the listing, then one student's score
// sheet after another, each offered for printing.
void run_score_sheets(GradoraState& g);

}  // namespace gradora
