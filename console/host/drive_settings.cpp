#include "console/host/drive_settings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/console_settings.h"
#include "console/host/named_drive_folder.h"
#include "console/host/pinned_volume.h"
#include "console/host/removable_volume.h"

namespace console {
namespace {

bool names_a_folder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

bool names_nothing(const std::string& path) {
  std::error_code ignored;
  return !std::filesystem::exists(path, ignored);
}

// A drive may lack its folder only while its medium is out, which a hard
// disk never is; a file in place of the folder is always a mistake. False
// when the setting is unset or empty.
bool take_setting(const char* variable, std::string& folder, bool removable) {
  const std::optional<std::string> value = console_setting(variable);
  if (!value || value->empty()) {
    return false;
  }
  folder = *value;
  if (!names_a_folder(folder) && !(removable && names_nothing(folder))) {
    throw ConsoleError(error::device_unavailable,
                       std::string(variable) + ": " + folder + " is not a folder");
  }
  return true;
}

}  // namespace

DriveFolders drive_folders_from_settings() {
  DriveFolders folders;
  if (take_setting("VELTRACOR_DRIVE_B", folders.drive_b, true)) {
    folders.drive_b_medium = std::make_shared<NamedDriveFolder>(folders.drive_b);
  } else {
    folders.drive_b_medium = std::make_shared<RemovableVolume>(current_user_name());
  }
  if (!take_setting("VELTRACOR_DRIVE_C", folders.drive_c, false)) {
    // The current directory by its whole name, so that a message naming
    // drive C:'s folder says which one; "." if it has none any more.
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (!error) {
      folders.drive_c = current.string();
    }
  }
  return folders;
}

DriveFolders drive_folders_for_one_run() {
  DriveFolders folders = drive_folders_from_settings();
  folders.drive_b_medium = std::make_shared<PinnedVolume>(std::move(folders.drive_b_medium));
  return folders;
}

}  // namespace console
