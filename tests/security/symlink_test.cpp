// Symbolic links inside a drive folder that point outside it are never
// followed: not for score files, not for the listing, not for MODE.PRG.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/console_error.h"
#include "console/files/drives.h"
#include "console/host/posix_file_system.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/gradora/gradora_scenario.h"
#include "tests/security/bait.h"
#include "tests/support/raised_number.h"
#include "tests/support/read_whole.h"

namespace {

using test::raised_number;

using security::BaitedDrives;
namespace fs = std::filesystem;

// Links of every kind in drive C:, all leading out of it.
void plant_links(const BaitedDrives& bait) {
  const fs::path c = bait.drive_c();
  fs::create_symlink("../BAIT.ECG", c / "LINK.ECG");
  fs::create_symlink(bait.outer.path() / "secret" / "BAIT.ECG", c / "abs.ecg");
  fs::create_symlink("../secret", c / "DIR.ECG");
  fs::create_symlink("LINK.ECG", c / "CHAIN.ECG");
  fs::create_symlink("../MODE.PRG", c / "MODE.PRG");
}

TEST(SymbolicLinks, TheDrivesNeitherReadNorWriteThroughThem) {
  BaitedDrives bait;
  plant_links(bait);
  console::PosixFileSystem host_files;
  test::FakeFileSystem files(host_files);
  console::Drives drives(files, {bait.drive_b(), bait.drive_c()});
  for (const char* name : {"LINK.ECG", "ABS.ECG", "DIR.ECG", "CHAIN.ECG", "MODE.PRG"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(raised_number([&] { test::read_whole(drives.open_file(name)); }), 0);
    raised_number([&] { drives.replace_file(name, "overwritten"); });
  }
  EXPECT_EQ(raised_number([&] { drives.list("*.*"); }), 53);  // links are no files on a drive
  EXPECT_TRUE(bait.bait_untouched());
  EXPECT_TRUE(bait.all_inside(files.paths()));
}

struct BaitedScenario : test::GradoraScenario {
  explicit BaitedScenario(const BaitedDrives& bait) {
    use_folders({bait.drive_b(), bait.drive_c()});
  }
  bool bait_shown = false;
};

// The I.D. of each link typed in; then a save on leaving over the linked
// MODE.PRG, had the program got that far.
TEST(SymbolicLinks, GradoraShowsNoScoreFileAndSavesNoModeFileThroughThem) {
  for (const char* id : {"LINK", "ABS", "DIR", "CHAIN"}) {
    SCOPED_TRACE(id);
    BaitedDrives bait;
    plant_links(bait);
    BaitedScenario g(bait);
    g.keyboard.before_each_wait = [&] {
      g.bait_shown =
          g.bait_shown || g.screen().to_text().find(security::kBaitExam) != std::string::npos;
    };
    g.keys("\r");  // the report of the linked MODE.PRG, if there is one
    g.keys("5\r\r\r");
    g.keys(id);
    g.keys("\r\r\x1b\x1b\r");
    g.run();
    EXPECT_FALSE(g.bait_shown);
    EXPECT_TRUE(bait.bait_untouched());
    EXPECT_TRUE(bait.all_inside(g.files.paths()));
  }
}

}  // namespace
