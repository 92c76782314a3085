// SIGKILL while gradora saves MODE.PRG over and over: whenever the process
// dies, the file holds one whole record, never a part of one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "console/files/drives.h"
#include "console/host/posix_file_system.h"

#include "tests/faults/fault_scenario.h"
#include "tests/support/listed_texts.h"

namespace {

constexpr int kKills = 150;
const std::set<std::string> kWholeRecords = {"3,\"C:\"\r\n", "1,\"C:\"\r\n", "2,\"C:\"\r\n"};

// Saves mode 1 and mode 2 by turns until killed. The scratch folders of
// each run go under `scratch`, which the parent removes.
[[noreturn]] void save_forever(const std::string& drive, const std::string& scratch) {
  ::setenv("TMPDIR", scratch.c_str(), 1);
  for (int i = 0;; ++i) {
    faults::FaultScenario g(drive);
    g.keys(i % 2 == 0 ? "1\r\x1b\r" : "2\r\x1b\r");
    g.run();
  }
}

TEST(KilledSave, ModeFileIsAlwaysOneWholeRecord) {
  test::TempFolder drive;
  test::TempFolder scratch;
  drive.write("MODE.PRG", "3,\"C:\"\r\n");
  std::mt19937 random(7);
  std::set<std::string> seen;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      save_forever(drive.path().string(), scratch.path().string());
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string content = drive.read("MODE.PRG");
    ASSERT_EQ(kWholeRecords.count(content), 1u) << "after kill " << kill << ": " << content;
    seen.insert(content);
  }
  // The kills fell among saves, not only before the first.
  EXPECT_GE(seen.size(), 2u);
  // A kill can leave a temporary file behind; it must not show on the drive.
  console::PosixFileSystem files;
  console::Drives drives(files, {scratch.path().string(), drive.path().string()});
  EXPECT_EQ(test::texts(drives.list("C:*.*")), std::vector<std::string>{"MODE.PRG"});
  int left_behind = 0;
  for (const auto& entry : std::filesystem::directory_iterator(drive.path())) {
    left_behind += entry.path().filename() != "MODE.PRG";
  }
  std::printf("%d kills, %d temporary files left behind\n", kKills, left_behind);
}

// The quiz program may read MODE.PRG while gradora saves it: a reader
// finds one whole record at every moment, never an empty or half file.
TEST(KilledSave, AReaderDuringSavesAlwaysFindsOneWholeRecord) {
  test::TempFolder drive;
  test::TempFolder scratch;
  drive.write("MODE.PRG", "3,\"C:\"\r\n");
  const pid_t saver = ::fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    save_forever(drive.path().string(), scratch.path().string());
  }
  int reads = 0;
  std::set<std::string> seen;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < end) {
    const std::string content = drive.read("MODE.PRG");
    ++reads;
    if (kWholeRecords.count(content) == 0) {
      ADD_FAILURE() << "read " << reads << " found \"" << content << "\"";
      break;
    }
    seen.insert(content);
  }
  ::kill(saver, SIGKILL);
  ::waitpid(saver, nullptr, 0);
  EXPECT_GE(seen.size(), 2u) << "the saves did not come round while reading";
  std::printf("%d reads during saves\n", reads);
}

}  // namespace
