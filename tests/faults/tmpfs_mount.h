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
  // Takes it away from its folder at once, as a pulled stick goes, while
  // what still holds it (an open file, a BindMount) keeps it.
  void unmount();
  // Takes every free block with one file, and gives them back.
  void fill();
  void make_room();
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::string options_;
  bool mounted_ = true;
};

// `source` seen also at `target` (a bind mount), so a test can look at a
// stick that was pulled from its mount point, and put it in again.
class BindMount {
 public:
  BindMount(const std::string& source, std::string target);
  ~BindMount();
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;

 private:
  std::string target_;
};

// Gives the process a private mount namespace; false when it may not.
bool enter_private_mount_namespace();

}  // namespace faults
