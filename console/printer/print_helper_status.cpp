/*
 * Packs a ConsoleError into an exit status and rebuilds it from one; both ways, a number that is
 * no printer error becomes device_fault.
 */
#include "console/printer/print_helper_status.h"

#include "console/error_numbers.h"

namespace console {
namespace {

// No error number is as high, and no shell's own status as low.
constexpr int kNothingSetUp = 100;

bool is_printer_error(int number) {
  return number == error::device_timeout || number == error::device_fault ||
         number == error::out_of_paper || number == error::disk_full;
}

}  // namespace

int print_helper_status(const ConsoleError& error) {
  // The cause goes before the number, since a status holds only one value: this error travels as
  // 100 and comes back as device_fault with its cause restored.
  if (error.cause() == ErrorCause::nothing_set_up) {
    return kNothingSetUp;
  }
  return is_printer_error(error.number()) ? error.number() : error::device_fault;
}

ConsoleError print_helper_error(int status, const std::string& detail) {
  const std::string said = detail.empty() ? "the print helper failed" : detail;
  if (status == kNothingSetUp) {
    return ConsoleError(error::device_fault, said, ErrorCause::nothing_set_up);
  }
  return ConsoleError(is_printer_error(status) ? status : error::device_fault, said);
}

}  // namespace console
