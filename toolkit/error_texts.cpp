/*
 * Maps error numbers to fixed texts through one table with two lookups of different strictness.
 * The lookup for the message row answers only for rows marked as shown, and its empty result tells
 * the error handler to end the program instead of retrying. The lookup for reports names every row
 * and falls back to a generic word. The views refer to string literals, so callers may keep them.
 */
#include "toolkit/error_texts.h"

#include <array>

#include "console/error_numbers.h"

namespace toolkit {
namespace {

// A shown error gets its message on row 24 and its step again; the others
// end the menu (53 aside, which is skipped), so only reports name them.
enum class Shown : bool { no, yes };

// Marking a row as shown does more than display its text: the handler then also repeats the failed
// step after a key.
struct ErrorText {
  int number;
  std::string_view text;
  Shown shown;
};

// clang-format off
constexpr std::array<ErrorText, 22> kErrorTexts = {{
    {console::error::permission_denied,      "FILE BUSY",                   Shown::yes},
    {console::error::out_of_memory,          "OUT OF MEMORY",               Shown::yes},
    {console::error::out_of_string_space,    "OUT OF STRING SPACE",         Shown::yes},
    {console::error::device_timeout,         "DEVICE TIMEOUT",              Shown::yes},
    {console::error::device_fault,           "PRINTER NOT READY",           Shown::yes},
    {console::error::out_of_paper,           "PRINTER NOT READY",           Shown::yes},
    {console::error::disk_full,              "DISK FULL",                   Shown::yes},
    {console::error::too_many_files,         "TOO MANY FILES IN DIRECTORY", Shown::yes},
    {console::error::disk_not_ready,         "DISK DRIVE NOT READY",        Shown::yes},
    {console::error::disk_media_error,       "DISK MEDIA ERROR",            Shown::yes},
    {console::error::illegal_function_call,  "ILLEGAL FUNCTION CALL",       Shown::no},
    {console::error::string_too_long,        "STRING TOO LONG",             Shown::no},
    {console::error::bad_file_number,        "BAD FILE NUMBER",             Shown::no},
    {console::error::file_not_found,         "FILE NOT FOUND",              Shown::no},
    {console::error::bad_file_mode,          "BAD FILE MODE",               Shown::no},
    {console::error::file_already_open,      "FILE ALREADY OPEN",           Shown::no},
    {console::error::device_io_error,        "DEVICE I/O ERROR",            Shown::no},
    {console::error::input_past_end,         "INPUT PAST END",              Shown::no},
    {console::error::bad_file_name,          "BAD FILE NAME",               Shown::no},
    {console::error::device_unavailable,     "DEVICE UNAVAILABLE",          Shown::no},
    {console::error::path_file_access_error, "PATH/FILE ACCESS ERROR",      Shown::no},
    {console::error::path_not_found,         "PATH NOT FOUND",              Shown::no},
}};
// clang-format on

constexpr std::string_view kUnnamedError = "ERROR";
// Kept out of the table because rows are found by number alone, and device_fault already has one
// there.
constexpr std::string_view kNoPrinterSetUp = "NO PRINTER IS SET UP";

// Returns the first row with this number, so a second row for the same number would never be
// reached. Null means the number is not listed, and both callers check for it.
const ErrorText* find_error(int number) {
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.number == number) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

std::string_view error_message(int number, console::ErrorCause cause) {
  // Tested before the table, which would answer "PRINTER NOT READY" for the same number whatever
  // the cause.
  if (number == console::error::device_fault && cause == console::ErrorCause::nothing_set_up) {
    return kNoPrinterSetUp;
  }
  const ErrorText* entry = find_error(number);
  // An unlisted number and a listed but unshown one both give an empty view. For input_past_end
  // the row is found, but its mark is no, so the result is empty, while error_text returns "INPUT
  // PAST END".
  return entry != nullptr && entry->shown == Shown::yes ? entry->text : std::string_view{};
}

std::string_view error_text(int number) {
  const ErrorText* entry = find_error(number);
  return entry != nullptr ? entry->text : kUnnamedError;
}

}  // namespace toolkit
