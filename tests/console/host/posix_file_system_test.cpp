/*
 * Checks the file system that the drives work on: listing a folder, reading files, and replacing a
 * file as a whole. The tests work on real files in a scratch folder and compare contents,
 * permissions, links and the names left behind, since a replacement goes through a temporary file
 * that must not stay. Failures are compared by the number they raise, and the last test covers the
 * step from errno to that number.
 */
#include "console/host/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "console/error_numbers.h"
#include "tests/fakes/test_console.h"
#include "tests/support/raised_number.h"
#include "tests/support/read_whole.h"

namespace {

namespace error = console::error;
namespace fs = std::filesystem;
using test::raised_number;

class PosixFileSystemTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (folder.path() / name).string(); }
  std::string read(const std::string& name) {
    return test::read_whole(file_system.open_file(folder.path().string(), name));
  }
  // Hidden names are listed too, so a temporary file left behind would show. Sorted, because a
  // directory is read in no particular order.
  std::vector<std::string> names_in_folder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // lstat looks at the entry itself, so a link in the file's place would not pass for the file it
  // leads to.
  mode_t permissions(const std::string& name) const {
    struct stat status {};
    EXPECT_EQ(::lstat(path(name).c_str(), &status), 0);
    return status.st_mode & 0777;
  }

  test::TempFolder folder;
  console::PosixFileSystem file_system;
};

// A link counts as the file it leads to, as long as it stays in the folder.
TEST_F(PosixFileSystemTest, ListsEntriesAndTellsRegularFilesApart) {
  test::TempFolder outside;
  outside.write("OUT", "1");
  folder.write("MODE.PRG", "1");
  fs::create_directory(folder.path() / "SUB.ECG");
  // Links of four kinds follow: to a file inside, to a folder inside, to a file outside and to
  // nothing. Each is listed by name, but only the first counts as a regular file.
  fs::create_symlink("MODE.PRG", folder.path() / "LINK.ECG");
  fs::create_symlink("SUB.ECG", folder.path() / "LDIR.ECG");
  fs::create_symlink(outside.path() / "OUT", folder.path() / "OUT.ECG");
  fs::create_symlink("NONE", folder.path() / "DANGLE.ECG");
  std::vector<std::pair<std::string, bool>> seen;
  file_system.list_folder(folder.path().string(), [&](const console::FileSystem::Entry& entry) {
    seen.emplace_back(entry.name, entry.regular_file);
  });
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"DANGLE.ECG", false},
                                                             {"LDIR.ECG", false},
                                                             {"LINK.ECG", true},
                                                             {"MODE.PRG", true},
                                                             {"OUT.ECG", false},
                                                             {"SUB.ECG", false}}));
}

TEST_F(PosixFileSystemTest, AMissingFolderIsADriveNotReady) {
  folder.write("FILE", "");
  // A plain file in the folder's place is treated like a folder that is not there, and all three
  // operations report it the same way.
  for (const auto& missing : {path("NONE"), path("FILE")}) {
    EXPECT_EQ(raised_number([&] { file_system.list_folder(missing, [](const auto&) {}); }),
              error::disk_not_ready);
    EXPECT_EQ(raised_number([&] { file_system.open_file(missing, "X"); }), error::disk_not_ready);
    EXPECT_EQ(raised_number([&] { file_system.replace_file(missing, "X", "x"); }),
              error::disk_not_ready);
  }
}

// Held for a run, the folder first opened is the one read to the end,
// even when its path comes to name another folder; opened each time, the
// path is followed anew.
TEST_F(PosixFileSystemTest, AFolderHeldForTheRunIsTheOneReadToTheEnd) {
  using Folders = console::PosixFileSystem::Folders;
  const fs::path drive = folder.path() / "drive";
  struct Case {
    Folders folders;
    const char* second_read;
  };
  for (const Case& c :
       {Case{Folders::held_for_the_run, "first"}, Case{Folders::opened_each_time, "second"}}) {
    // Both folders of the round before are cleared away, or the rename below would meet an old
    // drive.old.
    fs::remove_all(drive);
    fs::remove_all(folder.path() / "drive.old");
    fs::create_directory(drive);
    folder.write("drive/1001.ECG", "first");
    // A new object for each round, so that no folder held from the round before is reused.
    console::PosixFileSystem run(c.folders);
    EXPECT_EQ(test::read_whole(run.open_file(drive.string(), "1001.ECG")), "first");
    // Renaming does not disturb a folder that is already open: a held one still leads to "first",
    // while the path now leads to the new folder with "second".
    fs::rename(drive, folder.path() / "drive.old");
    fs::create_directory(drive);
    folder.write("drive/1001.ECG", "second");
    EXPECT_EQ(test::read_whole(run.open_file(drive.string(), "1001.ECG")), c.second_read);
  }
}

