// One quiz folder shared by a classroom: teachers of one group save
// MODE.PRG there one after the other, and every save lands. Runs as root,
// which makes the folder and the users (by number, as setpriv does) and
// runs each teacher's gradora in a child process that is that user.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/faults/fault_scenario.h"

namespace {

constexpr int kSkipped = 77;
constexpr gid_t kClassroom = 4700;

struct Teacher {
  const char* name;
  uid_t uid;  // whose own group has the same number
};
constexpr Teacher kAlice{"alice", 4701};
constexpr Teacher kBob{"bob", 4702};

// Becomes `teacher`, a member of the classroom group, as
// setpriv --reuid=U --regid=U --groups=4700 does.
bool become(const Teacher& teacher) {
  const gid_t groups[] = {kClassroom};
  return ::setgroups(1, groups) == 0 && ::setresgid(teacher.uid, teacher.uid, teacher.uid) == 0 &&
         ::setresuid(teacher.uid, teacher.uid, teacher.uid) == 0 &&
         ::unsetenv("TMPDIR") == 0;  // root's scratch folder may be closed to them
}

// gradora as `teacher` in `folder` (drive C:): chooses `mode` and saves on
// leaving. True when the program ended after the save, with no message on
// the way but the one a start without MODE.PRG gives (after which drive C:
// is chosen).
bool saves_as(const Teacher& teacher, const std::string& folder, int mode, mode_t umask_bits) {
  const pid_t child = ::fork();
  if (child == 0) {
    int status = 3;
    if (become(teacher)) {
      ::umask(umask_bits);
      faults::FaultScenario g(folder);
      if (!std::filesystem::exists(folder + "/MODE.PRG")) {
        g.keys(" 6\r2\r");
      }
      g.keys(std::to_string(mode) + "\r\x1b\r");
      status = g.run() == 0 && g.keyboard.used_up() ? 0 : 1;
    }
    std::fflush(nullptr);
    ::_exit(status);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

struct stat status_of(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status;
}

struct SharedFolderCase {
  const char* what;
  mode_t folder_mode;
  bool mode_file_first;  // made beforehand by the head teacher (root)
  mode_t umask_bits;
};

// clang-format off
const SharedFolderCase kSharedFolders[] = {
  {"a group-writable folder with MODE.PRG made for the group", 0775,  true,  022},
  {"a set-group-ID folder, MODE.PRG made by the first save",   02775, false, 002},
  {"a set-group-ID folder with MODE.PRG made for the group",   02775, true,  022},
};
// clang-format on

TEST(SharedFolder, TeachersOfOneGroupSaveInTurn) {
  for (const SharedFolderCase& c : kSharedFolders) {
    SCOPED_TRACE(c.what);
    test::TempFolder scratch;
    ASSERT_EQ(::chmod(scratch.path().c_str(), 0755), 0);
    const std::filesystem::path folder = scratch.path() / "classroom";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), 0, kClassroom), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folder_mode), 0);
    const std::filesystem::path mode_file = folder / "MODE.PRG";
    if (c.mode_file_first) {
      scratch.write("classroom/MODE.PRG", "3,\"C:\"\r\n");
      ASSERT_EQ(::chown(mode_file.c_str(), 0, kClassroom), 0);
      ASSERT_EQ(::chmod(mode_file.c_str(), 0664), 0);
    }
    int mode = 1;
    for (const Teacher& teacher : {kAlice, kBob, kAlice, kBob}) {
      SCOPED_TRACE(std::string(teacher.name) + " saves mode " + std::to_string(mode));
      ASSERT_TRUE(saves_as(teacher, folder.string(), mode, c.umask_bits));
      EXPECT_EQ(scratch.read("classroom/MODE.PRG"), std::to_string(mode) + ",\"C:\"\r\n");
      const struct stat saved = status_of(mode_file);
      EXPECT_EQ(saved.st_uid, teacher.uid);
      EXPECT_EQ(saved.st_gid, kClassroom);
      EXPECT_EQ(saved.st_mode & 07777, 0664u);
      mode = 3 - mode;
    }
  }
}

// A replaced file keeps exactly its own permission bits, also where they
// are narrower than the folder's: a file closed to others stays closed.
TEST(SharedFolder, AReplacedFileKeepsItsGroupAndNarrowBits) {
  test::TempFolder scratch;
  ASSERT_EQ(::chmod(scratch.path().c_str(), 0755), 0);
  const std::filesystem::path folder = scratch.path() / "classroom";
  std::filesystem::create_directory(folder);
  ASSERT_EQ(::chown(folder.c_str(), 0, kClassroom), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
  scratch.write("classroom/MODE.PRG", "3,\"C:\"\r\n");
  ASSERT_EQ(::chown((folder / "MODE.PRG").c_str(), kAlice.uid, kClassroom), 0);
  ASSERT_EQ(::chmod((folder / "MODE.PRG").c_str(), 0660), 0);
  ASSERT_TRUE(saves_as(kBob, folder.string(), 1, 0));
  const struct stat saved = status_of(folder / "MODE.PRG");
  EXPECT_EQ(saved.st_gid, kClassroom);
  EXPECT_EQ(saved.st_mode & 07777, 0660u);
  EXPECT_EQ(scratch.read("classroom/MODE.PRG"), "1,\"C:\"\r\n");
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::geteuid() != 0) {
    std::puts("SKIPPED: making two users of one group needs root");
    return kSkipped;
  }
  return RUN_ALL_TESTS();
}
