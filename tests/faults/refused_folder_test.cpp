// Saving MODE.PRG into a folder the user may not write. Root ignores file
// modes, so main first becomes the unprivileged user nobody.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/faults/fault_scenario.h"
#include "tests/faults/save_retry.h"

namespace {

constexpr int kSkipped = 77;

void set_mode(const std::filesystem::path& path, mode_t mode) {
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

TEST(RefusedFolder, SaveShowsFileBusyAndGoesThroughOnceAllowed) {
  test::TempFolder folder;
  faults::expect_save_retried_until_healed(
      folder.path().string(), "FILE BUSY", [&] { set_mode(folder.path(), 0555); },
      [&] { set_mode(folder.path(), 0755); });
}

// A read-only MODE.PRG in a writable folder: a rename would replace it, but
// the PC refused to write over a read-only file, and so does the save, until
// the file may be written again.
TEST(RefusedFolder, AReadOnlyModeFileIsNotWrittenOver) {
  faults::FaultScenario g;
  g.drive_c.write("MODE.PRG", std::string(faults::kOldModeFile));
  set_mode(g.drive_c.path() / "MODE.PRG", 0444);
  g.keys("1\r\x1b\r");
  g.at_next_wait([&] {
    EXPECT_NE(g.row(24).find("FILE BUSY"), std::string::npos);
    EXPECT_EQ(g.drive_c.read("MODE.PRG"), faults::kOldModeFile);
    set_mode(g.drive_c.path() / "MODE.PRG", 0644);
  });
  g.keys(" ");
  EXPECT_EQ(g.run(), 0);
  EXPECT_EQ(g.drive_c.read("MODE.PRG").substr(0, 2), "1,");
}

// A file or folder the user may not read: the read is shown as FILE BUSY
// and tried again after each key, and goes on once it is allowed.
struct RefusedRead {
  const char* what;
  const char* refused;  // in drive C:, "" for the folder itself
  const char* keys;     // to the wait before the read, refused from there
  const char* trigger;  // the keys that make the read
  int then_row;         // where the screen after the healed read shows
  const char* then_text;
};

// clang-format off
const RefusedRead kRefusedReads[] = {
  {"MODE.PRG at start-up", "MODE.PRG", nullptr,    "",       3, "TEACHER OPTIONS"},
  {"the listing",          "",         "5\r",      "\r",     3, "1001.ECG"},
  {"a score file",         "1001.ECG", "5\r\r\r", "1001\r", 7, "NAME : DOE, JANE"},
};
// clang-format on

TEST(RefusedRead, IsShownAsFileBusyUntilAllowed) {
  for (const RefusedRead& r : kRefusedReads) {
    SCOPED_TRACE(r.what);
    faults::FaultScenario g;
    g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
    g.drive_c.write("1001.ECG", "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n");
    const std::filesystem::path refused = g.drive_c.path() / r.refused;
    const bool folder = *r.refused == '\0';
    if (r.keys == nullptr) {
      set_mode(refused, 0);
    } else {
      g.keys(r.keys);
      g.at_next_wait([&] { set_mode(refused, 0); });
    }
    g.keys(r.trigger);
    for (int i = 0; i < 2; ++i) {
      g.at_next_wait([&] { EXPECT_NE(g.row(24).find("FILE BUSY"), std::string::npos); });
      g.keys("x");
    }
    g.at_next_wait([&] { set_mode(refused, folder ? 0755 : 0644); });
    g.keys("x");
    g.at_next_wait([&] { EXPECT_NE(g.row(r.then_row).find(r.then_text), std::string::npos); });
    EXPECT_EQ(g.run(), std::nullopt);
    EXPECT_TRUE(g.keyboard.used_up());
    set_mode(refused, folder ? 0755 : 0644);  // so the scratch folder can go
  }
}

// Drops root for good, as setpriv --reuid=nobody --regid=nogroup
// --clear-groups does.
bool become_nobody() {
  const passwd* user = ::getpwnam("nobody");
  const group* users = ::getgrnam("nogroup");
  return user != nullptr && users != nullptr && ::setgroups(0, nullptr) == 0 &&
         ::setresgid(users->gr_gid, users->gr_gid, users->gr_gid) == 0 &&
         ::setresuid(user->pw_uid, user->pw_uid, user->pw_uid) == 0 && ::geteuid() != 0 &&
         ::unsetenv("TMPDIR") == 0;  // root's scratch folder may be closed to nobody
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::geteuid() == 0 && !become_nobody()) {
    std::puts("SKIPPED: cannot become the user nobody, and root ignores file modes");
    return kSkipped;
  }
  return RUN_ALL_TESTS();
}
