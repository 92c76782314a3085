#include "console/host/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <string_view>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/file_descriptor.h"
#include "console/host/open_beneath.h"

namespace console {
namespace {

struct ErrnoNumber {
  int errno_value;
  int number;
};
// How the host's failures read on the PC; anything else is a device I/O
// error.
// clang-format off
constexpr ErrnoNumber errno_numbers[] = {
  {ENOENT,       error::file_not_found},
  {EACCES,       error::permission_denied},
  {EPERM,        error::permission_denied},
  {EROFS,        error::permission_denied},
  {EBUSY,        error::permission_denied},
  {ETXTBSY,      error::permission_denied},
  {EAGAIN,       error::permission_denied},
  {ENOSPC,       error::disk_full},
  {EDQUOT,       error::disk_full},
  {EFBIG,        error::disk_full},
  {EIO,          error::disk_media_error},
  {ENOMEM,       error::out_of_memory},
  {EMFILE,       error::too_many_files},
  {ENFILE,       error::too_many_files},
  {EMLINK,       error::too_many_files},
  {ENOMEDIUM,    error::disk_not_ready},
  {ENXIO,        error::disk_not_ready},
  {ENODEV,       error::disk_not_ready},
  {ESTALE,       error::disk_not_ready},
  {ETIMEDOUT,    error::device_timeout},
  {EISDIR,       error::path_file_access_error},
  {ELOOP,        error::path_file_access_error},
  {EXDEV,        error::path_file_access_error},  // a link leading out of its folder
  {ENOTDIR,      error::path_not_found},
  {ENAMETOOLONG, error::bad_file_name},
  {EINVAL,       error::bad_file_name},
};
// clang-format on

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

// A hidden name that is no 8.3 name, so a left-over never shows on a drive.
constexpr char temporary_name_template[] = ".veltracor-XXXXXX";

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

// A save cut short by a kill leaves its temporary file behind. One that
// has not changed for an hour belongs to no save still under way, so the
// next save in the folder removes it; failing to is of no consequence.
constexpr time_t stale_temporary_seconds = 3600;

bool is_temporary_name(std::string_view name) {
  constexpr std::string_view prefix(temporary_name_template, sizeof temporary_name_template - 7);
  return name.size() == sizeof temporary_name_template - 1 && name.starts_with(prefix);
}

void remove_stale_temporaries(int folder_fd) {
  const int listing_fd = ::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* directory = listing_fd < 0 ? nullptr : ::fdopendir(listing_fd);
  if (directory == nullptr) {
    if (listing_fd >= 0) {
      ::close(listing_fd);
    }
    return;
  }
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(directory)) {
    struct stat status {};
    if (is_temporary_name(entry->d_name) &&
        ::fstatat(::dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && now - status.st_mtime > stale_temporary_seconds) {
      ::unlinkat(::dirfd(directory), entry->d_name, 0);
    }
  }
  ::closedir(directory);
}

// A rename needs only the folder's permission, so a file that may not be
// written is refused here, as the PC refused a read-only file: one without
// a write bit even for root, or one this user may not write.
void refuse_read_only(int folder_fd, const std::string& name, const std::string& target) {
  struct stat status {};
  if (::fstatat(folder_fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(status.st_mode)) {
    return;
  }
  if ((status.st_mode & 0222) == 0 || ::faccessat(folder_fd, name.c_str(), W_OK, 0) != 0) {
    throw ConsoleError(error::permission_denied, "read-only file " + target);
  }
}

// A name of the temporary files' form with six random letters and digits.
std::string random_temporary_name(const std::string& folder) {
  constexpr std::string_view letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6];
  if (::getrandom(random, sizeof random, 0) != sizeof random) {
    raise_errno("no random name for a file in", folder);
  }
  std::string name = temporary_name_template;
  for (std::size_t i = 0; i < sizeof random; ++i) {
    name[name.size() - sizeof random + i] = letters[random[i] % letters.size()];
  }
  return name;
}

// mkstemp within a folder descriptor. Created with 0666, so that the
// user's umask, or a default ACL of a shared folder, decides a new file's
// permissions as for any file the user makes.
int create_temporary(int folder_fd, const std::string& folder, std::string& name) {
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    name = random_temporary_name(folder);
    const int fd = ::openat(folder_fd, name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      return fd;
    }
    if (errno != EEXIST) {
      break;
    }
  }
  raise_errno("cannot create a file in", folder);
}

// Keeping the group and mode is a courtesy: a user outside the file's
// group cannot give it away (EPERM), and FAT, exFAT and some shares keep
// no owner or mode at all (ENOSYS, ENOTSUP), which must not stop a save.
bool ownership_not_kept_here(int errno_value) {
  return errno_value == EPERM || errno_value == ENOSYS || errno_value == ENOTSUP ||
         errno_value == EOPNOTSUPP;
}

// A replaced file keeps its group and permission bits, so that in a folder
// shared by a group every member may replace it in turn.
void take_over_group_and_mode(int folder_fd, const std::string& name, FileDescriptor& file,
                              const std::string& path) {
  struct stat replaced {};
  if (::fstatat(folder_fd, name.c_str(), &replaced, 0) != 0 || !S_ISREG(replaced.st_mode)) {
    return;
  }
  if (::fchown(file.get(), static_cast<uid_t>(-1), replaced.st_gid) != 0 &&
      !ownership_not_kept_here(errno)) {
    raise_errno("cannot set the group of", path);
  }
  // After the group, since a change of group clears the set-group-ID bit.
  if (::fchmod(file.get(), replaced.st_mode & 0777) != 0 && !ownership_not_kept_here(errno)) {
    raise_errno("cannot set the permissions of", path);
  }
}

void write_durably(FileDescriptor& file, const std::string& path, std::string_view bytes) {
  if (!write_all(file.get(), bytes)) {
    raise_errno("cannot write", path);
  }
  if (::fsync(file.get()) != 0) {
    raise_errno("cannot flush", path);
  }
  if (!file.close()) {
    raise_errno("cannot close", path);
  }
}

// Makes the rename itself survive a power cut. Some file systems cannot
// sync a folder (EINVAL); the rename has happened all the same.
void sync_folder(int folder_fd, const std::string& folder) {
  if (::fsync(folder_fd) != 0 && errno != EINVAL) {
    raise_errno("cannot flush the folder", folder);
  }
}

}  // namespace

