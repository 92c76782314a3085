#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/ports.h"

namespace console {

// Replaces the process with a program found in the current directory, else
// in the folder that holds the running program. No shell is involved.
class ExecProgramRunner : public ProgramRunnerPort {
 public:
  // `before_exec` runs once the program is found, just before the process is
  // replaced: the place to give the terminal back.
  explicit ExecProgramRunner(std::function<void()> before_exec = {})
      : before_exec_(std::move(before_exec)) {}

  void replace_with(const std::string& program_name) override;

  // The paths tried for `program_name`, in order.
  static std::vector<std::string> candidate_paths(const std::string& program_name);

 private:
  std::function<void()> before_exec_;
};

}  // namespace console
