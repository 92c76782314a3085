#pragma once

#include "console/files/file_system.h"
#include "console/host/errno_number.h"

namespace console {

// The host's folders through POSIX calls, with errno turned into the
// platform's error numbers.
class PosixFileSystem : public FileSystem {
 public:
  std::vector<Entry> list_folder(const std::string& folder) override;
  std::unique_ptr<InputFile> open_file(const std::string& folder, const std::string& name) override;
  void replace_file(const std::string& folder, const std::string& name,
                    std::string_view bytes) override;
};

}  // namespace console
