#pragma once

#include <map>
#include <string>
#include <vector>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/files/file_system.h"

namespace test {

// Folders in memory, for the logic above the host's files: it tells which
// paths were read and written, and fails a replacement on demand.
class MemoryFileSystem : public console::FileSystem {
 public:
  struct File {
    std::string bytes;
    bool regular_file = true;
  };

  std::vector<Entry> list_folder(const std::string& folder) override {
    const auto found = folders.find(folder);
    if (found == folders.end()) {
      throw console::ConsoleError(console::error::disk_not_ready);
    }
    std::vector<Entry> entries;
    for (const auto& [name, file] : found->second) {
      entries.push_back({name, file.regular_file});
    }
    return entries;
  }

  std::string read_file(const std::string& path) override {
    reads.push_back(path);
    // As on a real folder: a missing file (or folder) is 53.
    const auto slash = path.rfind('/');
    const auto folder = folders.find(path.substr(0, slash));
    if (folder == folders.end()) {
      throw console::ConsoleError(console::error::file_not_found, "no file " + path);
    }
    const auto file = folder->second.find(path.substr(slash + 1));
    if (file == folder->second.end()) {
      throw console::ConsoleError(console::error::file_not_found, "no file " + path);
    }
    if (!file->second.regular_file) {
      throw console::ConsoleError(console::error::path_file_access_error, "not a file: " + path);
    }
    return file->second.bytes;
  }

  void replace_file(const std::string& folder, const std::string& name,
                    std::string_view bytes) override {
    if (failing_replacements > 0) {
      --failing_replacements;
      throw console::ConsoleError(fail_replacements_with);
    }
    folders.at(folder)[name] = File{std::string(bytes)};
  }

  std::map<std::string, std::map<std::string, File>> folders;
  std::vector<std::string> reads;
  int fail_replacements_with = 0;
  int failing_replacements = 0;
};

}  // namespace test