int error_number_for_errno(int errno_value) {
  for (const auto& entry : errno_numbers) {
    if (entry.errno_value == errno_value) {
      return entry.number;
    }
  }
  return error::device_io_error;
}

std::vector<FileSystem::Entry> PosixFileSystem::list_folder(const std::string& folder) {
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR) {
      throw ConsoleError(error::disk_not_ready, "no folder " + folder);
    }
    raise_errno("cannot list", folder);
  }
  std::vector<Entry> entries;
  errno = 0;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") {
      entries.push_back({name, is_regular_entry(::dirfd(directory), *entry)});
    }
    errno = 0;
  }
  const int read_errno = errno;
  ::closedir(directory);
  if (read_errno != 0) {
    errno = read_errno;
    raise_errno("cannot list", folder);
  }
  return entries;
}

std::unique_ptr<InputFile> PosixFileSystem::open_file(const std::string& folder,
                                                      const std::string& name) {
  const FileDescriptor directory = open_folder(folder);
  const std::string path = folder + "/" + name;
  // O_NONBLOCK keeps a FIFO from stalling the open; it is refused below.
  FileDescriptor file(open_beneath(directory.get(), name, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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

void PosixFileSystem::replace_file(const std::string& named_folder, const std::string& named,
                                   std::string_view bytes) {
  const WrittenPlace place = place_written(open_folder(named_folder), named_folder, named);
  const FileDescriptor& directory = place.directory;
  const std::string& folder = place.folder;
  const std::string& name = place.name;
  const std::string target = folder + "/" + name;
  refuse_read_only(directory.get(), name, target);
  std::string temporary;
  FileDescriptor file(create_temporary(directory.get(), folder, temporary));
  const std::string temporary_path = folder + "/" + temporary;
  try {
    take_over_group_and_mode(directory.get(), name, file, temporary_path);
    write_durably(file, temporary_path, bytes);
    if (::renameat(directory.get(), temporary.c_str(), directory.get(), name.c_str()) != 0) {
      raise_errno("cannot rename to", target);
    }
  } catch (const ConsoleError&) {
    ::unlinkat(directory.get(), temporary.c_str(), 0);
    throw;
  }
  sync_folder(directory.get(), folder);
  remove_stale_temporaries(directory.get());
}

}  // namespace console
