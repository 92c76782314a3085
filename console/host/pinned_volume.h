#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "console/files/removable_drive_port.h"
#include "console/host/file_descriptor.h"

namespace console {

// Drive B: for a run that reads one volume from start to end: the folder
// that `medium` finds first is kept, together with the mount it lies on.
// Another stick plugged in later changes nothing; once that mount is gone
// (the stick pulled, or another one mounted in its place) every lookup
// raises 71 "drive B: changed", so a run never mixes two volumes' files.
// The folder is held open for the run, so that the kernel cannot give its
// mount's number to the next stick mounted there.
class PinnedVolume : public RemovableDrivePort {
 public:
  explicit PinnedVolume(std::shared_ptr<RemovableDrivePort> medium) : medium_(std::move(medium)) {}
  std::optional<std::string> current_folder() override;

 private:
  struct Pin {
    std::string folder;
    FileDescriptor held;
    std::uint64_t mount_id;
  };

  std::shared_ptr<RemovableDrivePort> medium_;
  std::optional<Pin> pin_;
};

}  // namespace console