TEST_F(PosixFileSystemTest, ReadsEveryByte) {
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  // The line end, the 0x1a and the 0xff must come through unchanged too.
  const std::string bytes("A,\"B\"\r\n\0\x1a\xff", 10);
  folder.write("ALL.DAT", bytes);
  EXPECT_EQ(read("ALL.DAT"), bytes);
  // Long enough to show that reading goes on after a first, shorter block.
  const std::string large(300'000, 'x');
  folder.write("LARGE.DAT", large);
  EXPECT_EQ(read("LARGE.DAT"), large);
}

// Links are followed while they stay in the folder; the rest of the checks
// of the way (every case, both ways of resolving) are open_beneath's.
TEST_F(PosixFileSystemTest, ReadsOnlyRegularFilesInsideTheFolder) {
  test::TempFolder outside;
  outside.write("SECRET", "outside");
  folder.write("MODE.PRG", "1");
  fs::create_directory(folder.path() / "SUB");
  fs::create_symlink("MODE.PRG", folder.path() / "LINK");
  fs::create_symlink(outside.path() / "SECRET", folder.path() / "OUT");
  // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a plain
  // blocking open would hang the test.
  ASSERT_EQ(::mkfifo(path("FIFO").c_str(), 0600), 0);
  EXPECT_EQ(read("LINK"), "1");
  for (const char* name : {"SUB", "FIFO", "OUT"}) {
    EXPECT_EQ(raised_number([&] { read(name); }), error::path_file_access_error) << name;
  }
  EXPECT_EQ(raised_number([&] { read("NONE"); }), error::file_not_found);
}

TEST_F(PosixFileSystemTest, ReplacingWritesANewFileWithTheUsersPermissions) {
  // A fixed umask makes the result predictable: 0666 without 022 is 0644. It belongs to the whole
  // process, so the old one is put back.
  const mode_t mask = ::umask(022);
  file_system.replace_file(folder.path().string(), "MODE.PRG", "1,\"B:\"\r\n");
  ::umask(mask);
  EXPECT_EQ(folder.read("MODE.PRG"), "1,\"B:\"\r\n");
  EXPECT_EQ(permissions("MODE.PRG"), 0644u);
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"MODE.PRG"});
}

// A shared folder's default ACL (setfacl -d -m u::rw,g::rw,o::r) decides a
// new file's permissions in place of the umask, as for any file made there.
TEST_F(PosixFileSystemTest, ANewFileFollowsTheFoldersDefaultAcl) {
  struct AclEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
  };
  // The attribute's binary form as the kernel takes it: a version, then entries of eight bytes.
  // The members leave no padding, 4 + 3 * 8 = 28 bytes, so the struct can be passed as it is.
  struct DefaultAcl {
    std::uint32_t version = 2;
    AclEntry entries[3] = {{0x01, 6, ~0u}, {0x04, 6, ~0u}, {0x20, 4, ~0u}};  // user, group, other
  } acl;
  // Not every file system keeps ACLs; without them there is nothing to test.
  if (::setxattr(folder.path().c_str(), "system.posix_acl_default", &acl, sizeof acl, 0) != 0) {
    GTEST_SKIP() << "no ACLs on the scratch folder's file system";
  }
  // This umask would take the group's write permission away and give 0644. The 0664 expected below
  // can therefore come only from the folder's ACL.
  const mode_t mask = ::umask(022);
  file_system.replace_file(folder.path().string(), "MODE.PRG", "1,\"B:\"\r\n");
  ::umask(mask);
  EXPECT_EQ(permissions("MODE.PRG"), 0664u);
}

TEST_F(PosixFileSystemTest, ReplacingKeepsThePermissionsOfTheOldFile) {
  // Longer than the new content, so that a tail left over from the old file would show.
  folder.write("MODE.PRG", "old content that is longer");
  // Not the 0644 that a new file gets under the common umask of 022, so a mode that was not
  // carried over would show.
  ASSERT_EQ(::chmod(path("MODE.PRG").c_str(), 0640), 0);
  file_system.replace_file(folder.path().string(), "MODE.PRG", "new");
  EXPECT_EQ(folder.read("MODE.PRG"), "new");
  EXPECT_EQ(permissions("MODE.PRG"), 0640u);
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"MODE.PRG"});
}

TEST_F(PosixFileSystemTest, ReplacingALinkNeverWritesWhereItPoints) {
  test::TempFolder outside;
  outside.write("TARGET", "kept");
  // The link leads out of the folder, so the link itself gives way to a regular file and its
  // target keeps its content.
  fs::create_symlink(outside.path() / "TARGET", folder.path() / "MODE.PRG");
  file_system.replace_file(folder.path().string(), "MODE.PRG", "new");
  EXPECT_EQ(outside.read("TARGET"), "kept");
  EXPECT_FALSE(fs::is_symlink(folder.path() / "MODE.PRG"));
  EXPECT_EQ(folder.read("MODE.PRG"), "new");
}

