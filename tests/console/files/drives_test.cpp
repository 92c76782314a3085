/*
 * Checks console::Drives against a fake file system: how a PC name leads to a drive's folder and
 * to one entry in it, what is then read, replaced or listed, and which error number a refused name
 * raises. A test fills file_system.folders, calls drives, and looks at the returned bytes, the
 * stored entries or the recorded calls. The fixture's drives works on that same file_system, so a
 * test can change the folders between two calls. Both folders exist from the start, and a test
 * erases b to get a drive that is not ready.
 */
#include "console/files/drives.h"

#include <gtest/gtest.h>

#include <set>

#include <optional>

#include "console/error_numbers.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/test_console.h"
#include "tests/support/listed_texts.h"
#include "tests/support/raised_number.h"
#include "tests/support/read_whole.h"

namespace {

namespace error = console::error;
using test::raised_number;

class DrivesTest : public ::testing::Test {
 protected:
  // Naming a key is enough to create its folder, empty. Without this a drive would count as not
  // ready instead of holding no files.
  DrivesTest() {
    file_system.folders["c"];
    file_system.folders["b"];
  }
  // With regular_file false the entry stands for a folder of that name. A second put of the same
  // name overwrites the first.
  void put(const std::string& folder, const std::string& name, const std::string& bytes = "x",
           bool regular_file = true) {
    file_system.folders[folder][name] = {bytes, regular_file};
  }
  // Uses at() rather than [], so asking for a file that was not written throws and fails the test
  // instead of adding an empty entry.
  const std::string& bytes(const std::string& folder, const std::string& name) {
    return file_system.folders.at(folder).at(name).bytes;
  }

  // Must stay declared before drives, which is built from it: members are initialised in the order
  // of their declaration.
  test::FakeFileSystem file_system;
  console::Drives drives{file_system, console::DriveFolders{"b", "c"}};
};

TEST_F(DrivesTest, ANameWithoutDriveIsOnC) {
  put("c", "MODE.PRG", "c");
  put("b", "MODE.PRG", "b");
  EXPECT_EQ(test::read_whole(drives.open_file("MODE.PRG")), "c");
  EXPECT_EQ(test::read_whole(drives.open_file("C:MODE.PRG")), "c");
  EXPECT_EQ(test::read_whole(drives.open_file("B:MODE.PRG")), "b");
  EXPECT_EQ(test::read_whole(drives.open_file("b:MODE.PRG")), "b");
}

TEST_F(DrivesTest, NamesMatchWhateverTheirCase) {
  put("b", "123.ecg", "score");
  EXPECT_EQ(test::read_whole(drives.open_file("B:123.ECG")), "score");
  EXPECT_EQ(test::read_whole(drives.open_file("B:123.Ecg")), "score");
  // The host is asked for the spelling it stores, not for the one the caller gave.
  EXPECT_EQ(file_system.paths(test::FakeFileSystem::Call::open).back(), "b/123.ecg");
}

TEST_F(DrivesTest, OfSeveralSpellingsTheFirstRegularFileInByteOrderIsRead) {
  // Upper-case letters come before lower-case ones in byte order, 'E' (0x45) before 'e' (0x65), so
  // 123.Ecg wins although it was put second.
  put("c", "123.ecg", "lower");
  put("c", "123.Ecg", "mixed");
  EXPECT_EQ(test::read_whole(drives.open_file("123.ECG")), "mixed");
  put("c", "123.ECG", "", false);  // a folder of that name is passed over
  EXPECT_EQ(test::read_whole(drives.open_file("123.ECG")), "mixed");
}

// Reading and replacing resolve a name alike: its exact spelling first,
// else the first spelling of the same 8.3 name in byte order.
TEST(DrivesNameRule, ReadingAndReplacingChooseTheSameEntry) {
  struct Case {
    std::vector<std::string> entries;
    const char* asked;
    // With "MODE .PRG" and "mode.prg" asked for as MODE.PRG, neither is the exact spelling, so
    // byte order decides: 'M' (0x4D) comes before 'm' (0x6D), and the padded name is chosen.
    const char* chosen;
  };
  // clang-format off
  const Case cases[] = {
      {{"MODE .PRG", "MODE.PRG"},             "MODE.PRG", "MODE.PRG"},
      {{"MODE .PRG", "mode.prg"},             "MODE.PRG", "MODE .PRG"},
      {{"MODE.PRG", "Mode.prg", "mode.prg"},  "mode.prg", "mode.prg"},
      {{"Mode.prg", "mode.PRG"},              "MODE.PRG", "Mode.prg"},
      {{"123.ecg", "123.Ecg"},                "123.ECG",  "123.Ecg"},
      {{"123.ecg", "123.Ecg"},                "123.ecg",  "123.ecg"},
      {{"123 .ecg", "123.ecg"},               "123.ecg",  "123.ecg"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.entries) + " " + c.asked);
    test::FakeFileSystem file_system;
    for (const auto& entry : c.entries) {
      // Each file holds its own name, so the bytes read back tell which entry was opened.
      file_system.folders["c"][entry] = {entry};
    }
    console::Drives drives{file_system, console::DriveFolders{"b", "c"}};
    EXPECT_EQ(test::read_whole(drives.open_file(c.asked)), c.chosen);
    drives.replace_file(c.asked, "new");
    for (const auto& entry : c.entries) {
      // The chosen entry alone has the new bytes; the other spellings must keep theirs.
      EXPECT_EQ(file_system.folders["c"][entry].bytes, entry == c.chosen ? "new" : entry) << entry;
    }
    // An unchanged count shows that replacing wrote into an existing entry and did not add one
    // under the spelling asked for.
    EXPECT_EQ(file_system.folders["c"].size(), c.entries.size());
  }
}

