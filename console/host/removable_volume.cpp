#include "console/host/removable_volume.h"

#include <dirent.h>
#include <libmount.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "console/screen/codepage437.h"
#include "console/files/pc_name.h"

namespace console {
namespace {

struct TableFree {
  void operator()(libmnt_table* table) const { mnt_unref_table(table); }
};
struct IteratorFree {
  void operator()(libmnt_iter* iterator) const { mnt_free_iter(iterator); }
};
struct FolderClose {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

std::string parent_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The mount points directly under one of `parents`, oldest first: the
// kernel lists mounts in the order they were made.
std::vector<std::string> mounted_under(const std::vector<std::string>& parents,
                                       const std::string& mount_table) {
  std::vector<std::string> targets;
  const std::unique_ptr<libmnt_table, TableFree> table(mnt_new_table());
  const std::unique_ptr<libmnt_iter, IteratorFree> iterator(mnt_new_iter(MNT_ITER_FORWARD));
  if (!table || !iterator || mnt_table_parse_file(table.get(), mount_table.c_str()) != 0) {
    return targets;
  }
  libmnt_fs* fs = nullptr;
  while (mnt_table_next_fs(table.get(), iterator.get(), &fs) == 0) {
    const char* target = mnt_fs_get_target(fs);
    if (target == nullptr) {
      continue;
    }
    const std::string path = target;
    for (const auto& parent : parents) {
      if (parent_of(path) == parent) {
        targets.push_back(path);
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
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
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
