// Saving MODE.PRG onto a real file system that is full or read-only. Runs
// as root in a mount namespace of its own (main enters it), since only
// there can a test mount a small tmpfs without touching the host.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "tests/faults/save_retry.h"
#include "tests/faults/tmpfs_mount.h"
#include "tests/support/test_console.h"

namespace {

constexpr int kSkipped = 77;
constexpr int kTmpfsKib = 256;

TEST(FullDisk, SaveShowsDiskFullAndGoesThroughOnceThereIsRoom) {
  test::TempFolder mount_point;
  faults::TmpfsMount disk(mount_point.path().string(), kTmpfsKib);
  faults::expect_save_retried_until_healed(
      disk.folder(), "DISK FULL", [&] { disk.fill(); }, [&] { disk.make_room(); });
}

TEST(ReadOnlyDisk, SaveShowsFileBusyAndGoesThroughOnceWritable) {
  test::TempFolder mount_point;
  faults::TmpfsMount disk(mount_point.path().string(), kTmpfsKib);
  faults::expect_save_retried_until_healed(
      disk.folder(), "FILE BUSY", [&] { disk.remount(true); }, [&] { disk.remount(false); });
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::geteuid() != 0) {
    std::puts("SKIPPED: mounting a small tmpfs needs root");
    return kSkipped;
  }
  if (!faults::enter_private_mount_namespace()) {
    std::puts("SKIPPED: no private mount namespace (unshare refused)");
    return kSkipped;
  }
  return RUN_ALL_TESTS();
}
