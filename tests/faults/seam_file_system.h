#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console_error.h"
#include "console/host/posix_file_system.h"

namespace faults {

// The real folders, counted, with failures put in on demand: a stand-in for
// a damaged medium that no real disk gives on request.
class SeamFileSystem : public console::FileSystem {
 public:
  std::vector<Entry> list_folder(const std::string& folder) override {
    ++lists;
    return real_.list_folder(folder);
  }
  std::string read_file(const std::string& path) override {
    ++reads;
    if (failing_reads > 0) {
      --failing_reads;
      throw console::ConsoleError(fail_reads_with, "injected failure reading " + path);
    }
    return real_.read_file(path);
  }
  void replace_file(const std::string& folder, const std::string& name,
                    std::string_view bytes) override {
    ++replaces;
    if (before_replace) {
      std::exchange(before_replace, nullptr)();
    }
    real_.replace_file(folder, name, bytes);
  }

  int lists = 0;
  int reads = 0;
  int replaces = 0;
  int fail_reads_with = 0;
  int failing_reads = 0;                 // how many more reads fail
  std::function<void()> before_replace;  // once, at the next replace

 private:
  console::PosixFileSystem real_;
};

}  // namespace faults
