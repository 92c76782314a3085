#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace lumivent {

// The title takes no arguments; --help and --version answer on `out`
// without a display, anything else is named on `err` with the usage.
// Returns the exit status of such an answer, or nothing when the title is
// to run.
std::optional<int> answer_command_line(std::span<const std::string_view> arguments,
                                       std::ostream& out, std::ostream& err);

}  // namespace lumivent
