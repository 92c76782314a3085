#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/host/posix_file_system.h"

namespace security {

// The real folders, with every host path that the drives hand down
// written down, so a test can tell where they went.
class RecordingFileSystem : public console::FileSystem {
 public:
  std::vector<Entry> list_folder(const std::string& folder) override {
    touched.push_back(folder + "/");
    return real_.list_folder(folder);
  }
  std::unique_ptr<console::InputFile> open_file(const std::string& folder,
                                                const std::string& name) override {
    touched.push_back(folder + "/" + name);
    return real_.open_file(folder, name);
  }
  void replace_file(const std::string& folder, const std::string& name,
                    std::string_view bytes) override {
    touched.push_back(folder + "/" + name);
    real_.replace_file(folder, name, bytes);
  }

  std::vector<std::string> touched;

 private:
  console::PosixFileSystem real_;
};

}  // namespace security
