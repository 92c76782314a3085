#pragma once

#include <string>

#include "console/console_error.h"

namespace gradora {

// "62 INPUT PAST END (no field left)": the number, its text and what the
// Console said about the case.
std::string describe_error(const console::ConsoleError& e);

}  // namespace gradora
