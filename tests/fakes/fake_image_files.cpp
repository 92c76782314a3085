/*
 * Serves the first bytes of named pictures held in memory, after counting the read, running the
 * hook and raising any requested failure, in that order.
 */
#include "tests/fakes/fake_image_files.h"

#include "console/console_error.h"
#include "console/error_numbers.h"

namespace test {

std::string FakeImageFiles::read_start(const std::string& name, std::size_t max_bytes) {
  ++reads;
  // The hook runs before fail_with is looked at, so it can set or clear the failure for this same
  // read.
  if (on_read) {
    on_read();
  }
  if (fail_with != 0) {
    throw console::ConsoleError(fail_with, name);
  }
  const auto found = files.find(name);
  if (found == files.end()) {
    throw console::ConsoleError(console::error::file_not_found, name);
  }
  return found->second.substr(0, max_bytes);
}

}  // namespace test
