#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gradora {

// Where the command line writes a file it was given, such as --csv FILE.

// Why FILE must not be written: it is, or would become, the mode file or a
// score file in one of `drive_folders` (by any spelling of its name, any
// path or a symbolic link to it), or it is one of the files the run reads
// (`inputs`, such as the class list). Nothing when it may be written.
std::optional<std::string> refusal_of_output(const std::string& file,
                                             const std::vector<std::string>& drive_folders,
                                             const std::vector<std::string>& inputs = {});

// Writes `bytes` whole to FILE, or to standard output for "-", through the
// one whole-file writer. Returns what went wrong, with the system's
// reason, or nothing.
std::optional<std::string> write_output(const std::string& file, std::string_view bytes);

}  // namespace gradora
