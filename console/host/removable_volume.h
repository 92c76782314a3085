#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/files/removable_drive_port.h"

namespace console {

// The teacher's USB stick: a volume that the desktop mounted for the user
// directly under /media/USER/ or /run/media/USER/, read from the mount
// table with libmount. Of several, one whose top folder holds MODE.PRG or
// a score file wins, then the one mounted last. A folder there with
// nothing mounted on it is no volume.
class RemovableVolume : public RemovableDrivePort {
 public:
  explicit RemovableVolume(const std::string& user,
                           std::string mount_table = "/proc/self/mountinfo");
  std::optional<std::string> current_folder() override;

 private:
  std::vector<std::string> mount_parents_;
  std::string mount_table_;
};

// The login name of the user running this process, for the folders above.
std::string current_user_name();

}  // namespace console
