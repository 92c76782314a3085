#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/file_system.h"

namespace console {

// The host folders that stand in for the drives.
struct DriveFolders {
  std::string drive_b = "/media/floppy";
  std::string drive_c = ".";  // the current drive
};

// VELTRACOR_DRIVE_B and VELTRACOR_DRIVE_C, with their defaults.
DriveFolders drive_folders_from_environment();

// Drives B: and C: as folders, addressed by PC paths: an optional drive
// ("B:", "C:"; none means the current drive C:) and an 8.3 name, matched
// case-insensitively against the folder's entries. A name that is not a
// valid 8.3 name raises 64 and never reaches outside its drive's folder.
class Drives {
 public:
  Drives(FileSystem& file_system, DriveFolders folders);

  std::string read_file(std::string_view pc_path);
  void replace_file(std::string_view pc_path, std::string_view bytes);
  // The names matching a pattern with * and ? wildcards, in upper case and
  // sorted; 53 when none matches.
  std::vector<std::string> list(std::string_view pc_pattern);

 private:
  FileSystem& file_system_;
  DriveFolders folders_;
};

}  // namespace console
