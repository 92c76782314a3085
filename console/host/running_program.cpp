/*
 * Finds programs relative to the executable that /proc/self/exe links to, so the working directory
 * and PATH play no part.
 */
#include "console/host/running_program.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace console {

std::string running_program_folder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string{} : self.parent_path().string();
}

std::string companion_program_path(std::string_view name) {
  const std::string folder = running_program_folder();
  if (folder.empty()) {
    return {};
  }
  const std::string file(name);
  for (const std::string& path : {folder + "/" + file, folder + "/../lib/veltracor/" + file}) {
    // A file that is there but not executable is passed over, so the installed path still gets its
    // turn.
    if (::access(path.c_str(), X_OK) == 0) {
      return path;
    }
  }
  return {};
}

}  // namespace console
