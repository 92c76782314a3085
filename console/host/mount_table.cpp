#include "console/host/mount_table.h"

#include <dlfcn.h>
#include <libmount.h>

#include <memory>

namespace console {
namespace {

// libmount and the libraries it pulls in (blkid, selinux, pcre2) cost
// gradora a megabyte of resident memory all day, while only drive B:
// needs them; so the library is loaded at the first look at the mount
// table, and kept for the rest of the run.
struct LibMount {
  decltype(&mnt_new_table) new_table = nullptr;
  decltype(&mnt_unref_table) unref_table = nullptr;
  decltype(&mnt_new_iter) new_iter = nullptr;
  decltype(&mnt_free_iter) free_iter = nullptr;
  decltype(&mnt_table_next_fs) table_next_fs = nullptr;
  decltype(&mnt_fs_get_target) fs_get_target = nullptr;
  decltype(&mnt_table_parse_file) table_parse_file = nullptr;
  decltype(&mnt_table_parse_fstab) table_parse_fstab = nullptr;

  bool loaded() const {
    return new_table && unref_table && new_iter && free_iter && table_next_fs && fs_get_target &&
           table_parse_file && table_parse_fstab;
  }
};

template <typename Function>
void bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
}

LibMount load_libmount() {
  LibMount lib;
  void* library = ::dlopen("libmount.so.1", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    return lib;
  }
  bind(library, "mnt_new_table", lib.new_table);
  bind(library, "mnt_unref_table", lib.unref_table);
  bind(library, "mnt_new_iter", lib.new_iter);
  bind(library, "mnt_free_iter", lib.free_iter);
  bind(library, "mnt_table_next_fs", lib.table_next_fs);
  bind(library, "mnt_fs_get_target", lib.fs_get_target);
  bind(library, "mnt_table_parse_file", lib.table_parse_file);
  bind(library, "mnt_table_parse_fstab", lib.table_parse_fstab);
  return lib;
}

// Null when libmount is missing: then no table can be read.
const LibMount* libmount() {
  static const LibMount lib = load_libmount();
  return lib.loaded() ? &lib : nullptr;
}

// libmount unescapes the targets (a blank is \040 in the files).
template <typename Parse>
std::vector<std::string> targets_of(Parse parse) {
  std::vector<std::string> targets;
  const LibMount* lib = libmount();
  if (lib == nullptr) {
    return targets;
  }
  const auto free_table = [lib](libmnt_table* table) { lib->unref_table(table); };
  const auto free_iterator = [lib](libmnt_iter* iterator) { lib->free_iter(iterator); };
  const std::unique_ptr<libmnt_table, decltype(free_table)> table(lib->new_table(), free_table);
  const std::unique_ptr<libmnt_iter, decltype(free_iterator)> iterator(
      lib->new_iter(MNT_ITER_FORWARD), free_iterator);
  if (!table || !iterator || parse(*lib, table.get()) != 0) {
    return targets;
  }
  libmnt_fs* fs = nullptr;
  while (lib->table_next_fs(table.get(), iterator.get(), &fs) == 0) {
    if (const char* target = lib->fs_get_target(fs)) {
      targets.emplace_back(target);
    }
  }
  return targets;
}

}  // namespace

std::vector<std::string> mounted_folders(const std::string& mount_table) {
  return targets_of([&](const LibMount& lib, libmnt_table* table) {
    return lib.table_parse_file(table, mount_table.c_str());
  });
}

std::vector<std::string> fstab_mount_points() {
  return targets_of([](const LibMount& lib, libmnt_table* table) {
    return lib.table_parse_fstab(table, nullptr);
  });
}

}  // namespace console
