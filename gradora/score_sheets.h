#pragma once

namespace gradora {

struct GradoraState;
struct ScoreRecord;

// Menu choice 5: the drive screen, the listing, then one student's score
// sheet after another, each offered for printing.
void run_score_sheets(GradoraState& g);

// Prints a record's sheet; a sheet saved as a file is named for
// a moment, and a sheet given up at a printer's message is dropped as if
// it had never been asked for.
void print_current_sheet(GradoraState& g, const ScoreRecord& record);

// The question under a record's sheet just shown: Y prints it, N goes on.
void offer_sheet_for_printing(GradoraState& g, const ScoreRecord& record);

}  // namespace gradora
