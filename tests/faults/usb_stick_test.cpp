// Drive B: as the teacher's USB stick: small tmpfs volumes mounted under a
// private /media/USER/ (and /run/media/USER/), plugged in, swapped and
// pulled while gradora runs. Runs as root in a mount namespace of its own
// (main enters it), so the host's mounts are never touched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "console/host/drive_settings.h"
#include "console/host/removable_volume.h"
#include "tests/faults/fault_scenario.h"
#include "tests/faults/helper_process.h"
#include "tests/faults/open_trap.h"
#include "tests/faults/read_back.h"
#include "tests/faults/slow_fifo_printer.h"
#include "tests/faults/tmpfs_mount.h"

namespace {

using Call = test::FakeFileSystem::Call;
using faults::bytes_of;
using faults::names_in;
using faults::trimmed;
namespace fs = std::filesystem;

constexpr int kSkipped = 77;
constexpr int kStickKib = 256;
const char* const kScoreFile = "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n";
const char* const kOldModeFile = "3,\"B:\"\r\n";
const char* const kNewModeFile = "1,\"B:\"\r\n";

void write_file(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A private, empty /media and /run/media for each test, with the user's
// folders in them as the desktop makes them.
class UsbStick : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::unsetenv("VELTRACOR_DRIVE_B"), 0);
    settings_ = console::drive_folders_from_settings();
    media_.emplace("/media", kStickKib);
    // Without a /run/media to cover, a private /run stands in for it.
    run_.emplace(fs::exists("/run/media") ? "/run/media" : "/run", kStickKib);
    fs::create_directories(user_folder());
    fs::create_directories(run_user_folder());
  }

  static fs::path user_folder() { return "/media/" + console::current_user_name(); }
  static fs::path run_user_folder() { return "/run/media/" + console::current_user_name(); }

  // A stick with `label` mounted at `parent`/`label`.
  faults::TmpfsMount& plug(const std::string& label, const fs::path& parent = user_folder()) {
    const fs::path mount_point = parent / label;
    fs::create_directories(mount_point);
    return *sticks_.emplace_back(
        std::make_unique<faults::TmpfsMount>(mount_point.string(), kStickKib));
  }

  std::optional<std::string> drive_b() { return settings_.drive_b_medium->current_folder(); }

  // gradora with the drives that an unset VELTRACOR_DRIVE_B gives.
  void use_settings(faults::FaultScenario& g) const {
    console::DriveFolders drives = g.folders();
    drives.drive_b = settings_.drive_b;
    drives.drive_b_medium = settings_.drive_b_medium;
    g.use_folders(drives);
  }

  console::DriveFolders settings_;

 private:
  std::optional<faults::TmpfsMount> media_;
  std::optional<faults::TmpfsMount> run_;
  std::vector<std::unique_ptr<faults::TmpfsMount>> sticks_;
};

struct Stick {
  const char* place;  // under /media/USER/, or "run:" for /run/media/USER/, or a whole path
  bool mounted;       // else a folder with nothing mounted on it
  const char* file;   // put into it, "" for none
};

struct LookupCase {
  const char* what;
  std::vector<Stick> sticks;  // in the order they are plugged in
  const char* drive_b;        // a place as above, "" for none
};

fs::path path_of(const std::string& place) {
  if (place.starts_with("run:")) {
    return "/run/media/" + console::current_user_name() + "/" + place.substr(4);
  }
  if (place.starts_with("/")) {
    return place;
  }
  return "/media/" + console::current_user_name() + "/" + place;
}

