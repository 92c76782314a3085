#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/files/file_system.h"

namespace test {

// The file-system seam for the tests: folders in memory, or the calls
// passed on to another file system (the host's folders, for faults that
// real files show). Either way every call is recorded, and failures that
// no real disk gives on request are put in on demand.
class FakeFileSystem : public console::FileSystem {
 public:
  enum class Call { list, open, replace };

  struct File {
    std::string bytes;
    bool regular_file = true;
  };

  struct Recorded {
    Call call;
    // folder/name; folder/ for a listing.
    std::string path;
  };

  // Folders in memory, in `folders`.
  FakeFileSystem() = default;
  // Every call passed on to `backing` once recorded; `folders` go unused.
  explicit FakeFileSystem(console::FileSystem& backing) : backing_(&backing) {}

  void list_folder(const std::string& folder, const EntryTaker& each) override;
  std::unique_ptr<console::InputFile> open_file(const std::string& folder,
                                                const std::string& name) override;
  void replace_file(const std::string& folder, const std::string& name,
                    std::string_view bytes) override;

  // What is put in for a kind of call is taken by its next calls, one
  // each, in the order it was put in.
  // `times` calls of `call` raise ConsoleError `number`.
  void fail(Call call, int number, int times = 1);
  // `times` calls of `call` find no memory, as an allocation anywhere below
  // them would.
  void run_out_of_memory(Call call, int times = 1);
  // One call of `call` runs `action` first, then goes on.
  void before_next(Call call, std::function<void()> action);

  int count(Call call) const;
  // The paths of the recorded calls, of one kind or of all.
  std::vector<std::string> paths(Call call) const;
  std::vector<std::string> paths() const;

  std::map<std::string, std::map<std::string, File>> folders;
  std::vector<Recorded> calls;

 private:
  // Records the call and runs what was put in for it.
  void enter(Call call, std::string path);
  const File& memory_file(const std::string& folder, const std::string& name) const;

  console::FileSystem* backing_ = nullptr;
  std::map<Call, std::deque<std::function<void()>>> put_in_;
};

}  // namespace test
