/*
 * Tells whether a folder can serve as a drive at this moment by comparing the fstab mount points
 * with what is mounted. Both lists are read afresh on each call, so a medium that came or went
 * since the last call is noticed.
 */
#include "console/host/named_drive_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "console/host/mount_table.h"

namespace console {
namespace {

bool contains(const std::vector<std::string>& folders, const std::string& folder) {
  return std::find(folders.begin(), folders.end(), folder) != folders.end();
}

// The folder with its links followed, as the mount table names it.
std::string real_path_of(const std::string& folder) {
  std::error_code error;
  const auto path = std::filesystem::canonical(folder, error);
  // A folder that cannot be resolved, for instance because it does not exist, keeps its given name
  // instead of raising an error.
  return error ? folder : path.string();
}

}  // namespace

NamedDriveFolder::NamedDriveFolder(std::string folder, std::string mount_table)
    : folder_(std::move(folder)), mount_table_(std::move(mount_table)) {}

std::optional<std::string> NamedDriveFolder::current_folder() {
  const std::string real_path = real_path_of(folder_);
  const auto mount_points = fstab_mount_points();
  // fstab may name either the link or its target, so both spellings are tried. If fstab cannot be
  // read, the list is empty and the folder counts as a plain one.
  const bool is_mount_point = contains(mount_points, folder_) || contains(mount_points, real_path);
  if (is_mount_point && !contains(mounted_folders(mount_table_), real_path)) {
    return std::nullopt;
  }
  return folder_;
}

}  // namespace console
