/*
 * Stands in for handing the process over to another program: it either raises the chosen error, or
 * notes the name and time and throws Replaced.
 */
#include "tests/fakes/fake_program_runner.h"

#include "console/console_error.h"
#include "console/error_numbers.h"

namespace test {

void FakeProgramRunner::replace_with(const std::string& program_name) {
  if (fail_with == console::error::file_not_found) {
    throw console::ConsoleError(fail_with, "not found in " + fake_program_folders);
  }
  if (fail_with != 0) {
    throw console::ConsoleError(fail_with, program_name);
  }
  // Noted before the throw, so a test can read both after catching Replaced; a failure leaves them
  // untouched.
  started = program_name;
  started_at_ms = clock_.elapsed_ms();
  throw Replaced{program_name};
}

}  // namespace test
