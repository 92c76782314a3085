#include "console/host/running_program.h"

#include <filesystem>
#include <system_error>

namespace console {

std::string running_program_folder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string{} : self.parent_path().string();
}

}  // namespace console
