#pragma once

#include <optional>
#include <string>

namespace console {

// Which host folder a drive with a removable medium is at this moment, or
// none while no medium is in. Asked afresh at each file operation, so a
// medium swapped between two operations is seen.
class RemovableDrivePort {
 public:
  virtual ~RemovableDrivePort() = default;
  virtual std::optional<std::string> current_folder() = 0;
};

}  // namespace console
