#pragma once

#include <string>
#include <string_view>

#include "console/console_error.h"

namespace gradora {

// The text of an error number for a report outside the screen: the menu's
// own message where it has one ("PRINTER NOT READY"), else the platform's
// name of the error ("INPUT PAST END").
std::string_view error_text(int number);

// "62 INPUT PAST END (no field left)": the number, its text and what the
// Console said about the case.
std::string describe_error(const console::ConsoleError& e);

}  // namespace gradora