// A link that stays in the folder is written through and stays a link: the
// file it leads to is replaced in its own folder, with its mode. One that
// leads out is replaced itself, and nothing outside is touched.
TEST_F(PosixFileSystemTest, ALinkInsideTheFolderIsWrittenThrough) {
  // Whether a link is written through depends on where each step leads, not on its text:
  // out/MODE.PRG has no .. in it and still leaves the folder. teachers/.. stays inside but ends at
  // a folder and not at a file, so the link is replaced.
  struct Case {
    const char* link;      // MODE.PRG's target
    bool written_through;  // whether teachers/MODE.PRG gets the bytes
  };
  // clang-format off
  const Case cases[] = {
      {"teachers/MODE.PRG",            true},
      {"teachers/../teachers/MODE.PRG", true},
      {"./teachers/MODE.PRG",          true},
      {"CHAIN",                        true},   // CHAIN leads to teachers/MODE.PRG
      {"out/MODE.PRG",                 false},  // out is a link to a folder outside
      {"../MODE.PRG",                  false},
      {"teachers/..",                  false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    test::TempFolder outside;
    outside.write("MODE.PRG", "kept");
    // The folder goes with all that the case before left in it; the next line makes it again
    // together with teachers.
    fs::remove_all(folder.path());
    fs::create_directories(folder.path() / "teachers");
    folder.write("teachers/MODE.PRG", "old");
    // The mode to be found again afterwards, whether the file was replaced or left alone.
    ASSERT_EQ(::chmod(path("teachers/MODE.PRG").c_str(), 0664), 0);
    fs::create_symlink(outside.path(), folder.path() / "out");
    fs::create_symlink("teachers/MODE.PRG", folder.path() / "CHAIN");
    fs::create_symlink(c.link, folder.path() / "MODE.PRG");
    file_system.replace_file(folder.path().string(), "MODE.PRG", "new");
    EXPECT_EQ(fs::is_symlink(folder.path() / "MODE.PRG"), c.written_through);
    EXPECT_EQ(folder.read("teachers/MODE.PRG"), c.written_through ? "new" : "old");
    EXPECT_EQ(permissions("teachers/MODE.PRG"), 0664u);
    EXPECT_EQ(outside.read("MODE.PRG"), "kept");
    // Whichever way the bytes went, reading the same name gives them back.
    EXPECT_EQ(read("MODE.PRG"), "new");
    // Only MODE.PRG itself may be in teachers: a temporary file made beside the link's target must
    // be gone as well.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder.path() / "teachers"), fs::directory_iterator{}),
        1);
  }
}

TEST_F(PosixFileSystemTest, AFailedReplacementLeavesNoTemporaryFileBehind) {
  // A folder that is not empty stands where the file should go, and a file cannot be renamed over
  // it, so the replacement must fail and leave the folder's content alone.
  fs::create_directory(folder.path() / "MODE.PRG");
  folder.write("MODE.PRG/INSIDE", "kept");
  EXPECT_EQ(
      raised_number([&] { file_system.replace_file(folder.path().string(), "MODE.PRG", "x"); }),
      error::path_file_access_error);
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"MODE.PRG"});
  EXPECT_EQ(folder.read("MODE.PRG/INSIDE"), "kept");
}

TEST_F(PosixFileSystemTest, ASaveRemovesTemporaryFilesThatAKilledSaveLeftLongAgo) {
  // Three hidden names with the same prefix. The first two end in six characters, as temporary
  // names do; the third ends in seven, so it is not taken for one however old it is.
  folder.write(".veltracor-aB3xYz", "left by a kill two hours ago");
  folder.write(".veltracor-Q1w2E3", "a save under way right now");
  folder.write(".veltracor-notmine", "not one of ours");
  // Access time and modification time, in the order utimensat takes them.
  const timespec two_hours_ago[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
  // The file of the save under way keeps its present time. Its age alone protects it, since its
  // name has the same form as the one to be removed.
  for (const char* name : {".veltracor-aB3xYz", ".veltracor-notmine"}) {
    ASSERT_EQ(::utimensat(AT_FDCWD, path(name).c_str(), two_hours_ago, 0), 0);
  }
  file_system.replace_file(folder.path().string(), "MODE.PRG", "new");
  // In byte order the dot comes before the letters and Q before n, which gives this sequence.
  EXPECT_EQ(names_in_folder(),
            (std::vector<std::string>{".veltracor-Q1w2E3", ".veltracor-notmine", "MODE.PRG"}));
}

// Several errno values share a number where the user would do the same about them: a read-only
// file system and a busy file both count as permission denied, and a used-up quota as a full disk.
TEST(ErrorNumberForErrno, NamesTheNearestPlatformNumber) {
  struct Case {
    int errno_value;
    int number;
  };
  // clang-format off
  const Case cases[] = {
    {ENOENT,  error::file_not_found},
    {EACCES,  error::permission_denied},
    {EROFS,   error::permission_denied},
    {EBUSY,   error::permission_denied},
    {ENOSPC,  error::disk_full},
    {EDQUOT,  error::disk_full},
    {EIO,     error::disk_media_error},
    {ENOMEM,  error::out_of_memory},
    {EMFILE,  error::too_many_files},
    {ENOMEDIUM, error::disk_not_ready},
    {EISDIR,  error::path_file_access_error},
    {EPROTO,  error::device_io_error},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(console::error_number_for_errno(c.errno_value), c.number) << c.errno_value;
  }
}

}  // namespace
