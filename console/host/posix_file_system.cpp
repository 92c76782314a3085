#include "console/host/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <string_view>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/file_descriptor.h"
#include "console/host/open_beneath.h"
#include "console/host/whole_file_writer.h"

namespace console {
namespace {

[[noreturn]] void raise_errno(const std::string& what, const std::string& path) {
  const int saved = errno;
  throw ConsoleError(error_number_for_errno(saved),
                     what + " " + path + ": " + std::strerror(saved));
}

// The entry's type as the folder reports it, so a large folder is listed
// without a stat call per entry; only a symbolic link, and an entry of a
// file system that does not say, is looked at: as the file it leads to
// without leaving the folder.
bool is_regular_entry(int folder_fd, const dirent& entry) {
  if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) {
    return entry.d_type == DT_REG;
  }
  const FileDescriptor file(open_beneath(folder_fd, entry.d_name, O_PATH | O_CLOEXEC));
  struct stat status {};
  return file.is_open() && ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode);
}

// A regular file open for reading.
class PosixInputFile : public InputFile {
 public:
  PosixInputFile(FileDescriptor file, std::string path)
      : file_(std::move(file)), path_(std::move(path)) {}

  std::size_t read_some(char* buffer, std::size_t room) override {
    for (;;) {
      const ssize_t got = ::read(file_.get(), buffer, room);
      if (got >= 0) {
        return static_cast<std::size_t>(got);
      }
      if (errno != EINTR) {
        raise_errno("cannot read", path_);
      }
    }
  }

 private:
  FileDescriptor file_;
  std::string path_;
};

// A folder opened once: every later step works on this very
// folder, so a stick pulled from its mount point in the middle of a save
// never sends the rest of it into the empty mount point left behind.
FileDescriptor open_folder(const std::string& folder) {
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.is_open()) {
    if (errno == ENOENT || errno == ENOTDIR) {
      throw ConsoleError(error::disk_not_ready, "no folder " + folder);
    }
    raise_errno("cannot open the folder", folder);
  }
  return directory;
}

}  // namespace

void PosixFileSystem::list_folder(const std::string& folder, const EntryTaker& each) {
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folder.c_str()), ::closedir);
  if (directory == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR) {
      throw ConsoleError(error::disk_not_ready, "no folder " + folder);
    }
    raise_errno("cannot list", folder);
  }
  errno = 0;
  while (const dirent* entry = ::readdir(directory.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      each({name, is_regular_entry(::dirfd(directory.get()), *entry)});
    }
    errno = 0;
  }
  if (errno != 0) {
    raise_errno("cannot list", folder);
  }
}

int PosixFileSystem::folder_for_reading(const std::string& folder, FileDescriptor& opened) {
  if (folders_ == Folders::opened_each_time) {
    opened = open_folder(folder);
    return opened.get();
  }
  auto held = held_.find(folder);
  if (held == held_.end()) {
    held = held_.emplace(folder, open_folder(folder)).first;
  }
  return held->second.get();
}

std::unique_ptr<InputFile> PosixFileSystem::open_file(const std::string& folder,
                                                      const std::string& name) {
  FileDescriptor opened(-1);
  const int directory = folder_for_reading(folder, opened);
  const std::string path = folder + "/" + name;
  // O_NONBLOCK keeps a FIFO from stalling the open; it is refused below.
  FileDescriptor file(open_beneath(directory, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.is_open()) {
    raise_errno("cannot open", path);
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    raise_errno("cannot examine", path);
  }
  if (!S_ISREG(status.st_mode)) {
    throw ConsoleError(error::path_file_access_error, "not a regular file: " + path);
  }
  return std::make_unique<PosixInputFile>(std::move(file), path);
}

namespace {

// Where a name of a folder is written: the folder open, its path, the name.
struct WrittenPlace {
  FileDescriptor directory;
  std::string folder;
  std::string name;
};

// A symbolic link is written through to the file it leads to while that
// stays beneath the folder, so a shared classroom's MODE.PRG can lead into
// the teachers' own folder and stay a link. A link that leads out of the
// folder, or nowhere a file could be, is replaced itself like any name.
WrittenPlace place_written(FileDescriptor directory, std::string folder, std::string name,
                           int links_left = 40) {
  char target[PATH_MAX];
  const ssize_t length =
      links_left == 0 ? -1 : ::readlinkat(directory.get(), name.c_str(), target, sizeof target);
  if (length <= 0 || static_cast<std::size_t>(length) == sizeof target) {
    return {std::move(directory), std::move(folder), std::move(name)};
  }
  const std::string link(target, static_cast<std::size_t>(length));
  const auto slash = link.rfind('/');
  const std::string subfolder = slash == std::string::npos ? "." : link.substr(0, slash);
  const std::string last = slash == std::string::npos ? link : link.substr(slash + 1);
  FileDescriptor next(
      link.starts_with('/') || last.empty() || last == "." || last == ".."
          ? -1
          : open_beneath(directory.get(), subfolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!next.is_open()) {
    return {std::move(directory), std::move(folder), std::move(name)};
  }
  return place_written(std::move(next), folder + "/" + subfolder, last, links_left - 1);
}

}  // namespace

// The drive's entry is replaced as it is found once the links beneath the
// folder are followed: its data never goes through a link out of the folder.
void PosixFileSystem::replace_file(const std::string& named_folder, const std::string& named,
                                   std::string_view bytes) {
  const WrittenPlace place = place_written(open_folder(named_folder), named_folder, named);
  WholeFileWriter file(place.directory.get(), place.name, place.folder + "/" + place.name,
                       {.target = WholeFileOptions::Target::entry_in_folder});
  file.write(bytes);
  file.commit();
  remove_stale_temporaries(place.directory.get());
}

}  // namespace console
