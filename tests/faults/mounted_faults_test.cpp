// Saving MODE.PRG onto a real file system that is full or read-only. Runs
// as root in a mount namespace of its own (main enters it), since only
// there can a test mount a small tmpfs without touching the host.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "console/host/file_printer.h"
#include "tests/fakes/test_console.h"
#include "tests/faults/fault_scenario.h"
#include "tests/faults/read_back.h"
#include "tests/faults/save_retry.h"
#include "tests/faults/tmpfs_mount.h"

namespace {

using faults::bytes_of;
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

// Prints the sheet of 1001 through `printer`; `at_message` runs at each of
// `failures` waits for a key that follow the Y.
void print_sheet(console::PrinterPort& printer, int failures,
                 const std::function<void(faults::FaultScenario&, int)>& at_message) {
  faults::FaultScenario g;
  g.use_printer(printer);
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  g.drive_c.write("1001.ECG", "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n");
  g.keys("5\r\r\r1001\rY");
  for (int i = 1; i <= failures; ++i) {
    g.at_next_wait([&, i] { at_message(g, i); });
    g.keys("x");
  }
  g.keys("\x1b\x1b");
  EXPECT_EQ(g.run(), 0);
  EXPECT_TRUE(g.keyboard.used_up());
}

// A printer file on a full disk, whose last page has room for only the
// start of a sheet: the part that got through is taken back, the failure
// shown, and after room is made the file gains the whole sheet once.
TEST(FullDisk, APrinterFileGetsWholeSheetsOnly) {
  test::TempFolder healthy;
  const std::string reference = (healthy.path() / "printed").string();
  console::FilePrinter reference_printer(reference);
  print_sheet(reference_printer, 0, {});
  const std::string sheet = bytes_of(reference);
  ASSERT_GT(sheet.size(), 200u);

  test::TempFolder mount_point;
  faults::TmpfsMount disk(mount_point.path().string(), kTmpfsKib);
  const std::string printed = disk.folder() + "/printed";
  const std::string earlier(4096 - 100, '=');  // 100 bytes left in its last page
  std::ofstream(printed, std::ios::binary) << earlier;
  disk.fill();
  console::FilePrinter printer(printed);
  print_sheet(printer, 2, [&](faults::FaultScenario& g, int i) {
    EXPECT_NE(g.row(24).find("PRINTER NOT READY"), std::string::npos);
    EXPECT_EQ(bytes_of(printed), earlier);
    if (i == 2) {
      disk.make_room();
    }
  });
  EXPECT_EQ(bytes_of(printed), earlier + sheet);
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
