#pragma once

#include "scores/score_record.h"

namespace gradora {

struct GradoraState;

// Draws the sheet of a record whose score is settled on the screen the
// caller has just cleared; leaves `text` on `background`.
void show_score_sheet(GradoraState& g, const ScoreRecord& record);

}  // namespace gradora
