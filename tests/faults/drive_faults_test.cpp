// A diskette taken out at the wrong moment, and a medium that cannot be
// read: the message on row 24, the same step again after each key, and the
// program going on once the drive is back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/error_numbers.h"
#include "tests/faults/fault_scenario.h"
#include "tests/faults/read_back.h"

namespace {

using Call = test::FakeFileSystem::Call;
using faults::FaultScenario;
using faults::trimmed;

const char* const kScoreFile = "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n";

bool shows(const FaultScenario& g, int row, const std::string& text) {
  return g.row(row).find(text) != std::string::npos;
}

// The diskette leaves the drive after the listing; the I.D.'s file is
// asked for until it is back, then its sheet shows.
TEST(MissingDrive, ScoreFileOpenWaitsForTheDiskette) {
  FaultScenario g;
  g.drive_c.write("MODE.PRG", "4,\"B:\"\r\n");
  g.drive_b.write("1001.ECG", kScoreFile);
  const std::filesystem::path diskette = g.drive_b.path();
  const std::filesystem::path away = diskette.string() + "-out";
  g.keys("5\r\r\r");
  g.at_next_wait([&] { std::filesystem::rename(diskette, away); });
  g.keys("1001\r");
  for (int i = 0; i < 2; ++i) {
    g.at_next_wait([&] { EXPECT_EQ(trimmed(g.row(24)), "DISK DRIVE NOT READY"); });
    g.keys("x");
  }
  g.at_next_wait([&] { std::filesystem::rename(away, diskette); });
  g.keys("x");
  g.at_next_wait([&] {
    EXPECT_TRUE(shows(g, 7, "NAME : DOE, JANE"));
    EXPECT_TRUE(shows(g, 20, "DO YOU WISH TO PRINT THIS SCORE SHEET ??"));
  });
  EXPECT_EQ(g.run(), std::nullopt);
}

// With no diskette when leaving, MODE.PRG is saved onto B: once it is in.
TEST(MissingDrive, SaveWaitsForTheDiskette) {
  test::TempFolder elsewhere;
  const std::string diskette = (elsewhere.path() / "floppy").string();
  FaultScenario g({}, diskette);
  g.drive_c.write("MODE.PRG", "3,\"B:\"\r\n");
  g.keys("1\r\x1b\r");
  for (int i = 0; i < 2; ++i) {
    g.at_next_wait([&] {
      EXPECT_EQ(trimmed(g.row(24)), "DISK DRIVE NOT READY");
      EXPECT_EQ(g.drive_c.read("MODE.PRG"), "3,\"B:\"\r\n");
    });
    g.keys("x");
  }
  g.at_next_wait([&] { std::filesystem::create_directory(diskette); });
  g.keys("x");
  EXPECT_EQ(g.run(), 0);
  EXPECT_TRUE(g.keyboard.used_up());
  // The start-up's own copy follows the diskette's.
  EXPECT_EQ(g.drive_c.read("MODE.PRG"), "1,\"B:\"\r\n");
  std::ifstream saved(diskette + "/MODE.PRG", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "1,\"B:\"\r\n");
}

struct MediaErrorCase {
  const char* where;
  bool from_start;  // at start-up's MODE.PRG, else at the score file
  const char* then_row;
  int row;
};

// clang-format off
const MediaErrorCase kMediaErrors[] = {
  {"MODE.PRG at start-up", true,  "TEACHER OPTIONS",  3},
  {"the score file",       false, "NAME : DOE, JANE", 7},
};
// clang-format on

TEST(MediaError, TheReadIsShownAndTriedAgainAfterEachKey) {
  for (const MediaErrorCase& m : kMediaErrors) {
    SCOPED_TRACE(m.where);
    FaultScenario g;
    g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
    g.drive_c.write("1001.ECG", kScoreFile);
    int reads_before = 0;
    const auto arm = [&] {
      reads_before = g.files.count(Call::open);
      g.files.fail(Call::open, console::error::disk_media_error, 3);
    };
    if (m.from_start) {
      arm();
    } else {
      g.keys("5\r\r\r");
      g.at_next_wait(arm);
      g.keys("1001\r");
    }
    for (int tries = 1; tries <= 3; ++tries) {
      g.at_next_wait([&, tries] {
        EXPECT_EQ(trimmed(g.row(24)), "DISK MEDIA ERROR");
        EXPECT_EQ(g.files.count(Call::open) - reads_before, tries);
      });
      g.keys("x");
    }
    g.at_next_wait([&] {
      EXPECT_TRUE(shows(g, m.row, m.then_row));
      EXPECT_EQ(g.files.count(Call::open) - reads_before, 4);
    });
    EXPECT_EQ(g.run(), std::nullopt);
  }
}

}  // namespace

namespace {

// A score file's name taken by something that is no file: nothing hangs
// on it; the program reports it and ends.
TEST(NotAFile, AScoreNameTakenByAPipeOrFolderIsReportedWithoutHanging) {
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "a named pipe" : "a folder");
    FaultScenario g;
    g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
    const std::filesystem::path taken = g.drive_c.path() / "1001.ECG";
    if (pipe) {
      ASSERT_EQ(::mkfifo(taken.c_str(), 0644), 0);
    } else {
      std::filesystem::create_directory(taken);
    }
    g.keys("5\r\r\r1001\r");
    g.keys("\r");  // the report's line entry
    EXPECT_EQ(g.run(), 1);
    EXPECT_EQ(g.row(1).substr(0, 12), "ERROR :  75 ");
  }
}

}  // namespace
