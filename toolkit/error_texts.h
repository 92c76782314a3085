#pragma once

#include <string_view>

#include "console/console_error.h"

namespace toolkit {

// The message shown on row 24 for an error that is shown and tried again
// ("PRINTER NOT READY"), or empty for any other number. A printer that is
// not ready because none is set up at all says so ("NO PRINTER IS SET UP"):
// no cable or paper mends it.
std::string_view error_message(int number,
                               console::ErrorCause cause = console::ErrorCause::unspecified);

// The text of any error number, for a report outside the screen: its
// message where it has one, else the platform's name of the error
// ("INPUT PAST END"), else "ERROR".
std::string_view error_text(int number);

}  // namespace toolkit
