#pragma once

namespace gradora {

struct GradoraState;

// Menu choice 5: the drive screen, the listing, then one student's score
// sheet after another, each offered for printing.
void run_score_sheets(GradoraState& g);

// The question under a sheet just shown: Y prints the current record's
// sheet, N goes on.
void offer_sheet_for_printing(GradoraState& g);

}  // namespace gradora
