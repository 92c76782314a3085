#include "console/files/drives.h"

#include <algorithm>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/files/pc_name.h"
#include "console/screen/codepage437.h"

namespace console {
namespace {

using Entries = std::vector<FileSystem::Entry>;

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

// The entry a name resolves to, by the one rule that reading, saving and
// opening share: the exact spelling when the folder has it, else the first
// spelling of the same 8.3 name in byte order, so the choice never depends
// on the folder's order. A match that is no regular file (a folder, a link
// leading out of the folder) cannot be used as one.
const FileSystem::Entry* find_entry(Entries& entries, const std::string& exact,
                                    const ShortName& name) {
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  const FileSystem::Entry* chosen = nullptr;
  const FileSystem::Entry* unusable = nullptr;
  for (const auto& entry : entries) {
    if (pc_name_of(entry) != name) {
      continue;
    }
    if (!entry.regular_file) {
      unusable = &entry;
    } else if (entry.name == exact) {
      return &entry;
    } else if (chosen == nullptr) {
      chosen = &entry;
    }
  }
  if (chosen == nullptr && unusable != nullptr) {
    throw ConsoleError(error::path_file_access_error, "not a regular file: " + unusable->name);
  }
  return chosen;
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
  auto entries = file_system_.list_folder(resolved.folder);
  if (const auto* entry = find_entry(entries, exact_spelling(path), resolved.name)) {
    resolved.host_name = entry->name;
  }
  return resolved;
}

namespace {

// A miss that the rule may still answer with another spelling.
bool another_spelling_may_do(const ConsoleError& e) {
  return e.number() == error::file_not_found || e.number() == error::path_file_access_error;
}

}  // namespace

std::optional<std::string> Drives::listed_spelling(const std::string& folder,
                                                   const std::string& exact) const {
  if (folder != listed_.folder) {
    return std::nullopt;
  }
  const auto found = listed_.host_names.find(exact);
  return found == listed_.host_names.end() ? std::nullopt : std::optional(found->second);
}

std::unique_ptr<InputFile> Drives::open_file(std::string_view pc_path) {
  // The exact spelling comes first by the rule, so when it is there it is
  // the answer without a folder scan.
  const auto path = split_pc_path(pc_path);
  name_or_raise(path.name);
  const std::string folder = folder_of(path.drive);
  const std::string exact = exact_spelling(path);
  // A name the listing found only in another spelling is opened by it.
  if (const auto listed = listed_spelling(folder, exact)) {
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

void Drives::remember_spellings(const std::string& folder, std::vector<FileSystem::Entry>& entries,
                                const NamePattern& pattern) {
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  listed_ = {folder, {}};
  std::vector<std::string> spelt_as_on_the_pc;
  for (const auto& entry : entries) {
    const auto name = entry.regular_file ? pc_name_of(entry) : std::nullopt;
    if (!name || !pattern.matches(*name)) {
      continue;
    }
    std::string pc_spelling = cp437::to_utf8(name->text());
    if (entry.name == pc_spelling) {
      spelt_as_on_the_pc.push_back(std::move(pc_spelling));
    } else {
      listed_.host_names.try_emplace(std::move(pc_spelling), entry.name);
    }
  }
  // Where the PC's own spelling is there, it is the rule's answer.
  for (const std::string& name : spelt_as_on_the_pc) {
    listed_.host_names.erase(name);
  }
}

std::vector<std::string> Drives::list(std::string_view pc_pattern, bool unusable_too) {
  const auto path = split_pc_path(pc_pattern);
  const NamePattern pattern(path.name);
  const std::string folder = folder_of(path.drive);
  std::vector<FileSystem::Entry> entries = file_system_.list_folder(folder);
  remember_spellings(folder, entries, pattern);
  std::vector<std::string> names;
  for (const auto& entry : entries) {
    const auto name = entry.regular_file || unusable_too ? pc_name_of(entry) : std::nullopt;
    if (name && pattern.matches(*name)) {
      names.push_back(name->text());
    }
  }
  if (names.empty()) {
    throw ConsoleError(error::file_not_found, "no file matches " + std::string(pc_pattern));
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace console