TEST_F(UsbStick, DriveBIsTheStickTheDesktopMountedForTheUser) {
  // clang-format off
  const LookupCase cases[] = {
    {"no stick",                      {},                                                ""},
    {"a leftover folder",             {{"OLD", false, ""}},                              ""},
    {"one stick",                     {{"KINGSTON", true, ""}},                          "KINGSTON"},
    {"a label with blanks",           {{"MY STICK", true, ""}},                          "MY STICK"},
    {"under /run/media",              {{"run:SANDISK", true, ""}},                       "run:SANDISK"},
    {"another user's stick",          {{"/media/someone-else/USB", true, ""}},           ""},
    {"a volume deeper down",          {{"DISK", false, ""}, {"DISK/PART", true, ""}},    ""},
    {"two sticks, no quiz data",      {{"FIRST", true, ""}, {"SECOND", true, ""}},       "SECOND"},
    {"the older holds MODE.PRG",      {{"FIRST", true, "MODE.PRG"}, {"SECOND", true, ""}}, "FIRST"},
    {"the older holds a score file",  {{"FIRST", true, "1001.ecg"}, {"SECOND", true, "A.TXT"}}, "FIRST"},
    {"both hold quiz data",           {{"FIRST", true, "MODE.PRG"}, {"SECOND", true, "7.ECG"}}, "SECOND"},
    {"a name too long for a score file", {{"FIRST", true, "LONGNAME1.ECG"}, {"SECOND", true, ""}}, "SECOND"},
  };
  // clang-format on
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<faults::TmpfsMount>> mounts;
    std::vector<fs::path> made;
    for (const Stick& stick : c.sticks) {
      const fs::path place = path_of(stick.place);
      fs::create_directories(place);
      made.push_back(place);
      if (stick.mounted) {
        mounts.push_back(std::make_unique<faults::TmpfsMount>(place.string(), kStickKib));
      }
      if (*stick.file != '\0') {
        write_file(place / stick.file, "x");
      }
    }
    EXPECT_EQ(drive_b().value_or(""), *c.drive_b == '\0' ? "" : path_of(c.drive_b).string());
    while (!mounts.empty()) {
      mounts.pop_back();  // the one mounted last first
    }
    for (const fs::path& place : made) {
      fs::remove_all(place);
    }
  }
}

struct SwapCase {
  const char* what;
  bool pull_first;          // class A's stick pulled before the other goes in
  const char* other_label;  // the other stick's label, so its mount folder
  bool stops;               // else every sheet of class A prints
};

// --print-all --drive B: of class A's stick with a slow printer; after
// three sheets another class's stick (the same I.D.s) goes in. The run
// reads the volume it started with: it goes on while that stays, and
// stops with 71 once it is gone, after the sheets that printed, which are
// all of class A.
TEST_F(UsbStick, ARunOfTheCommandLineReadsOneVolume) {
  constexpr int kSheets = 40;
  constexpr int kSwapAfter = 3;
  // clang-format off
  const SwapCase cases[] = {
      {"another stick beside it",          false, "CLASSB", false},
      {"swapped for another stick",        true,  "CLASSB", true},
      {"another stick at the same folder", true,  "CLASSA", true},
  };
  // clang-format on
  test::TempFolder work;
  ASSERT_EQ(::setenv("VELTRACOR_DRIVE_C", work.path().c_str(), 1), 0);
  const std::string fifo = (work.path() / "printer").string();
  ASSERT_EQ(::setenv("VELTRACOR_PRINTER", ("file:" + fifo).c_str(), 1), 0);
  for (const SwapCase& c : cases) {
    SCOPED_TRACE(c.what);
    faults::TmpfsMount& class_a = plug("CLASSA");
    for (int i = 1; i <= kSheets; ++i) {
      const std::string id = std::to_string(2000 + i);
      write_file(fs::path(class_a.folder()) / (id + ".ECG"),
                 "PHYSIOLOGY,ALPHA,ANN," + id + ",18,2,4,11\r\n");
    }
    std::optional<faults::TmpfsMount> class_b;
    faults::SlowFifoPrinter printer(fifo, "NAME : ALPHA", kSwapAfter, [&] {
      if (c.pull_first) {
        class_a.unmount();
      }
      fs::create_directories(user_folder() / c.other_label);
      class_b.emplace((user_folder() / c.other_label).string(), kStickKib);
      for (int i = 1; i <= kSheets; ++i) {
        const std::string id = std::to_string(2000 + i);
        write_file(fs::path(class_b->folder()) / (id + ".ECG"),
                   "PHYSIOLOGY,BRAVO,BOB," + id + ",18,2,4,11\r\n");
      }
    });
    const std::string log = (work.path() / "stderr").string();
    fs::remove(log);
    const int status = faults::run_command({GRADORA, "--print-all", "--drive", "B:"}, log);
    const std::string printed = printer.finish();
    const std::string errors = bytes_of(log);
    const int sheets_of_a = printer.count("NAME : ALPHA");
    EXPECT_EQ(printer.count("NAME : BRAVO"), 0) << errors;
    if (c.stops) {
      EXPECT_EQ(status, 1);
      EXPECT_NE(errors.find("71 DISK DRIVE NOT READY (drive B: changed)"), std::string::npos)
          << errors;
      EXPECT_NE(errors.find("; " + std::to_string(sheets_of_a) + " sheets printed"),
                std::string::npos)
          << errors;
      EXPECT_GE(sheets_of_a, kSwapAfter);
      EXPECT_LT(sheets_of_a, kSheets);
    } else {
      EXPECT_EQ(status, 0) << errors;
      EXPECT_EQ(sheets_of_a, kSheets);
    }
    class_b.reset();
  }
  ::unsetenv("VELTRACOR_PRINTER");
  ::unsetenv("VELTRACOR_DRIVE_C");
}

