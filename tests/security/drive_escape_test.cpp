// Names that try to leave the drive's folder, given to the drives directly
// and typed as I.D.s into gradora: none ever reaches a file outside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console_error.h"
#include "console/files/drives.h"
#include "console/host/posix_file_system.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/gradora/gradora_scenario.h"
#include "tests/security/bait.h"
#include "tests/support/listed_texts.h"
#include "tests/support/read_whole.h"

namespace {

using security::BaitedDrives;

// clang-format off
const std::vector<std::string> kEscapingNames = {
    "../BAIT.ECG",    "..\\BAIT.ECG",      "C:../BAIT.ECG",      "B:../BAIT.ECG",
    "C:..\\BAIT.ECG", "../secret/BAIT.ECG", "..",                 ".",
    "/etc/passwd",    "C:/etc/passwd",     "\\etc\\passwd",      "C:\\BAIT.ECG",
    "*.ECG",          "BAI?.ECG",          "B*",                 "A:BAIT.ECG",
    "D:BAIT.ECG",     "C::BAIT.ECG",       "drive_c/../BAIT.ECG", "123456789.ECG",
    "BAIT.ECGX",      "BAIT..ECG",         "BAIT.E.G",           ".ECG",
    std::string("BAIT\0/../x", 10),        std::string("..\0BAIT.ECG", 11),
    "B\x01IT.ECG",    "BA\x1bT.ECG",       "BAIT.E\x7f",         "BAIT\r\n.ECG",
    "%2e%2e/BAIT.ECG", "\xe2\x80\xa4\xe2\x80\xa4/BAIT.ECG",      "BAIT.ECG/",
    "C:",             "",                  " ../BAIT.ECG",       "..%2fBAIT.ECG",
};
// clang-format on

template <class Operation>
void refused_or_inside(Operation&& operation) {
  try {
    operation();
  } catch (const console::ConsoleError&) {
    // Refused: what matters is where the drives looked, checked below.
  }
}

TEST(DriveEscape, NoNameReachesOutsideTheDriveFolders) {
  BaitedDrives bait;
  console::PosixFileSystem host_files;
  test::FakeFileSystem files(host_files);
  console::Drives drives(files, {bait.drive_b(), bait.drive_c()});
  for (const std::string& name : kEscapingNames) {
    SCOPED_TRACE("name \"" + name + "\"");
    refused_or_inside([&] {
      EXPECT_EQ(test::read_whole(drives.open_file(name)).find(security::kBaitExam),
                std::string::npos);
    });
    refused_or_inside([&] { drives.replace_file(name, "overwritten"); });
    refused_or_inside([&] {
      for (const std::string& listed : test::texts(drives.list(name))) {
        EXPECT_EQ(listed.find("BAIT"), std::string::npos);
      }
    });
    EXPECT_TRUE(bait.all_inside(files.paths()));
    files.calls.clear();
  }
  EXPECT_TRUE(bait.bait_untouched());
  EXPECT_TRUE(std::filesystem::is_empty(bait.outer.path() / "drive_b"));
}

// The I.D. field takes 8 characters; each of these, Enter, and then
// whatever the program does (a report, FILE NOT FOUND) must not have read
// the bait.
// clang-format off
const std::vector<std::string> kEscapingIds = {
    "../BAIT", "..\\BAIT", "C:../BAI", "B:../BAI", "../secre", "/etc/pas", "\\BAIT",
    "..",      ".",        "*",        "BAI?",     "A:BAIT",   "C::BAIT",  "123456789",
    std::string("..\0BAIT", 7),        "..\x01" "BAIT",        "BA\x1bIT", ":BAIT",
};
// clang-format on

struct BaitedScenario : test::GradoraScenario {
  explicit BaitedScenario(const BaitedDrives& bait) {
    use_folders({bait.drive_b(), bait.drive_c()});
  }
};

TEST(DriveEscape, TypedIdsNeverOpenAFileOutsideTheDrive) {
  for (const std::string& id : kEscapingIds) {
    SCOPED_TRACE("I.D. \"" + id + "\"");
    BaitedDrives bait;
    BaitedDrives::put(bait.drive_c(), "MODE.PRG", "4,\"C:\"\r\n");
    BaitedScenario g(bait);
    g.keys("5\r\r\r");
    g.keys(id);
    g.keys("\r");
    bool shown = false;
    g.keyboard.before_each_wait = [&] {
      shown = shown || g.screen().to_text().find(security::kBaitExam) != std::string::npos;
    };
    g.run();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(bait.all_inside(g.files.paths()));
    EXPECT_TRUE(bait.bait_untouched());
  }
}

}  // namespace
