#include "console/host/mount_table.h"

#include <libmount.h>

#include <memory>

namespace console {
namespace {

struct TableFree {
  void operator()(libmnt_table* table) const { mnt_unref_table(table); }
};
struct IteratorFree {
  void operator()(libmnt_iter* iterator) const { mnt_free_iter(iterator); }
};

// libmount unescapes the targets (a blank is \040 in the files).
template <typename Parse>
std::vector<std::string> targets_of(Parse parse) {
  std::vector<std::string> targets;
  const std::unique_ptr<libmnt_table, TableFree> table(mnt_new_table());
  const std::unique_ptr<libmnt_iter, IteratorFree> iterator(mnt_new_iter(MNT_ITER_FORWARD));
  if (!table || !iterator || parse(table.get()) != 0) {
    return targets;
  }
  libmnt_fs* fs = nullptr;
  while (mnt_table_next_fs(table.get(), iterator.get(), &fs) == 0) {
    if (const char* target = mnt_fs_get_target(fs)) {
      targets.emplace_back(target);
    }
  }
  return targets;
}

}  // namespace

std::vector<std::string> mounted_folders(const std::string& mount_table) {
  return targets_of(
      [&](libmnt_table* table) { return mnt_table_parse_file(table, mount_table.c_str()); });
}

std::vector<std::string> fstab_mount_points() {
  return targets_of([](libmnt_table* table) { return mnt_table_parse_fstab(table, nullptr); });
}

}  // namespace console
