#include "console/host/exec_program_runner.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

// The folders of the paths tried, as the user knows them, each once.
std::string folders_looked_in(const std::vector<std::string>& paths) {
  std::vector<std::string> folders;
  for (const std::string& path : paths) {
    std::error_code ec;
    const std::string folder =
        std::filesystem::absolute(path, ec).lexically_normal().parent_path().string();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
    }
  }
  std::string text;
  for (const std::string& folder : folders) {
    text += (text.empty() ? "" : " or ") + folder;
  }
  return text;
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
  const std::vector<std::string> paths = candidate_paths(program_name);
  for (const std::string& path : paths) {
    if (!is_regular_file(path)) {
      continue;
    }
    if (before_exec_) {
      before_exec_();
    }
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), argv);
    const int saved = errno;
    // The system's reason ("Exec format error" for a script without #!)
    // is what tells the teacher what to mend.
    throw ConsoleError(error_number_for_errno(saved),
                       "cannot start " + path + ": " + std::strerror(saved));
  }
  throw ConsoleError(error::file_not_found, "not found in " + folders_looked_in(paths));
}

}  // namespace console
