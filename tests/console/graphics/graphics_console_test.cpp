#include "console/graphics/graphics_console.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "console/console_error.h"
#include "console/graphics/fallback_image_files.h"
#include "console/graphics/screen_image.h"
#include "console/host/folder_image_files.h"
#include "tests/fakes/temp_folder.h"
#include "tests/fakes/title_rig.h"
#include "tests/support/raised_number.h"

namespace {

using test::raised_number;

namespace fs = std::filesystem;
using test::TitleRig;

TEST(GraphicsConsole, BadSoundsAndPalettesRaiseFive) {
  TitleRig rig;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(console::GraphicsConsole&)> action;
  };
  const Case cases[] = {
      {"36 Hz", [](auto& c) { c.sound(36, 1); }},
      {"32768 Hz", [](auto& c) { c.sound(32768, 1); }},
      {"NaN Hz", [&](auto& c) { c.sound(nan, 1); }},
      {"negative duration", [](auto& c) { c.sound(440, -0.1); }},
      {"65536 ticks", [](auto& c) { c.sound(440, 65536); }},
      {"background 16", [](auto& c) { c.set_graphics_palette(16, 1); }},
      {"background -1", [](auto& c) { c.set_graphics_palette(-1, 1); }},
      {"palette -1", [](auto& c) { c.set_graphics_palette(0, -1); }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(raised_number([&] { c.action(rig.console); }), 5) << c.what;
  }
  EXPECT_TRUE(rig.tones.tones.empty());
  rig.console.set_graphics_palette(3, 4);
  EXPECT_EQ(rig.console.palette(), (console::GraphicsPalette{3, 0}));
}

TEST(GraphicsConsole, ToneWaitsForItsEndUntilTheSoundGoesToTheBackground) {
  TitleRig rig;
  rig.console.sound(440, 18.2);  // one second
  EXPECT_EQ(rig.clock.elapsed_ms(), 1000);
  rig.console.set_background_sound();
  rig.console.sound(440, 18.2);
  rig.console.sound(32767, 18.2);
  EXPECT_EQ(rig.clock.elapsed_ms(), 1000);
  ASSERT_EQ(rig.tones.tones.size(), 3u);
  EXPECT_EQ(rig.tones.tones[2].tone_hz, 32767);
}

// A terminal's keys stay in the terminal until the title takes one, so
// that what it never takes is the next program's: one a look, after the
// window's keys, and none during a pause.
TEST(GraphicsConsole, KeysKeptByTheDeviceAreTakenOneALook) {
  TitleRig rig;
  const console::Key enter = console::ordinary_key(console::key::enter);
  rig.keyboard.keep(enter);
  rig.keyboard.keep("4");
  rig.keyboard.type_at(0, "w");
  rig.console.pause_ms(100);
  EXPECT_EQ(rig.keyboard.kept.size(), 2u);
  EXPECT_EQ(rig.console.poll_key(), "w");
  EXPECT_EQ(rig.keyboard.kept.size(), 2u);
  EXPECT_EQ(rig.console.poll_key(), enter);
  EXPECT_EQ(rig.keyboard.kept, std::deque<console::Key>{"4"});
}

TEST(GraphicsConsole, ShowsOnlyInTheGraphicsModeAndOnlyAfterAChange) {
  TitleRig rig;
  rig.console.pause_ms(10);
  EXPECT_TRUE(rig.display.snapshots.empty());
  rig.console.set_graphics_mode();
  rig.console.pause_ms(10);
  rig.console.pause_ms(10);
  EXPECT_EQ(rig.display.snapshots.size(), 1u);
  rig.console.draw_box(0, 0, 1, 1, 3, true);
  EXPECT_EQ(rig.console.poll_key(), "");  // a look at the keys shows nothing
  EXPECT_EQ(rig.display.snapshots.size(), 1u);
  rig.console.pause_ms(10);
  EXPECT_EQ(rig.display.snapshots.size(), 2u);
  rig.console.set_graphics_palette(1, 0);
  rig.console.show();
  EXPECT_EQ(rig.display.snapshots.size(), 3u);
}

// Picture files of a real folder.
class FolderImageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("folder_images_" + std::to_string(getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  int error_reading(const std::string& name) {
    return raised_number(
        [&] { console::FolderImageFiles(folder_.string()).read_start(name, 100); });
  }

  fs::path folder_;
};

TEST_F(FolderImageFilesTest, ReadsTheStartOfAFileWhateverTheCaseOfItsName) {
  write("pheart.pic", std::string(1000, 'x'));
  const std::string bytes =
      console::FolderImageFiles(folder_.string()).read_start("PHEART.PIC", 100);
  EXPECT_EQ(bytes, std::string(100, 'x'));
}

TEST_F(FolderImageFilesTest, WhatCannotBeFoundGetsItsNumber) {
  struct Case {
    const char* name;
    int number;
  };
  // clang-format off
  const Case cases[] = {
      {"MISSING.PIC",   53},
      {"../PHEART.PIC", 64},
      {"",              64},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(error_reading(c.name), c.number) << c.name;
  }
}

// A folder or a pipe of the picture's name is there but holds no picture:
// like an unreadable picture it shows nothing, and the title runs. The pipe
// has no writer, so a blocking read would hold the program up for good.
TEST_F(FolderImageFilesTest, AFolderOrAPipeHoldsNoPicture) {
  fs::create_directories(folder_ / "PHEART.PIC");
  ASSERT_EQ(mkfifo((folder_ / "PIPE.PIC").c_str(), 0600), 0);
  console::FolderImageFiles files(folder_.string());
  EXPECT_EQ(files.read_start("PHEART.PIC", 100), "");
  EXPECT_EQ(files.read_start("pheart.pic", 100), "");
  EXPECT_EQ(files.read_start("PIPE.PIC", 100), "");
}

// The drives' rule for the picture too: a link is followed while it stays
// in the folder, and one to a file outside (the system's password list) is
// refused, never read.
TEST_F(FolderImageFilesTest, LinksAreFollowedOnlyInsideTheFolder) {
  write("ART.BIN", "inside");
  fs::create_symlink("ART.BIN", folder_ / "INSIDE.PIC");
  fs::create_symlink("/etc/passwd", folder_ / "PHEART.PIC");
  fs::create_symlink("../" + folder_.filename().string() + "/ART.BIN", folder_ / "ROUND.PIC");
  EXPECT_EQ(console::FolderImageFiles(folder_.string()).read_start("INSIDE.PIC", 100), "inside");
  EXPECT_EQ(error_reading("PHEART.PIC"), 75);
  EXPECT_EQ(error_reading("pheart.pic"), 75);
  EXPECT_EQ(error_reading("ROUND.PIC"), 75);  // out of the folder and back is out
}

TEST_F(FolderImageFilesTest, TheExactSpellingFirstThenTheFirstInByteOrder) {
  write("pheart.pic", "lower");
  write("Pheart.pic", "mixed");
  console::FolderImageFiles files(folder_.string());
  EXPECT_EQ(files.read_start("PHEART.PIC", 100), "mixed");
  EXPECT_EQ(files.read_start("pheart.pic", 100), "lower");
  write("PHEART.PIC", "upper");
  EXPECT_EQ(files.read_start("PHEART.PIC", 100), "upper");
  EXPECT_EQ(files.read_start("pHEART.PIC", 100), "upper");
}

TEST_F(FolderImageFilesTest, TheConsoleLoadsThePictureThroughIt) {
  console::DisplayMemory picture;
  picture.set_pixel(5, 6, 2);
  write("PHEART.PIC", console::screen_image_file_bytes(picture) + "trailing bytes");
  TitleRig rig;
  console::FolderImageFiles files(folder_.string());
  console::GraphicsConsole console(
      {rig.display, rig.tones, rig.clock, rig.keyboard, rig.programs, files});
  console.set_graphics_mode();
  console.load_screen_image("PHEART.PIC");
  EXPECT_EQ(console.memory().pixel(5, 6), 2);
  EXPECT_EQ(raised_number([&] { console.load_screen_image("NOPE.PIC"); }), 53);
}

}  // namespace

// The installed title's picture: the current folder first, the share
// folder only when the current one has no such picture at all.
TEST(FallbackImageFiles, TheSecondPlaceServesOnlyAMissingPicture) {
  test::TempFolder current;
  test::TempFolder shared;
  shared.write("PHEART.PIC", "shared");
  console::FolderImageFiles first(current.path().string());
  console::FolderImageFiles second(shared.path().string());
  console::FallbackImageFiles files(first, second);
  EXPECT_EQ(files.read_start("PHEART.PIC", 100), "shared");
  current.write("pheart.pic", "own");
  EXPECT_EQ(files.read_start("PHEART.PIC", 100), "own");
  std::filesystem::create_directory(current.path() / "BAD.PIC");
  EXPECT_EQ(files.read_start("BAD.PIC", 100), "");  // there, but no picture: no fallback
  EXPECT_EQ(raised_number([&] { files.read_start("NONE.PIC", 100); }), 53);
}
