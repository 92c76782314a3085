#pragma once

namespace console {

// The platform's error number for an errno value: how the host's failures
// read on the PC; anything else is a device I/O error.
int error_number_for_errno(int errno_value);

}  // namespace console