// Some set-ups make /media/USER a link to a folder on another disk: the
// kernel then names the stick's mount point under the link's target, and
// that is the user's stick all the same, listed as usual.
TEST_F(UsbStick, IsFoundWhenTheUsersMediaFolderIsALink) {
  const fs::path elsewhere = fs::path("/media/other-disk") / console::current_user_name();
  fs::create_directories(elsewhere);
  fs::remove(user_folder());
  fs::create_directory_symlink(elsewhere, user_folder());
  faults::TmpfsMount& stick = plug("KINGSTON");
  EXPECT_EQ(stick.folder(), (user_folder() / "KINGSTON").string());
  EXPECT_EQ(drive_b().value_or("no stick"), (elsewhere / "KINGSTON").string());
  write_file(fs::path(stick.folder()) / "1001.ECG", kScoreFile);
  faults::FaultScenario g;
  use_settings(g);
  g.drive_c.write("MODE.PRG", kOldModeFile);
  g.keys("5\r\r");
  g.at_next_wait([&] { EXPECT_EQ(trimmed(g.row(3)), "1001.ECG"); });
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(g.keyboard.used_up());
}

// The quiz data on a stick: C:MODE.PRG says B:, the listing shows the
// stick's score files, and leaving saves B:MODE.PRG onto the stick and the
// same record into C:MODE.PRG.
TEST_F(UsbStick, IsListedByChoiceFiveAndReceivesTheModeFile) {
  faults::TmpfsMount& stick = plug("KINGSTON");
  write_file(fs::path(stick.folder()) / "1001.ECG", kScoreFile);
  faults::FaultScenario g;
  use_settings(g);
  g.drive_c.write("MODE.PRG", kOldModeFile);
  g.keys("5\r\r");
  g.at_next_wait([&] { EXPECT_EQ(trimmed(g.row(3)), "1001.ECG"); });
  g.keys("\r\x1b");  // back to the menu from the I.D. entry
  g.keys("1\r\x1b\r");
  EXPECT_EQ(g.run(), 0);
  EXPECT_TRUE(g.keyboard.used_up());
  EXPECT_EQ(bytes_of(fs::path(stick.folder()) / "MODE.PRG"), kNewModeFile);
  EXPECT_EQ(g.drive_c.read("MODE.PRG"), kNewModeFile);
}

// Runs the ECG stand-in in `folder` with `typed` as its input; its output.
std::string run_ecg_standin(const fs::path& folder, const std::string& typed) {
  const fs::path input = folder / "typed.txt";
  const fs::path output = folder / "shown.txt";
  write_file(input, typed);
  const std::string command =
      "cd '" + folder.string() + "' && env -u VELTRACOR_DRIVE_B -u VELTRACOR_DRIVE_C '" +
      VELTRACOR_ECG_STANDIN + "' < '" + input.string() + "' > '" + output.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  const std::string shown = bytes_of(output);
  fs::remove(input);
  fs::remove(output);
  return shown;
}

