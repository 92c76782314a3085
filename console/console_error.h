#pragma once

#include <stdexcept>
#include <string>

namespace console {

// Raised by every failing Console operation; the number is the platform's
// error number (see error_numbers.h), which the programs' handlers act on.
class ConsoleError : public std::runtime_error {
 public:
  explicit ConsoleError(int number, const std::string& detail = {})
      : std::runtime_error("console error " + std::to_string(number) +
                           (detail.empty() ? "" : ": " + detail)),
        number_(number) {}

  int number() const { return number_; }

 private:
  int number_;
};

}  // namespace console
