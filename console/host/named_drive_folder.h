#pragma once

#include <optional>
#include <string>

#include "console/files/removable_drive_port.h"

namespace console {

// The folder that VELTRACOR_DRIVE_B names. Where the file system table
// names it as a mount point (Debian's /media/floppy, a link to
// /media/floppy0), it holds a medium only while something is mounted
// there: an empty mount point is no diskette, and no save goes into it.
class NamedDriveFolder : public RemovableDrivePort {
 public:
  explicit NamedDriveFolder(std::string folder, std::string mount_table = "/proc/self/mountinfo");
  std::optional<std::string> current_folder() override;

 private:
  std::string folder_;
  std::string mount_table_;
};

}  // namespace console
