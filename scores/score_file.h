#pragma once

#include <string>
#include <string_view>

#include "scores/score_record.h"

namespace gradora {

struct GradoraState;

// How reading one score file ended.
enum class ScoreFileOutcome {
  read,     // the record is whole
  missing,  // there is no such file
  damaged,  // it ends before its six fields do; only at the menu, where
            // the teacher goes on to the next I.D. (the command line
            // names the error instead)
};

struct ScoreFileRead {
  ScoreFileOutcome outcome = ScoreFileOutcome::missing;
  ScoreRecord record;  // when read: the six fields, the pages, the score
};

// Reads the score file `id` + ".ECG" on the data drive into a record of
// its own: the six fields, then the page numbers up to the end of the
// file; its score settled as every output shows it.
ScoreFileRead read_score_file(GradoraState& g, std::string_view id);

// The score file of `id` as the menu's messages name it: "C:1006.ECG".
std::string score_file_name(const GradoraState& g, std::string_view id);

}  // namespace gradora
