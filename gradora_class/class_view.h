#pragma once

#include <string>
#include <vector>

namespace gradora {

struct GradoraState;
class ClassTable;

// Every score file of the data drive as a table row, in the listing's
// order; a file that cannot be read is a row with its name and the reason.
// Only the exams named are taken (all when none is).
ClassTable read_class_table(GradoraState& g, const std::vector<std::string>& exams);

// gradora --class: the table on the screen until Esc, with the keys to
// sort, find, open, print, analyse and correct. Returns the exit status.
int run_class_view(GradoraState& g, ClassTable table);

}  // namespace gradora
