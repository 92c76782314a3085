#pragma once

namespace gradora {

struct GradoraState;
class ClassTable;

// `c` at the class table: the selected student's last name, then first
// name, in the line editor with their text; Enter accepts, Esc cancels.
// Only those two fields of the score file change, in code page 437 as the
// quiz writes them, and not at all when the file changed on disk since it
// was read. The outcome stands on the message row.
void correct_selected_name(GradoraState& g, ClassTable& table);

}  // namespace gradora
