#include "gradora/score_sheets.h"

namespace gradora {

// Score sheets arrive with their own change; until then choice 5 returns.
void run_score_sheets(GradoraState&) {}

}  // namespace gradora
