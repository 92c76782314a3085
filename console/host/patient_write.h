#pragma once

#include <chrono>
#include <string_view>

namespace console {

// Writes all of `bytes` to a descriptor opened without blocking. While the
// other end takes nothing (EAGAIN) it waits in short sleeps, but never for
// longer than `stall_limit` without progress; a printer that stops taking
// data cannot hold the program. Returns 0, or the errno of the failure
// (EAGAIN when the stall limit ran out). A broken pipe comes back as EPIPE:
// SIGPIPE is held back and dropped meanwhile. Ctrl-C, a hang-up, SIGTERM or
// SIGQUIT cut the wait short with EINTR, so that the program can end, also
// when it came just before the write or between two of its waits.
int write_patiently(int fd, std::string_view bytes, std::chrono::milliseconds stall_limit);

}  // namespace console