// A run that lists the drive and opens each file it listed scans the
// folder once, whatever the case of the names, and still reads what the
// rule chooses; a file gone since the listing is looked for afresh.
TEST_F(DrivesTest, OpeningTheListedFilesScansTheFolderOnce) {
  using Call = test::FakeFileSystem::Call;
  put("c", "1001.ecg", "lower");
  put("c", "1001.Ecg", "mixed");
  put("c", "1002.ecg", "second");
  put("c", "1003.ECG", "upper");
  put("c", "1004.ecg", "", false);
  put("c", "1004.eCG", "regular");
  const std::vector<std::string> listed = test::texts(drives.list("*.ECG"));
  std::vector<std::string> read;
  for (const std::string& name : listed) {
    // The listing gives upper-case names, so most of these opens ask for a spelling the folder
    // does not hold and have to find the host's own.
    read.push_back(test::read_whole(drives.open_file("C:" + name)));
  }
  EXPECT_EQ(read, (std::vector<std::string>{"mixed", "second", "upper", "regular"}));
  // One scan covers the listing and the four opens after it.
  EXPECT_EQ(file_system.count(Call::list), 1);
  // Taken away behind the back of drives, whose listing still included it. The next open must fall
  // back to the remaining 1001.ecg rather than fail.
  file_system.folders["c"].erase("1001.Ecg");
  EXPECT_EQ(test::read_whole(drives.open_file("C:1001.ECG")), "lower");
  drives.replace_file("C:1005.ECG", "new");
  // 1002.Ecg comes before 1002.ecg in byte order, so reading it below shows that an open after a
  // replace goes by the folder as it is now, not by the earlier listing.
  put("c", "1002.Ecg", "made since");
  EXPECT_EQ(test::read_whole(drives.open_file("C:1002.ECG")), "made since");
}

TEST_F(DrivesTest, HostNamesInUtf8MatchTheirCodePageSpelling) {
  put("c", "\xc3\xa9t\xc3\xa9.ecg", "utf-8");  // "été.ecg"
  // Byte 0x82 is é in code page 437, while the host stores it as the two bytes C3 A9. The listing
  // has to convert back, so its names can be passed to open_file again.
  EXPECT_EQ(test::read_whole(drives.open_file("\x82T\x82.ECG")), "utf-8");
  EXPECT_EQ(test::texts(drives.list("*.ECG")), std::vector<std::string>{"\x82T\x82.ECG"});
}

TEST_F(DrivesTest, ReadingFailsWithThePlatformsNumbers) {
  put("c", "SUB.ECG", "", false);
  put("c", "LONGNAME1.ECG");
  file_system.folders.erase("b");
  struct Case {
    const char* path;
    int number;
  };
  // clang-format off
  const Case cases[] = {
    {"NONE.ECG",      error::file_not_found},
    {"LONGNAME1.ECG", error::bad_file_name},   // the host has it, the PC cannot name it
    {"../MODE.PRG",   error::bad_file_name},
    {"C:..",          error::bad_file_name},
    {"*.ECG",         error::bad_file_name},
    {"",              error::bad_file_name},
    {"B:",            error::bad_file_name},
    {"C:\\MODE.PRG",  error::bad_file_name},
    {"A:MODE.PRG",    error::device_unavailable},
    {"B:MODE.PRG",    error::disk_not_ready},
    {"SUB.ECG",       error::path_file_access_error},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Opening and reading both happen inside the lambda, so the number counts whichever of the two
    // raises it.
    EXPECT_EQ(raised_number([&] { test::read_whole(drives.open_file(c.path)); }), c.number)
        << c.path;
  }
  // Only names the PC can spell were ever tried, each in its drive's folder.
  const auto reads = file_system.paths(test::FakeFileSystem::Call::open);
  // A set, because neither the order of the attempts nor a repeated one matters here.
  const std::set<std::string> tried(reads.begin(), reads.end());
  // LONGNAME1.ECG is in the folder and still missing here: the name is refused before the host is
  // asked. MODE.PRG on B is tried, and the missing folder shows only then.
  EXPECT_EQ(tried, (std::set<std::string>{"c/NONE.ECG", "b/MODE.PRG", "c/SUB.ECG"}));
}

