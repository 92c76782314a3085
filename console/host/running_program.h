#pragma once

#include <string>

namespace console {

// The folder that holds the running program, where its own companions
// (the next program, the print helper, the shared data) are found; empty
// when the system does not say.
std::string running_program_folder();

}  // namespace console
