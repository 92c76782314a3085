/*
 * Turns error numbers into text for reports. A number is looked up first among the toolkit's
 * messages, then in the table here, and ends at a general text when neither knows it, so a report
 * always has some wording beside the number.
 */
#include "gradora/error_texts.h"

#include <array>

#include "console/error_numbers.h"
#include "toolkit/error_reporting.h"

namespace gradora {
namespace {

struct NamedError {
  int number;
  std::string_view text;
};

// The errors the menu shows no message for, since they end it.
// clang-format off
constexpr std::array<NamedError, 13> kErrorNames = {{
    {console::error::illegal_function_call,  "ILLEGAL FUNCTION CALL"},
    {console::error::string_too_long,        "STRING TOO LONG"},
    {console::error::bad_file_number,        "BAD FILE NUMBER"},
    {console::error::file_not_found,         "FILE NOT FOUND"},
    {console::error::bad_file_mode,          "BAD FILE MODE"},
    {console::error::file_already_open,      "FILE ALREADY OPEN"},
    {console::error::device_io_error,        "DEVICE I/O ERROR"},
    {console::error::input_past_end,         "INPUT PAST END"},
    {console::error::bad_file_name,          "BAD FILE NAME"},
    {console::error::device_unavailable,     "DEVICE UNAVAILABLE"},
    {console::error::path_file_access_error, "PATH/FILE ACCESS ERROR"},
    {console::error::path_not_found,         "PATH NOT FOUND"},
    {0,                                      "ERROR"},
}};
// clang-format on

}  // namespace

std::string_view error_text(int number) {
  // An empty message means the toolkit has none for this number; where it has one, that wins over
  // a row of the table.
  if (const std::string_view shown = toolkit::error_message(number); !shown.empty()) {
    return shown;
  }
  for (const NamedError& named : kErrorNames) {
    if (named.number == number) {
      return named.text;
    }
  }
  // The fallback is found by position, so the row with number 0 must stay last. The array's size
  // must also match its rows: a spare element would be empty, and unknown errors would get no
  // text.
  return kErrorNames.back().text;
}

// The brackets appear only when the error carries a detail; without one the text ends after the
// error's name.
std::string describe_error(const console::ConsoleError& e) {
  std::string text = std::to_string(e.number()) + " " + std::string(error_text(e.number()));
  if (!e.detail().empty()) {
    text += " (" + e.detail() + ")";
  }
  return text;
}

}  // namespace gradora