TEST_F(DrivesTest, ReplacingKeepsTheSpellingOfAnExistingFile) {
  put("b", "mode.prg", "old");
  drives.replace_file("B:MODE.PRG", "new");
  EXPECT_EQ(bytes("b", "mode.prg"), "new");
  EXPECT_EQ(file_system.folders.at("b").size(), 1u);
}

TEST_F(DrivesTest, ANewFileIsNamedInUpperCase) {
  drives.replace_file("b:mode.prg", "1");
  drives.replace_file("\x82t\x82.ecg", "2");
  EXPECT_EQ(bytes("b", "MODE.PRG"), "1");
  // Only the t changes case: é keeps its code 0x82, so the host name has C3 A9 and not the bytes
  // of a capital É.
  EXPECT_EQ(bytes("c", "\xc3\xa9T\xc3\xa9.ECG"), "2");
}

TEST_F(DrivesTest, ReplacingRefusesWhatItCannotWriteBeforeWriting) {
  put("c", "SUB.ECG", "", false);
  file_system.folders.erase("b");
  struct Case {
    const char* path;
    int number;
  };
  // clang-format off
  const Case cases[] = {
    {"A*.ECG",     error::bad_file_name},
    {"A:MODE.PRG", error::device_unavailable},
    {"B:MODE.PRG", error::disk_not_ready},
    {"SUB.ECG",    error::path_file_access_error},
  };
  // clang-format on
  for (const auto& c : cases) {
    // The check and the replacement must agree on the number, so a caller can ask first and rely
    // on the answer.
    EXPECT_EQ(raised_number([&] { drives.check_replaceable(c.path); }), c.number) << c.path;
    EXPECT_EQ(raised_number([&] { drives.replace_file(c.path, "x"); }), c.number) << c.path;
  }
  // The one entry is SUB.ECG from the setup; no refused call left a file behind.
  EXPECT_EQ(file_system.folders.at("c").size(), 1u);
  EXPECT_EQ(raised_number([&] { drives.check_replaceable("NEW.ECG"); }), 0);
  // Still one entry: checking a name that could be written does not create the file.
  EXPECT_EQ(file_system.folders.at("c").size(), 1u);
}

TEST_F(DrivesTest, ListsMatchingRegularFilesInUpperCaseSortedOnce) {
  put("b", "2.ecg");
  put("b", "10.ECG");
  put("b", "10.ecg");
  put("b", "1.ECG");
  put("b", "DIR.ECG", "", false);
  put("b", "long name.ecg");
  put("b", "MODE.PRG");
  // 10.ECG and 10.ecg are one PC name and appear once. The order is that of text, not of numbers,
  // so 10 comes before 2. The folder and the name with a blank inside are left out.
  EXPECT_EQ(test::texts(drives.list("B:*.ECG")),
            (std::vector<std::string>{"1.ECG", "10.ECG", "2.ECG"}));
  EXPECT_EQ(test::texts(drives.list("B:")),
            (std::vector<std::string>{"1.ECG", "10.ECG", "2.ECG", "MODE.PRG"}));
  // The ? stands for at most one character, so 10.ECG and MODE.PRG drop out.
  EXPECT_EQ(test::texts(drives.list("B:?.*")), (std::vector<std::string>{"1.ECG", "2.ECG"}));
}

TEST_F(DrivesTest, AListingFailsWithThePlatformsNumbers) {
  put("c", "MODE.PRG");
  put("c", "DIR.ECG", "", false);
  file_system.folders.erase("b");
  // DIR.ECG matches the pattern but is a folder, and a listing without any regular file raises an
  // error instead of coming back empty.
  EXPECT_EQ(raised_number([&] { drives.list("*.ECG"); }), error::file_not_found);
  EXPECT_EQ(raised_number([&] { drives.list("B:*.ECG"); }), error::disk_not_ready);
  EXPECT_EQ(raised_number([&] { drives.list("A:*.ECG"); }), error::device_unavailable);
  EXPECT_EQ(raised_number([&] { drives.list("*.ECGS"); }), error::bad_file_name);
}

}  // namespace
