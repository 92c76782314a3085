#pragma once

namespace gradora {

struct GradoraState;

// Opens the score file of the I.D. in `answer` on the data drive and reads
// it into the current score record: the six fields, then the page numbers
// up to the end of the file. False when there is no such file.
bool read_score_file(GradoraState& g);

}  // namespace gradora
