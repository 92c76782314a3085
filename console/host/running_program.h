#pragma once

#include <string>
#include <string_view>

namespace console {

// The folder that holds the running program, where its own companions
// (the next program, the print helper, the shared data) are found; empty
// when the system does not say.
std::string running_program_folder();

// A program that belongs to the running one (the print helper, the class's
// command line): beside it in a build, in ../lib/veltracor when installed;
// empty when there is none.
std::string companion_program_path(std::string_view name);

}  // namespace console
