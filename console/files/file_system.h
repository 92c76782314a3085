#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace console {

// A file open for reading, taken from its start piece by piece, so that a
// huge file costs no more memory than the fields read from it.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Up to `room` bytes into `buffer`; 0 only at the end of the file.
  virtual std::size_t read_some(char* buffer, std::size_t room) = 0;
};

// The seam between the drives and the host's files: the real one works on
// POSIX folders, a test one can fail on purpose. Every failure is a
// ConsoleError with the platform's number.
class FileSystem {
 public:
  // An entry as the listing passes it on: its name lives only for the call.
  struct Entry {
    std::string_view name;
    // A regular file, or a symbolic link that leads to one without leaving
    // the folder.
    bool regular_file = false;
  };

  virtual ~FileSystem() = default;
  // Each entry of the folder, in the folder's own order, to `each`; none
  // is kept, so a folder of any size costs what the caller keeps of it.
  // 71 when the folder is missing ("no diskette in the drive").
  using EntryTaker = std::function<void(const Entry&)>;
  virtual void list_folder(const std::string& folder, const EntryTaker& each) = 0;
  // A regular file of the folder, open for reading; 71 when the folder is
  // missing. A symbolic link is followed while it stays inside the folder;
  // one that leads out of it, like anything but a regular file, is 75.
  virtual std::unique_ptr<InputFile> open_file(const std::string& folder,
                                               const std::string& name) = 0;
  // Replaces folder/name atomically: afterwards the file holds either its
  // old bytes or all of `bytes`, never a mixture.
  virtual void replace_file(const std::string& folder, const std::string& name,
                            std::string_view bytes) = 0;
};

}  // namespace console
