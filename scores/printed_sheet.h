#pragma once

#include "console/printer/printer_port.h"
#include "scores/score_record.h"

namespace gradora {

struct GradoraState;

// Prints the sheet of a record whose score is settled, as printing steps
// that are each sent again whole after a printer error; then hands the
// sheet to the printer, and says where it went when it became a file.
console::Delivery print_score_sheet(GradoraState& g, const ScoreRecord& record);

}  // namespace gradora