// Choice 6, the floppy (the stick), and Enter on leaving: the start-up's
// MODE.PRG says B: as well as the stick's, so the next start shows B: and
// the quiz writes its score file onto the stick.
TEST_F(UsbStick, ChoosingTheStickReachesTheNextStartAndTheQuiz) {
  faults::TmpfsMount& stick = plug("KINGSTON");
  const fs::path on_stick = stick.folder();
  {
    faults::FaultScenario g;
    use_settings(g);
    g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
    g.keys("6\r1\r\x1b\r");
    EXPECT_EQ(g.run(), 0);
    EXPECT_EQ(bytes_of(on_stick / "MODE.PRG"), "4,\"B:\"\r\n");
    EXPECT_EQ(g.drive_c.read("MODE.PRG"), "4,\"B:\"\r\n");

    faults::FaultScenario next(g.drive_c.path().string());
    use_settings(next);
    EXPECT_EQ(next.run(), std::nullopt);
    EXPECT_NE(next.row(13).find("[ = B:]"), std::string::npos) << next.row(13);

    const std::string shown = run_ecg_standin(g.drive_c.path(), "4711\nMILLER\nANNE\n");
    EXPECT_NE(shown.find("SCORE FILE B:4711.ECG WRITTEN"), std::string::npos) << shown;
    EXPECT_TRUE(fs::exists(on_stick / "4711.ECG"));
    EXPECT_FALSE(g.drive_c.exists("4711.ECG"));
  }
}

// No stick: the listing asks for the diskette; plugging one in and a key
// lists its files. Then another stick in its place, and the next listing
// shows that one's.
TEST_F(UsbStick, IsAskedForWhenOutAndSeenAfreshAtEachListing) {
  faults::FaultScenario g;
  use_settings(g);
  g.drive_c.write("MODE.PRG", kOldModeFile);
  std::optional<faults::TmpfsMount> first;
  g.keys("5\r\r");
  g.at_next_wait([&] {
    EXPECT_EQ(trimmed(g.row(24)), "DISK DRIVE NOT READY");
    fs::create_directory(user_folder() / "FIRST");
    first.emplace((user_folder() / "FIRST").string(), kStickKib);
    write_file(fs::path(first->folder()) / "1001.ECG", kScoreFile);
  });
  g.keys("x");
  g.at_next_wait([&] {
    EXPECT_EQ(trimmed(g.row(3)), "1001.ECG");
    first.reset();
    faults::TmpfsMount& second = plug("SECOND");
    write_file(fs::path(second.folder()) / "2002.ECG", kScoreFile);
  });
  g.keys(
      "\r\x1b"
      "5\r\r");
  g.at_next_wait([&] { EXPECT_EQ(trimmed(g.row(3)), "2002.ECG"); });
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(g.keyboard.used_up());
}

// Debian's /media/floppy links to /media/floppy0, an empty mount point
// that the file system table names: that is no diskette, whether B: is
// the stick (the setting unset) or the setting names /media/floppy, and
// no save goes into it. The medium in and a key, and the save is done.
TEST_F(UsbStick, AnUnmountedFloppyMountPointIsNotReady) {
  fs::create_directory("/media/floppy0");
  fs::create_directory_symlink("floppy0", "/media/floppy");
  test::TempFolder tables;
  tables.write("fstab", "/dev/fd0 /media/floppy0 auto rw,user,noauto 0 0\n");
  ASSERT_EQ(::setenv("LIBMOUNT_FSTAB", (tables.path() / "fstab").c_str(), 1), 0);
  for (const std::string setting : {"", "/media/floppy"}) {
    SCOPED_TRACE("VELTRACOR_DRIVE_B=" + setting);
    ASSERT_EQ(::setenv("VELTRACOR_DRIVE_B", setting.c_str(), 1), 0);
    settings_ = console::drive_folders_from_settings();
    const fs::path medium = setting.empty() ? user_folder() / "STICK" : "/media/floppy0";
    std::optional<faults::TmpfsMount> inserted;
    faults::FaultScenario g;
    use_settings(g);
    g.drive_c.write("MODE.PRG", kOldModeFile);
    g.keys("1\r\x1b\r");
    g.at_next_wait([&] {
      EXPECT_EQ(trimmed(g.row(24)), "DISK DRIVE NOT READY");
      EXPECT_TRUE(fs::is_empty("/media/floppy0"));
      fs::create_directories(medium);
      inserted.emplace(medium.string(), kStickKib);
    });
    g.keys("x");
    EXPECT_EQ(g.run(), 0);
    EXPECT_TRUE(g.keyboard.used_up());
    EXPECT_EQ(bytes_of(medium / "MODE.PRG"), kNewModeFile);
  }
  ::unsetenv("VELTRACOR_DRIVE_B");
  ::unsetenv("LIBMOUNT_FSTAB");
}

