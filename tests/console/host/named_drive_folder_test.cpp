/*
 * Checks when a named folder counts as holding a medium. The answer comes from two tables: one
 * that lists mount points (fstab) and one that lists what is mounted now (mountinfo). The fixture
 * writes both itself and hands over the first through libmount's environment variable and the
 * second through the constructor, so nothing is really mounted and no privileges are needed.
 */
#include "console/host/named_drive_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/fakes/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A file system table and a mount table of the test's own, so that any
// folder can be a mount point with or without something mounted on it.
class NamedDriveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("LIBMOUNT_FSTAB", (tables.path() / "fstab").c_str(), 1);
    fs::create_directories(root() / "media/floppy0");
    // A relative link, so media/floppy leads to media/floppy0 beside it.
    fs::create_directory_symlink("floppy0", root() / "media/floppy");
    fs::create_directories(root() / "media/my floppy");
    fs::create_directories(root() / "home/diskette");
  }
  void TearDown() override { ::unsetenv("LIBMOUNT_FSTAB"); }

  fs::path root() const { return folders.path(); }
  // `target` in the mount tables' escaped form (a blank is \040).
  static std::string escaped(const fs::path& target) {
    // Blanks separate the fields in both tables, so a blank inside a path would cut it in two: "my
    // floppy" is written as my\040floppy.
    std::string text;
    for (const char c : target.string()) {
      text += c == ' ' ? std::string("\\040") : std::string(1, c);
    }
    return text;
  }
  void fstab_names(const fs::path& target) const {
    tables.write("fstab", "/dev/fd0 " + escaped(target) + " auto rw,user,noauto 0 0\n");
  }
  // The fifth field is the mount point, the one that changes from case to case; file system type
  // and device follow the lone dash. The second line stands for the root file system, which is
  // mounted in every case.
  void mounted_on(const fs::path& target) const {
    tables.write("mountinfo", "36 35 2:0 / " + escaped(target) +
                                  " rw,nosuid - vfat /dev/fd0 rw\n"
                                  "25 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
  }
  std::optional<std::string> drive_b(const fs::path& named) const {
    return console::NamedDriveFolder(named.string(), (tables.path() / "mountinfo").string())
        .current_folder();
  }

  test::TempFolder tables;
  test::TempFolder folders;
};

// The answer is no only when fstab names the folder and nothing is mounted on it. A folder that
// fstab does not name passes even if it is missing, and links are resolved before the comparison,
// so either the link or its target may stand in the table.
TEST_F(NamedDriveFolderTest, AnEmptyMountPointIsNoMediumAPlainFolderIsAlwaysOne) {
  struct Case {
    const char* what;
    const char* named;     // under the test's root
    const char* in_fstab;  // "" for none
    const char* mounted;   // "" for nothing
    bool holds_a_medium;
  };
  // clang-format off
  const Case cases[] = {
    {"a folder no table names",        "home/diskette", "",               "",               true},
    {"a missing folder",               "home/none",     "",               "",               true},
    {"a mount point, nothing on it",   "media/floppy0", "media/floppy0",  "",               false},
    {"a mount point, mounted",         "media/floppy0", "media/floppy0",  "media/floppy0",  true},
    {"a link to an empty mount point", "media/floppy",  "media/floppy0",  "",               false},
    {"a link to a mounted one",        "media/floppy",  "media/floppy0",  "media/floppy0",  true},
    {"the link itself in the table",   "media/floppy",  "media/floppy",   "",               false},
    {"another folder mounted",         "media/floppy0", "media/floppy0",  "home/diskette",  false},
    {"a blank in the name, empty",     "media/my floppy", "media/my floppy", "",            false},
    {"a blank in the name, mounted",   "media/my floppy", "media/my floppy", "media/my floppy", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // For "none" the table still gets a well-formed line, but for a folder that no case asks
    // about.
    fstab_names(*c.in_fstab == '\0' ? root() / "elsewhere" : root() / c.in_fstab);
    mounted_on(*c.mounted == '\0' ? root() / "elsewhere" : root() / c.mounted);
    const auto folder = drive_b(root() / c.named);
    EXPECT_EQ(folder.has_value(), c.holds_a_medium);
    if (folder) {
      // Links are resolved only for the comparison with the tables; the path handed back is the
      // one the user gave.
      EXPECT_EQ(*folder, (root() / c.named).string());  // as named, links and all
    }
  }
}

}  // namespace
