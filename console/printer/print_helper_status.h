#pragma once

#include <string>

#include "console/console_error.h"

namespace console {

// How the print helper's exit status carries the error it raised, so that
// the program that started it raises the same error again: 0 when it
// printed, else the platform's error number, or a status of its own for a
// printer not ready because none is set up.
int print_helper_status(const ConsoleError& error);

// The error a status other than 0 stands for, with the helper's own words
// as its detail; a status that is no printer error is 25.
ConsoleError print_helper_error(int status, const std::string& detail);

}  // namespace console
