#pragma once

#include <optional>
#include <string>

#include "console/ports.h"
#include "tests/fakes/fake_clock.h"

namespace test {

// Where the fake says it looked for a program it was told is missing.
inline const std::string fake_program_folders = "/fake/current or /fake/installed";

// exec never returns; the fake leaves the run with this instead.
struct Replaced {
  std::string program_name;
};

// Starts no program: it notes which one and when, then throws Replaced, or
// fails with a platform number as a missing program would.
class FakeProgramRunner : public console::ProgramRunnerPort {
 public:
  explicit FakeProgramRunner(const FakeClock& clock) : clock_(clock) {}
  void replace_with(const std::string& program_name) override;
  int fail_with = 0;  // a platform number, or 0 to "start" the program
  std::string started;
  std::optional<long long> started_at_ms;  // the clock's elapsed_ms then

 private:
  const FakeClock& clock_;
};

}  // namespace test
