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
        number_(number),
        detail_(detail) {}

  int number() const { return number_; }
  // What failed, in words for the user (a name, where it was looked for).
  const std::string& detail() const { return detail_; }

 private:
  int number_;
  std::string detail_;
};

}  // namespace console
