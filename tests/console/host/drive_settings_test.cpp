/*
 * Checks how the drive settings become folders and media, and which values are refused. Each test
 * sets the variables through a scoped guard, calls drive_folders_from_settings, and looks at the
 * paths and at the concrete type of drive B's medium. The guards restore the variables when they
 * go out of scope, also when a check throws.
 */
#include "console/host/drive_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/named_drive_folder.h"
#include "console/host/removable_volume.h"
#include "tests/fakes/test_console.h"

namespace {

namespace error = console::error;

// Sets an environment variable for one test, or unsets it, and puts back
// what was there.
class ScopedVariable {
 public:
  // The old value is copied before the new one is set, because setenv may invalidate the pointer
  // that getenv returned.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    set(value);
  }
  ~ScopedVariable() { set(old_ ? old_->c_str() : nullptr); }
  // A copy would put the old value back a second time, perhaps over a newer one.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void set(const char* value) {
    if (value != nullptr) {
      ::setenv(name_, value, 1);
    } else {
      ::unsetenv(name_);
    }
  }

  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  // Empty when the variable was not set, which the destructor answers with unsetenv and not with
  // an empty value.
  std::optional<std::string> old_;
};

TEST(DriveFolders, ComeFromTheSettingsWithDefaults) {
  {
    ScopedVariable b("VELTRACOR_DRIVE_B", nullptr);
    // An empty drive C: setting means the default, the current directory.
    ScopedVariable c("VELTRACOR_DRIVE_C", "");
    const auto folders = console::drive_folders_from_settings();
    EXPECT_EQ(folders.drive_b, "");  // the user's USB stick instead
    EXPECT_NE(dynamic_cast<console::RemovableVolume*>(folders.drive_b_medium.get()), nullptr);
    EXPECT_EQ(folders.drive_c, std::filesystem::current_path().string());
  }
  test::TempFolder scores;
  // A folder that does not exist is accepted for drive B:, where a medium may come later. For
  // drive C: the same is an error, as the next test shows.
  const std::string missing = (scores.path() / "diskette").string();
  ScopedVariable b("VELTRACOR_DRIVE_B", missing.c_str());  // the diskette is out
  ScopedVariable c("VELTRACOR_DRIVE_C", scores.path().c_str());
  const auto folders = console::drive_folders_from_settings();
  EXPECT_EQ(folders.drive_b, missing);
  EXPECT_NE(dynamic_cast<console::NamedDriveFolder*>(folders.drive_b_medium.get()), nullptr);
  EXPECT_EQ(folders.drive_c, scores.path().string());
}

TEST(DriveFolders, ASettingThatNamesNoFolderIsRefusedByName) {
  test::TempFolder scores;
  scores.write("FILE", "");
  // These strings must outlive the table below, which holds only pointers into them.
  const std::string file = (scores.path() / "FILE").string();
  const std::string missing = (scores.path() / "NONE").string();
  struct Case {
    const char* drive_b;
    const char* drive_c;
    // The variable that the error text has to mention, so that the user knows which setting to
    // mend.
    const char* named;
  };
  const Case cases[] = {
      {file.c_str(), nullptr, "VELTRACOR_DRIVE_B"},
      {nullptr, file.c_str(), "VELTRACOR_DRIVE_C"},
      {nullptr, missing.c_str(), "VELTRACOR_DRIVE_C"},
  };
  for (const auto& c : cases) {
    ScopedVariable b("VELTRACOR_DRIVE_B", c.drive_b);
    ScopedVariable variable_c("VELTRACOR_DRIVE_C", c.drive_c);
    try {
      console::drive_folders_from_settings();
      ADD_FAILURE() << c.named << " accepted";
    } catch (const console::ConsoleError& e) {
      EXPECT_EQ(e.number(), error::device_unavailable);
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

}  // namespace
