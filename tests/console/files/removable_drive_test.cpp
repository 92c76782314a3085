// Drive B: with a removable medium: the folder the port names at each file
// operation, no medium as "not ready", and a save that the medium left
// during is not taken as done.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "console/error_numbers.h"
#include "console/files/drives.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/support/listed_texts.h"
#include "tests/support/raised_number.h"
#include "tests/support/read_whole.h"

namespace {

namespace error = console::error;
using test::raised_number;

// The medium in the drive as the test says; counts how often it is asked.
class SwappableMedium : public console::RemovableDrivePort {
 public:
  std::optional<std::string> current_folder() override {
    ++asked;
    if (on_ask) {
      on_ask();
    }
    return folder;
  }
  std::optional<std::string> folder;
  std::function<void()> on_ask;
  int asked = 0;
};

class RemovableDriveTest : public ::testing::Test {
 protected:
  RemovableDriveTest() {
    file_system.folders["first"]["1001.ECG"] = {"first's"};
    file_system.folders["second"]["2002.ECG"] = {"second's"};
    file_system.folders["c"]["MODE.PRG"] = {"c's"};
  }
  test::FakeFileSystem file_system;
  std::shared_ptr<SwappableMedium> medium = std::make_shared<SwappableMedium>();
  console::Drives drives{file_system, console::DriveFolders{"unused", "c", medium}};
};

TEST_F(RemovableDriveTest, EachOperationUsesTheMediumInTheDriveThen) {
  EXPECT_EQ(raised_number([&] { drives.list("B:*.ECG"); }), error::disk_not_ready);
  EXPECT_EQ(raised_number([&] { drives.open_file("B:1001.ECG"); }), error::disk_not_ready);
  EXPECT_EQ(raised_number([&] { drives.replace_file("B:MODE.PRG", "1"); }), error::disk_not_ready);
  medium->folder = "first";
  EXPECT_EQ(test::texts(drives.list("B:*.ECG")), std::vector<std::string>{"1001.ECG"});
  EXPECT_EQ(test::read_whole(drives.open_file("B:1001.ECG")), "first's");
  medium->folder = "second";
  EXPECT_EQ(test::texts(drives.list("B:*.ECG")), std::vector<std::string>{"2002.ECG"});
  drives.replace_file("B:MODE.PRG", "1");
  EXPECT_EQ(file_system.folders.at("second").at("MODE.PRG").bytes, "1");
  EXPECT_EQ(file_system.folders.at("first").count("MODE.PRG"), 0u);
  const int asked = medium->asked;
  EXPECT_EQ(test::read_whole(drives.open_file("C:MODE.PRG")), "c's");  // C: never asks
  EXPECT_EQ(medium->asked, asked);
}

// The medium changes while the save runs (asked once to find the folder,
// again when the save is done): the save counts as not done, so it is
// made again after a key.
TEST_F(RemovableDriveTest, ASaveThatTheMediumLeftDuringIsNotDone) {
  for (const std::optional<std::string>& after :
       {std::optional<std::string>(), std::optional<std::string>("second")}) {
    SCOPED_TRACE(after.value_or("taken out"));
    medium->folder = "first";
    medium->asked = 0;
    medium->on_ask = [&] {
      if (medium->asked == 2) {  // after resolving the name, at the save's end
        medium->folder = after;
      }
    };
    EXPECT_EQ(raised_number([&] { drives.replace_file("B:MODE.PRG", "1"); }),
              error::disk_not_ready);
    medium->on_ask = nullptr;
    medium->folder = "first";
    drives.replace_file("B:MODE.PRG", "2");
    EXPECT_EQ(file_system.folders.at("first").at("MODE.PRG").bytes, "2");
  }
}

}  // namespace
