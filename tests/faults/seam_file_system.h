#pragma once

#include <functional>
#include <memory>
#include <new>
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
    run_out_of_memory(lists_out_of_memory);
    return real_.list_folder(folder);
  }
  std::unique_ptr<console::InputFile> open_file(const std::string& folder,
                                                const std::string& name) override {
    const std::string path = folder + "/" + name;
    ++reads;
    run_out_of_memory(reads_out_of_memory);
    if (failing_reads > 0) {
      --failing_reads;
      throw console::ConsoleError(fail_reads_with, "injected failure reading " + path);
    }
    return real_.open_file(folder, name);
  }
  void replace_file(const std::string& folder, const std::string& name,
                    std::string_view bytes) override {
    ++replaces;
    if (before_replace) {
      std::exchange(before_replace, nullptr)();
    }
    run_out_of_memory(replaces_out_of_memory);
    real_.replace_file(folder, name, bytes);
  }

  int lists = 0;
  int reads = 0;
  int replaces = 0;
  int fail_reads_with = 0;
  int failing_reads = 0;                 // how many more reads fail
  std::function<void()> before_replace;  // once, at the next replace
  // How many more calls of each kind find no memory, as an allocation
  // anywhere below them would.
  int lists_out_of_memory = 0;
  int reads_out_of_memory = 0;
  int replaces_out_of_memory = 0;

 private:
  static void run_out_of_memory(int& count) {
    if (count > 0) {
      --count;
      throw std::bad_alloc();
    }
  }

  console::PosixFileSystem real_;
};

}  // namespace faults
