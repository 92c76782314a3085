#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/files/file_system.h"
#include "console/files/pc_name.h"
#include "console/files/removable_drive_port.h"

namespace console {

// The host folders that stand in for the drives. Drive B: is the medium
// that `drive_b_medium` finds at each file operation where there is one,
// else the folder `drive_b`; with neither, no medium is in.
struct DriveFolders {
  std::string drive_b;
  std::string drive_c = ".";  // the current drive
  std::shared_ptr<RemovableDrivePort> drive_b_medium = nullptr;
};

// Drives B: and C: as folders, addressed by PC paths: an optional drive
// ("B:", "C:"; none means the current drive C:) and an 8.3 name. Reading,
// saving and opening resolve a name by one rule: the entry of exactly that
// spelling first, else the first entry in byte order that spells the same
// 8.3 name in another case (or with blanks padding its places). A name
// that is not a valid 8.3 name raises 64 and never reaches outside its
// drive's folder; another drive letter raises 68, a missing folder 71, and
// a name that belongs to a folder there, or to a symbolic link that leads
// out of the folder, 75.
class Drives {
 public:
  Drives(FileSystem& file_system, DriveFolders folders);

  // The file open for reading; 53 when there is no such file.
  std::unique_ptr<InputFile> open_file(std::string_view pc_path);
  // An existing file keeps the spelling of its name; a new one is named in
  // upper case.
  void replace_file(std::string_view pc_path, std::string_view bytes);
  // Raises what replace_file would raise before it writes: a bad name or
  // drive, a missing folder, a name taken by a folder or link.
  void check_replaceable(std::string_view pc_path);
  // The names matching a pattern with * and ? wildcards, in upper case and
  // sorted; 53 when none matches.
  // With `unusable_too`, also the names that are no regular file (a folder,
  // a symbolic link), which a caller without a screen reports one by one.
  std::vector<ListedName> list(std::string_view pc_pattern, bool unusable_too = false);
  // The host folder that stands for the drive of a PC path, for messages;
  // 71 when drive B: has no medium.
  std::string folder_of(std::string_view pc_path) const;

 private:
  struct Resolved {
    std::string folder;
    ShortName name;
    std::optional<std::string> host_name;  // of the existing file
  };
  // The host spellings that the last listing found for its names that are
  // not there in the PC's upper-case spelling: the first regular file of
  // each in byte order, as the rule chooses. A run that opens every file
  // it listed then never scans the folder again (a folder of names in
  // lower case would cost a scan a file), nor tries the missing spelling
  // first. Forgotten at a save.
  struct ListedSpellings {
    std::string folder;
    // By the PC's name, sorted: where in `host_names` its spelling starts.
    std::vector<std::pair<ListedName, std::uint32_t>> by_name;
    std::string host_names;  // each ended by a NUL
  };
  std::string folder_of(char drive) const;
  Resolved resolve(std::string_view pc_path);
  std::optional<std::string> listed_spelling(const std::string& folder,
                                             const ListedName& name) const;

  FileSystem& file_system_;
  DriveFolders folders_;
  ListedSpellings listed_;
};

}  // namespace console
