#include "console/files/drives.h"

#include <algorithm>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/files/pc_name.h"
#include "console/screen/codepage437.h"

namespace console {
namespace {

ShortName name_or_raise(std::string_view cp437_name) {
  auto name = parse_short_name(cp437_name);
  if (!name) {
    throw ConsoleError(error::bad_file_name, "bad file name \"" + std::string(cp437_name) + "\"");
  }
  return std::move(*name);
}

// Host names are UTF-8; one that the code page cannot spell, or that is
// no 8.3 name, does not exist for the PC.
std::optional<ShortName> pc_name_of(const FileSystem::Entry& entry) {
  return parse_short_name(cp437::from_utf8(entry.name));
}

// The spelling a PC name has on the host, letter for letter.
std::string exact_spelling(const PcPath& path) { return cp437::to_utf8(path.name); }

// The host name a name resolves to, by the one rule that reading, saving
// and opening share: the exact spelling when the folder has it, else the
// first spelling of the same 8.3 name in byte order, so the choice never
// depends on the folder's order. A match that is no regular file (a
// folder, a link leading out of the folder) cannot be used as one.
std::optional<std::string> host_name_by_the_rule(FileSystem& file_system, const std::string& folder,
                                                 const std::string& exact, const ShortName& name) {
  bool exact_there = false;
  std::optional<std::string> first_other;
  std::optional<std::string> unusable;
  file_system.list_folder(folder, [&](const FileSystem::Entry& entry) {
    if (exact_there || pc_name_of(entry) != name) {
      return;
    }
    if (!entry.regular_file) {
      unusable = std::string(entry.name);
    } else if (entry.name == exact) {
      exact_there = true;
    } else if (!first_other || entry.name < *first_other) {
      first_other = std::string(entry.name);
    }
  });
  if (exact_there) {
    return exact;
  }
  if (!first_other && unusable) {
    throw ConsoleError(error::path_file_access_error, "not a regular file: " + *unusable);
  }
  return first_other;
}

}  // namespace

Drives::Drives(FileSystem& file_system, DriveFolders folders)
    : file_system_(file_system), folders_(std::move(folders)) {}

std::string Drives::folder_of(char drive) const {
  if (drive != 'B') {
    return folders_.drive_c;
  }
  auto folder = folders_.drive_b_medium ? folders_.drive_b_medium->current_folder()
                                        : std::optional<std::string>(folders_.drive_b);
  if (!folder || folder->empty()) {
    throw ConsoleError(error::disk_not_ready, "no medium in drive B:");
  }
  return std::move(*folder);
}

std::string Drives::folder_of(std::string_view pc_path) const {
  return folder_of(split_pc_path(pc_path).drive);
}

Drives::Resolved Drives::resolve(std::string_view pc_path) {
  const auto path = split_pc_path(pc_path);
  Resolved resolved{folder_of(path.drive), name_or_raise(path.name), std::nullopt};
  resolved.host_name =
      host_name_by_the_rule(file_system_, resolved.folder, exact_spelling(path), resolved.name);
  return resolved;
}

namespace {

// A miss that the rule may still answer with another spelling.
bool another_spelling_may_do(const ConsoleError& e) {
  return e.number() == error::file_not_found || e.number() == error::path_file_access_error;
}

std::string_view spelling_at(const std::string& host_names, std::uint32_t at) {
  return host_names.c_str() + at;
}

}  // namespace

std::optional<std::string> Drives::listed_spelling(const std::string& folder,
                                                   const ListedName& name) const {
  if (folder != listed_.folder) {
    return std::nullopt;
  }
  const auto& by_name = listed_.by_name;
  const auto found =
      std::lower_bound(by_name.begin(), by_name.end(), name,
                       [](const auto& entry, const auto& n) { return entry.first < n; });
  if (found == by_name.end() || found->first != name) {
    return std::nullopt;
  }
  return std::string(spelling_at(listed_.host_names, found->second));
}

std::unique_ptr<InputFile> Drives::open_file(std::string_view pc_path) {
  // The exact spelling comes first by the rule, so when it is there it is
  // the answer without a folder scan.
  const auto path = split_pc_path(pc_path);
  const ShortName name = name_or_raise(path.name);
  const std::string folder = folder_of(path.drive);
  const std::string exact = exact_spelling(path);
  // A name the listing found only in another spelling is opened by it;
  // the listing knows names as the PC spells them.
  const auto listed = exact == cp437::to_utf8(name.text())
                          ? listed_spelling(folder, ListedName(name))
                          : std::nullopt;
  if (listed) {
    try {
      return file_system_.open_file(folder, *listed);
    } catch (const ConsoleError& e) {
      if (!another_spelling_may_do(e)) {
        throw;
      }
    }
  }
  try {
    return file_system_.open_file(folder, exact);
  } catch (const ConsoleError& e) {
    if (!another_spelling_may_do(e)) {
      throw;
    }
  }
  const auto resolved = resolve(pc_path);
  if (!resolved.host_name) {
    throw ConsoleError(error::file_not_found, "no file " + std::string(pc_path));
  }
  return file_system_.open_file(resolved.folder, *resolved.host_name);
}

void Drives::check_replaceable(std::string_view pc_path) { resolve(pc_path); }

void Drives::replace_file(std::string_view pc_path, std::string_view bytes) {
  listed_ = {};
  const auto resolved = resolve(pc_path);
  // A new file gets the upper-case name, as the PC wrote it in its folder.
  file_system_.replace_file(
      resolved.folder, resolved.host_name.value_or(cp437::to_utf8(resolved.name.text())), bytes);
  // A medium taken out between finding its folder and the save may have
  // left the save in the empty mount point: it counts once the medium is
  // seen in again.
  if (split_pc_path(pc_path).drive == 'B' && folders_.drive_b_medium &&
      folder_of('B') != resolved.folder) {
    throw ConsoleError(error::disk_not_ready, "drive B: changed during the save");
  }
}

namespace {

// Of the names the scan found in another spelling than the PC's, those
// whose PC spelling is not there too (`names`, sorted, has every regular
// file of the listing once), each kept with its first spelling in byte
// order, as the rule chooses.
void keep_what_the_rule_chooses(std::vector<std::pair<ListedName, std::uint32_t>>& by_name,
                                const std::string& host_names,
                                const std::vector<ListedName>& names) {
  std::sort(by_name.begin(), by_name.end(), [&](const auto& a, const auto& b) {
    return a.first != b.first
               ? a.first < b.first
               : spelling_at(host_names, a.second) < spelling_at(host_names, b.second);
  });
  auto kept = by_name.begin();
  for (auto group = by_name.begin(); group != by_name.end();) {
    const auto group_end = std::find_if(
        group, by_name.end(), [&](const auto& entry) { return entry.first != group->first; });
    const auto [first, last] = std::equal_range(names.begin(), names.end(), group->first);
    const bool pc_spelling_there = last - first > group_end - group;
    if (!pc_spelling_there) {
      *kept++ = *group;
    }
    group = group_end;
  }
  by_name.erase(kept, by_name.end());
  by_name.shrink_to_fit();
}

}  // namespace

std::vector<ListedName> Drives::list(std::string_view pc_pattern, bool unusable_too) {
  const auto path = split_pc_path(pc_pattern);
  const NamePattern pattern(path.name);
  const std::string folder = folder_of(path.drive);
  listed_ = {};
  // One scan keeps a name a file, in place; a host spelling only where it
  // is not the PC's own.
  std::vector<ListedName> names;
  std::vector<ListedName> unusable;
  ListedSpellings spellings{folder, {}, {}};
  file_system_.list_folder(folder, [&](const FileSystem::Entry& entry) {
    const auto name = pc_name_of(entry);
    if (!name || !pattern.matches(*name)) {
      return;
    }
    if (!entry.regular_file) {
      if (unusable_too) {
        unusable.emplace_back(*name);
      }
      return;
    }
    names.emplace_back(*name);
    if (entry.name != cp437::to_utf8(names.back().view())) {
      spellings.by_name.emplace_back(names.back(),
                                     static_cast<std::uint32_t>(spellings.host_names.size()));
      spellings.host_names.append(entry.name).push_back('\0');
    }
  });
  std::sort(names.begin(), names.end());
  keep_what_the_rule_chooses(spellings.by_name, spellings.host_names, names);
  listed_ = std::move(spellings);
  names.insert(names.end(), unusable.begin(), unusable.end());
  if (names.empty()) {
    throw ConsoleError(error::file_not_found, "no file matches " + std::string(pc_pattern));
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace console