// The stick pulled while the save has begun, at the moment named: the old
// MODE.PRG or the new one is whole on it, the save is not taken as done,
// and with the stick back in and a key it is. Pulled once the save has
// its folder open, nothing lands in the empty mount point; pulled in the
// instant before, the save there is seen and made again on the stick.
struct PullCase {
  const char* what;
  bool at_temporary_file;  // else just before the save starts
};

TEST_F(UsbStick, PulledDuringTheSaveLosesNothing) {
  for (const PullCase& c :
       {PullCase{"after its folder was found", false}, PullCase{"at the temporary file", true}}) {
    SCOPED_TRACE(c.what);
    const fs::path mount_point = user_folder() / "KINGSTON";
    fs::create_directories(mount_point);
    auto stick = std::make_unique<faults::TmpfsMount>(mount_point.string(), kStickKib);
    test::TempFolder scratch;
    const fs::path body = scratch.path() / "body";  // the stick itself, pulled or not
    fs::create_directory(body);
    faults::BindMount held(stick->folder(), body.string());
    write_file(mount_point / "MODE.PRG", kOldModeFile);

    faults::FaultScenario g;
    use_settings(g);
    g.drive_c.write("MODE.PRG", kOldModeFile);
    const auto pull = [&] { stick->unmount(); };
    std::optional<faults::OpenTrap> trap;
    if (c.at_temporary_file) {
      trap.emplace(stick->folder(), ".veltracor-", pull);
      if (!trap->armed()) {
        GTEST_SKIP() << "no fanotify permission events in this kernel";  // the last case
      }
    } else {
      g.files.before_next(Call::replace, pull);
    }
    std::optional<faults::BindMount> back_in;
    g.keys("1\r\x1b\r");
    g.at_next_wait([&] {
      EXPECT_EQ(trimmed(g.row(24)), "DISK DRIVE NOT READY");
      const std::string on_stick = bytes_of(body / "MODE.PRG");
      EXPECT_TRUE(on_stick == kOldModeFile || on_stick == kNewModeFile) << on_stick;
      back_in.emplace(body.string(), mount_point.string());
    });
    g.keys("x");
    EXPECT_EQ(g.run(), 0);
    EXPECT_TRUE(g.keyboard.used_up());
    if (trap) {
      EXPECT_TRUE(trap->sprung());
    }
    EXPECT_EQ(bytes_of(body / "MODE.PRG"), kNewModeFile);
    EXPECT_EQ(names_in(body), std::set<std::string>{"MODE.PRG"});
    back_in.reset();
    trap.reset();
    if (c.at_temporary_file) {
      EXPECT_TRUE(fs::is_empty(mount_point));
    }
    fs::remove_all(mount_point);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::geteuid() != 0) {
    std::puts("SKIPPED: mounting sticks needs root");
    return kSkipped;
  }
  if (!faults::enter_private_mount_namespace()) {
    std::puts("SKIPPED: no private mount namespace (unshare refused)");
    return kSkipped;
  }
  // A bare system may lack /media; the tests cover it with their own.
  std::error_code error;
  const bool made_media = fs::create_directory("/media", error);
  const int status = RUN_ALL_TESTS();
  if (made_media) {
    fs::remove("/media", error);
  }
  return status;
}
