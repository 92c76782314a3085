/*
 * Listing, opening and replacing each begin in enter, which records the call and runs the oldest
 * action queued for that kind. Only then does the operation turn to the backing file system or,
 * without one, to the folders in memory. An action that throws therefore ends the operation before
 * it reaches either, while one that returns lets it go on. The queues are separate for each kind,
 * so an action put in for an open waits through listings and replacements.
 */
#include "tests/fakes/fake_file_system.h"

#include <algorithm>
#include <new>
#include <utility>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/files/string_input_file.h"

namespace test {

void FakeFileSystem::list_folder(const std::string& folder, const EntryTaker& each) {
  enter(Call::list, folder + "/");
  if (backing_ != nullptr) {
    backing_->list_folder(folder, each);
    return;
  }
  const auto found = folders.find(folder);
  if (found == folders.end()) {
    throw console::ConsoleError(console::error::disk_not_ready, "no folder " + folder);
  }
  for (const auto& [name, file] : found->second) {
    each({name, file.regular_file});
  }
}

std::unique_ptr<console::InputFile> FakeFileSystem::open_file(const std::string& folder,
                                                              const std::string& name) {
  enter(Call::open, folder + "/" + name);
  if (backing_ != nullptr) {
    return backing_->open_file(folder, name);
  }
  const File& file = memory_file(folder, name);
  if (!file.regular_file) {
    throw console::ConsoleError(console::error::path_file_access_error,
                                "not a file: " + folder + "/" + name);
  }
  return std::make_unique<console::StringInputFile>(file.bytes);
}

void FakeFileSystem::replace_file(const std::string& folder, const std::string& name,
                                  std::string_view bytes) {
  enter(Call::replace, folder + "/" + name);
  if (backing_ != nullptr) {
    backing_->replace_file(folder, name, bytes);
    return;
  }
  const auto found = folders.find(folder);
  if (found == folders.end()) {
    throw console::ConsoleError(console::error::disk_not_ready, "no folder " + folder);
  }
  // The folder must exist already, but the file need not: the entry is created or overwritten
  // whole. Since File defaults to regular_file true, replacing an entry that was not a regular
  // file turns it into one.
  found->second[name] = File{std::string(bytes)};
}

// As on a real folder: a missing folder is 71, a missing file 53.
const FakeFileSystem::File& FakeFileSystem::memory_file(const std::string& folder,
                                                        const std::string& name) const {
  const auto found = folders.find(folder);
  if (found == folders.end()) {
    throw console::ConsoleError(console::error::disk_not_ready, "no folder " + folder);
  }
  const auto file = found->second.find(name);
  if (file == found->second.end()) {
    throw console::ConsoleError(console::error::file_not_found, "no file " + folder + "/" + name);
  }
  // The reference points into `folders`, so it holds only as long as the entry is not erased.
  return file->second;
}

void FakeFileSystem::fail(Call call, int number, int times) {
  // Each failure is its own queue entry: with nothing else waiting, fail(Call::open, 53, 2) makes
  // the next two opens throw 53 and lets the third through. A count of 0 queues nothing.
  for (int i = 0; i < times; ++i) {
    put_in_[call].push_back(
        [number] { throw console::ConsoleError(number, "failure put in by the test"); });
  }
}

void FakeFileSystem::run_out_of_memory(Call call, int times) {
  for (int i = 0; i < times; ++i) {
    put_in_[call].push_back([] { throw std::bad_alloc(); });
  }
}

void FakeFileSystem::before_next(Call call, std::function<void()> action) {
  put_in_[call].push_back(std::move(action));
}

void FakeFileSystem::enter(Call call, std::string path) {
  // Recorded before the action runs, so calls that fail still show up in count and paths.
  calls.push_back({call, std::move(path)});
  auto& waiting = put_in_[call];
  if (!waiting.empty()) {
    // The action leaves the queue before it runs, because it may throw; left at the front, it
    // would strike the next call too. This also lets an action queue another one, or call this
    // file system itself, without being run again.
    const auto action = std::move(waiting.front());
    waiting.pop_front();
    action();
  }
}

int FakeFileSystem::count(Call call) const {
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const Recorded& r) { return r.call == call; }));
}

std::vector<std::string> FakeFileSystem::paths(Call call) const {
  std::vector<std::string> found;
  for (const Recorded& r : calls) {
    if (r.call == call) {
      found.push_back(r.path);
    }
  }
  return found;
}

std::vector<std::string> FakeFileSystem::paths() const {
  std::vector<std::string> found;
  for (const Recorded& r : calls) {
    found.push_back(r.path);
  }
  return found;
}

}  // namespace test
