#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

// The seam between the drives and the host's files: the real one works on
// POSIX folders, a test one can fail on purpose. Every failure is a
// ConsoleError with the platform's number.
class FileSystem {
 public:
  struct Entry {
    std::string name;
    bool regular_file = false;  // symbolic links are never regular here
  };

  virtual ~FileSystem() = default;
  // 71 when the folder is missing ("no diskette in the drive").
  virtual std::vector<Entry> list_folder(const std::string& folder) = 0;
  // The whole content of a regular file; a symbolic link is not followed.
  virtual std::string read_file(const std::string& path) = 0;
  // Replaces folder/name atomically: afterwards the file holds either its
  // old bytes or all of `bytes`, never a mixture.
  virtual void replace_file(const std::string& folder, const std::string& name,
                            std::string_view bytes) = 0;
};

}  // namespace console
