#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gradora {

// Where the command line writes a file it was given, such as --csv FILE.

// Why FILE must not be written: it is, or would become, the mode file or a
// score file in one of `drive_folders` (by any spelling of its name, any
// path or a symbolic link to it). Nothing when it may be written.
std::optional<std::string> refusal_of_output(const std::string& file,
                                             const std::vector<std::string>& drive_folders);

// Writes `bytes` to FILE, or to standard output for "-". A regular file
// (or a new one) is replaced whole or not at all, through a temporary file
// in its folder that is renamed over it and keeps its permissions; a FIFO
// or a device is written directly. Returns what went wrong, with the
// system's reason, or nothing.
std::optional<std::string> write_output(const std::string& file, std::string_view bytes);

}  // namespace gradora
