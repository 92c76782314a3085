#pragma once

#include <map>
#include <string>

#include "console/files/file_system.h"
#include "console/host/errno_number.h"
#include "console/host/file_descriptor.h"

namespace console {

// The host's folders through POSIX calls, with errno turned into the
// platform's error numbers.
class PosixFileSystem : public FileSystem {
 public:
  // How a folder is found for reading a file: opened afresh each time (the
  // menu, where a stick may be changed between two screens), or opened
  // once and held for a run that reads one folder from start to end, so
  // that a file costs no more than its own open, read and close.
  enum class Folders { opened_each_time, held_for_the_run };

  explicit PosixFileSystem(Folders folders = Folders::opened_each_time) : folders_(folders) {}
  void list_folder(const std::string& folder, const EntryTaker& each) override;
  std::unique_ptr<InputFile> open_file(const std::string& folder, const std::string& name) override;
  void replace_file(const std::string& folder, const std::string& name,
                    std::string_view bytes) override;

 private:
  // The folder's descriptor for reading: a held one, or one opened into
  // `opened` for this call alone.
  int folder_for_reading(const std::string& folder, FileDescriptor& opened);

  Folders folders_;
  std::map<std::string, FileDescriptor> held_;
};

}  // namespace console
