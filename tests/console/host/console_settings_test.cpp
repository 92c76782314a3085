/*
 * Checks how a setting is found: the text of the settings file is parsed into names and values,
 * the file's path is worked out from the environment, and a lookup asks the environment first and
 * the file second. The fixture points the configuration folder at a scratch folder, so a test must
 * write its settings there before it looks one up. The last test follows a value from the file
 * through to the drive folders.
 */
#include "console/host/console_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "console/host/drive_settings.h"
#include "tests/fakes/temp_folder.h"

namespace {

using Settings = std::map<std::string, std::string, std::less<>>;

// Blanks around a name or value go, and so does a matching pair of quotes; a lone quote stays. A #
// starts a comment only at the head of a line, a later line wins over an earlier one with the same
// name, and a line without a name or an equals sign is skipped.
TEST(SettingsFile, IsNameEqualsValueLinesWithComments) {
  const struct {
    const char* text;
    Settings settings;
  } cases[] = {
      {"", {}},
      {"VELTRACOR_PRINTER=pdf:/home/t/PDF\n", {{"VELTRACOR_PRINTER", "pdf:/home/t/PDF"}}},
      {"# VELTRACOR_PRINTER=pdf:x\n  #A=1\n", {}},
      {" A = spaced out \r\nB=\n", {{"A", "spaced out"}, {"B", ""}}},
      {"A=\"quoted value\"\nB='single'\nC=\"half",
       {{"A", "quoted value"}, {"B", "single"}, {"C", "\"half"}}},
      {"A=1\nA=2\n", {{"A", "2"}}},
      {"A=x=y#z\n", {{"A", "x=y#z"}}},  // a path may hold both
      {"no equals sign\n=no name\n", {}},
      {"LAST=no line end", {{"LAST", "no line end"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(console::parse_settings(c.text), c.settings) << c.text;
  }
}

// Sets the environment for one test, and puts back what was there.
class SettingsTest : public ::testing::Test {
 protected:
  // HOME is saved although it is not changed here, because a test below sets and unsets it.
  void SetUp() override {
    for (const char* name : {"XDG_CONFIG_HOME", "HOME", "VELTRACOR_DRIVE_C", "VELTRACOR_PRINTER"}) {
      if (const char* value = std::getenv(name)) {
        saved_.emplace_back(name, value);
      } else {
        // Kept apart from an empty value, so that TearDown unsets the variable again: unset and
        // empty mean different things to console_setting.
        saved_.emplace_back(name, std::nullopt);
      }
    }
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    ::unsetenv("VELTRACOR_DRIVE_C");
    ::unsetenv("VELTRACOR_PRINTER");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
  }
  void write_settings(const std::string& text) const {
    // The scratch folder starts out empty, so the subfolder has to be made before the file is
    // written.
    std::filesystem::create_directories(config.path() / "veltracor");
    config.write("veltracor/settings", text);
  }

  test::TempFolder config;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SettingsTest, TheFileIsUnderTheConfigFolderOrElseHome) {
  EXPECT_EQ(console::settings_file_path(), config.path().string() + "/veltracor/settings");
  ::setenv("HOME", "/home/teacher", 1);
  // An empty or relative XDG_CONFIG_HOME counts as unset, so that the path never depends on the
  // current directory.
  for (const char* unusable : {"", "relative/config"}) {
    ::setenv("XDG_CONFIG_HOME", unusable, 1);
    EXPECT_EQ(console::settings_file_path(), "/home/teacher/.config/veltracor/settings");
  }
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(console::settings_file_path(), "/home/teacher/.config/veltracor/settings");
  ::unsetenv("HOME");
  // With neither variable to go by there is no path to offer.
  EXPECT_EQ(console::settings_file_path(), "");
}

// The environment wins, even empty (the default, in spite of the file);
// the file stands in where the environment says nothing; neither is none.
TEST_F(SettingsTest, TheEnvironmentWinsOverTheFile) {
  EXPECT_EQ(console::console_setting("VELTRACOR_PRINTER"), std::nullopt);  // no file
  write_settings("# the school's printer\nVELTRACOR_PRINTER=PDF:/srv/sheets\n");
  EXPECT_EQ(console::console_setting("VELTRACOR_PRINTER"), "PDF:/srv/sheets");
  EXPECT_EQ(console::console_setting("VELTRACOR_TITLE"), std::nullopt);
  ::setenv("VELTRACOR_PRINTER", "file:/tmp/p.txt", 1);
  EXPECT_EQ(console::console_setting("VELTRACOR_PRINTER"), "file:/tmp/p.txt");
  ::setenv("VELTRACOR_PRINTER", "", 1);
  EXPECT_EQ(console::console_setting("VELTRACOR_PRINTER"), "");
}

// The drives read the same settings: a folder set in the file is drive C:.
TEST_F(SettingsTest, TheDrivesAreSetInTheFileToo) {
  // It has to be a real folder, since a drive C: setting that names none is refused with an error.
  test::TempFolder class_folder;
  write_settings("VELTRACOR_DRIVE_C=" + class_folder.path().string() + "\n");
  EXPECT_EQ(console::drive_folders_from_settings().drive_c, class_folder.path().string());
}

}  // namespace
