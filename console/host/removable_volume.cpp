#include "console/host/removable_volume.h"

#include <dirent.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "console/files/pc_name.h"
#include "console/host/mount_table.h"
#include "console/screen/codepage437.h"

namespace console {
namespace {

struct FolderClose {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

std::string parent_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The mount table names mount points with every link resolved, so a
// /media/USER that links to another disk is looked for under its target
// too; looked up afresh each time, since the link may change.
std::vector<std::string> with_links_resolved(const std::vector<std::string>& folders) {
  std::vector<std::string> resolved = folders;
  for (const auto& folder : folders) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr),
                                                           &std::free);
    if (real && folder != real.get()) {
      resolved.emplace_back(real.get());
    }
  }
  return resolved;
}

// The mount points directly under one of `parents`, oldest first.
std::vector<std::string> mounted_under(const std::vector<std::string>& parents,
                                       const std::string& mount_table) {
  const std::vector<std::string> resolved_parents = with_links_resolved(parents);
  std::vector<std::string> targets;
  for (const auto& target : mounted_folders(mount_table)) {
    for (const auto& parent : resolved_parents) {
      if (parent_of(target) == parent) {
        targets.push_back(target);
        break;
      }
    }
  }
  return targets;
}

bool is_quiz_data(const char* host_name) {
  const auto name = parse_short_name(cp437::from_utf8(host_name));
  return name && (name->text() == "MODE.PRG" || name->extension == "ECG");
}

// A stick that holds the quiz's files is the one the teacher means.
bool holds_quiz_data(const std::string& folder) {
  const std::unique_ptr<DIR, FolderClose> directory(::opendir(folder.c_str()));
  if (!directory) {
    return false;
  }
  while (const dirent* entry = ::readdir(directory.get())) {
    if (is_quiz_data(entry->d_name)) {
      return true;
    }
  }
  return false;
}

}  // namespace

RemovableVolume::RemovableVolume(const std::string& user, std::string mount_table)
    : mount_parents_{"/media/" + user, "/run/media/" + user},
      mount_table_(std::move(mount_table)) {}

std::optional<std::string> RemovableVolume::current_folder() {
  const auto targets = mounted_under(mount_parents_, mount_table_);
  for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
    if (holds_quiz_data(*target)) {
      return *target;
    }
  }
  if (targets.empty()) {
    return std::nullopt;
  }
  return targets.back();
}

std::string current_user_name() {
  const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr) {
    return found->pw_name;
  }
  // A user without a passwd entry (some containers) is known by name only
  // to the desktop's session.
  const char* user = std::getenv("USER");
  return user != nullptr ? user : std::to_string(::getuid());
}

}  // namespace console
