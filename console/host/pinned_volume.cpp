/*
 * Hands out one folder for as long as the number of its mount stays the same. The first lookup
 * that finds a folder stores the pin; later ones compare mount numbers and no longer ask the
 * medium.
 */
#include "console/host/pinned_volume.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "console/console_error.h"
#include "console/error_numbers.h"

namespace console {
namespace {

// The kernel's number of the mount that a folder (or, with an empty
// name, the descriptor itself) lies on.
std::optional<std::uint64_t> mount_id_of(int folder_fd, const char* name) {
  struct statx status {};
  const int flags = *name == '\0' ? AT_EMPTY_PATH : 0;
  if (::statx(folder_fd, name, flags, STATX_MNT_ID, &status) != 0 ||
      (status.stx_mask & STATX_MNT_ID) == 0) {
    return std::nullopt;
  }
  return status.stx_mnt_id;
}

}  // namespace

std::optional<std::string> PinnedVolume::current_folder() {
  if (pin_) {
    // A failed lookup gives nullopt, which equals no number, so a folder that has vanished raises
    // the error too.
    if (mount_id_of(AT_FDCWD, pin_->folder.c_str()) != pin_->mount_id) {
      throw ConsoleError(error::disk_not_ready, "drive B: changed");
    }
    return pin_->folder;
  }
  std::optional<std::string> folder = medium_->current_folder();
  if (!folder) {
    return folder;
  }
  FileDescriptor held(::open(folder->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  // The number is read from the held descriptor, not from the path, so it belongs to the very
  // folder being held. Without a number no pin is made, and the next call asks the medium again.
  if (const auto mount_id = held.is_open() ? mount_id_of(held.get(), "") : std::nullopt) {
    pin_.emplace(Pin{*folder, std::move(held), *mount_id});
  }
  return folder;
}

}  // namespace console
