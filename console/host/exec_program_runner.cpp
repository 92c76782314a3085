#include "console/host/exec_program_runner.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/posix_file_system.h"
#include "console/host/running_program.h"

namespace console {
namespace {

bool is_regular_file(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::vector<std::string> ExecProgramRunner::candidate_paths(const std::string& program_name) {
  std::vector<std::string> paths{"./" + program_name};
  const std::string folder = running_program_folder();
  if (!folder.empty()) {
    paths.push_back(folder + "/" + program_name);
  }
  return paths;
}

void ExecProgramRunner::replace_with(const std::string& program_name) {
  // A bare name only: a path could reach outside the program's folders.
  if (program_name.empty() || program_name.find('/') != std::string::npos || program_name == "." ||
      program_name == "..") {
    throw ConsoleError(error::bad_file_name, program_name);
  }
  for (const std::string& path : candidate_paths(program_name)) {
    if (!is_regular_file(path)) {
      continue;
    }
    if (before_exec_) {
      before_exec_();
    }
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), argv);
    const int saved = errno;
    throw ConsoleError(error_number_for_errno(saved), "cannot start " + path);
  }
  throw ConsoleError(error::file_not_found, program_name);
}

}  // namespace console
