#pragma once

#include <string>

namespace faults {

// A small tmpfs mounted over a folder for one test; needs root in a mount
// namespace of its own, so the host never sees it.
class TmpfsMount {
 public:
  TmpfsMount(std::string folder, int size_kib);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  void remount(bool read_only);
  // Takes every free block with one file, and gives them back.
  void fill();
  void make_room();
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::string options_;
};

// Gives the process a private mount namespace; false when it may not.
bool enter_private_mount_namespace();

}  // namespace faults
