#pragma once

#include <stdexcept>
#include <string>

namespace console {

// What the user is to be told beyond the number, where the number alone
// would mislead: a printer that is not ready because none is set up at
// all (no print server, no queue), which no cable or paper mends.
enum class ErrorCause { unspecified, nothing_set_up };

// Raised by every failing Console operation; the number is the platform's
// error number (see error_numbers.h), which the programs' handlers act on.
class ConsoleError : public std::runtime_error {
 public:
  explicit ConsoleError(int number, const std::string& detail = {},
                        ErrorCause cause = ErrorCause::unspecified)
      : std::runtime_error("console error " + std::to_string(number) +
                           (detail.empty() ? "" : ": " + detail)),
        number_(number),
        detail_(detail),
        cause_(cause) {}

  int number() const { return number_; }
  // What failed, in words for the user (a name, where it was looked for).
  const std::string& detail() const { return detail_; }
  ErrorCause cause() const { return cause_; }

 private:
  int number_;
  std::string detail_;
  ErrorCause cause_;
};

}  // namespace console
