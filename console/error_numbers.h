/*
 * Names for the number a ConsoleError carries; code that catches one compares them with number(),
 * as Drives does to decide whether another spelling is worth trying.
 */
#pragma once

// The platform's error numbers, one name each; the programs act on them.
namespace console::error {

// clang-format off
inline constexpr int illegal_function_call   = 5;
inline constexpr int out_of_memory           = 7;
inline constexpr int out_of_string_space     = 14;
inline constexpr int string_too_long         = 15;
// A print server that runs out of time; one that is not there at all gives device_fault.
inline constexpr int device_timeout          = 24;
inline constexpr int device_fault            = 25;
inline constexpr int out_of_paper            = 27;
inline constexpr int bad_file_number         = 52;
inline constexpr int file_not_found          = 53;
// Reading file 1 while it is open for output, or writing while it is open for input.
inline constexpr int bad_file_mode           = 54;
inline constexpr int file_already_open       = 55;
inline constexpr int device_io_error         = 57;
inline constexpr int disk_full               = 61;
inline constexpr int input_past_end          = 62;
inline constexpr int bad_file_name           = 64;
inline constexpr int too_many_files          = 67;
inline constexpr int device_unavailable      = 68;
inline constexpr int permission_denied       = 70;
inline constexpr int disk_not_ready          = 71;
inline constexpr int disk_media_error        = 72;
inline constexpr int path_file_access_error  = 75;
inline constexpr int path_not_found          = 76;
// clang-format on

}  // namespace console::error
