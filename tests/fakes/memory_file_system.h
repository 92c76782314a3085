/*
 * Answers file-system calls from a map of folders, each a map of file names to contents. A test
 * fills `folders` beforehand and can look at the same map afterwards to see what was stored. Opens
 * leave their paths in `reads`, and replacements use up any requested failures before they store
 * anything.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/files/file_system.h"
#include "console/files/string_input_file.h"

namespace test {

// Folders in memory, for the logic above the host's files: it tells which
// paths were read and written, and fails a replacement on demand.
class MemoryFileSystem : public console::FileSystem {
 public:
  struct File {
    std::string bytes;
    // When false, the entry is still listed, but open_file refuses it.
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

  std::unique_ptr<console::InputFile> open_file(const std::string& folder_name,
                                                const std::string& name) override {
    const std::string path = folder_name + "/" + name;
    // Noted before the lookups, so opens that fail are in the list as well.
    reads.push_back(path);
    // As on a real folder: a missing folder is 71, a missing file 53.
    const auto folder = folders.find(folder_name);
    if (folder == folders.end()) {
      throw console::ConsoleError(console::error::disk_not_ready, "no folder " + folder_name);
    }
    const auto file = folder->second.find(name);
    if (file == folder->second.end()) {
      throw console::ConsoleError(console::error::file_not_found, "no file " + path);
    }
    if (!file->second.regular_file) {
      throw console::ConsoleError(console::error::path_file_access_error, "not a file: " + path);
    }
    return std::make_unique<console::StringInputFile>(file->second.bytes);
  }

  void replace_file(const std::string& folder, const std::string& name,
                    std::string_view bytes) override {
    // With failing_replacements at 2, two calls throw fail_replacements_with and leave the files
    // as they were; the third stores its bytes.
    if (failing_replacements > 0) {
      --failing_replacements;
      throw console::ConsoleError(fail_replacements_with);
    }
    // The folder has to be there already, as `at` throws std::out_of_range for an unknown one, not
    // a ConsoleError. The file itself is created or overwritten.
    folders.at(folder)[name] = File{std::string(bytes)};
  }

  std::map<std::string, std::map<std::string, File>> folders;
  std::vector<std::string> reads;
  int fail_replacements_with = 0;
  int failing_replacements = 0;
};

}  // namespace test
