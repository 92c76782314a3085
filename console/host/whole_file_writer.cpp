#include "console/host/whole_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

#include "console/console_error.h"
#include "console/host/errno_number.h"

namespace console {
namespace {

// A hidden name that is no 8.3 name, so a left-over never shows on a drive.
constexpr char temporary_name_template[] = ".veltracor-XXXXXX";
constexpr std::size_t random_letters = 6;
constexpr int most_links = 40;  // as the kernel's own limit
constexpr int most_numbered_names = 10'000;
constexpr time_t stale_temporary_seconds = 3600;

std::string folder_part(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_part(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name to try at `attempt` (from 1): "NAME.EXT", "NAME-2.EXT" ...
std::string numbered_name(const std::string& name, int attempt) {
  if (attempt == 1) {
    return name;
  }
  const std::size_t dot = name.rfind('.');
  const bool has_extension = dot != std::string::npos && dot != 0;
  const std::string stem = has_extension ? name.substr(0, dot) : name;
  const std::string extension = has_extension ? name.substr(dot) : "";
  return stem + "-" + std::to_string(attempt) + extension;
}

std::string random_temporary_name() {
  constexpr std::string_view letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[random_letters];
  if (::getrandom(random, sizeof random, 0) != sizeof random) {
    return {};
  }
  std::string name = temporary_name_template;
  for (std::size_t i = 0; i < random_letters; ++i) {
    name[name.size() - random_letters + i] = letters[random[i] % letters.size()];
  }
  return name;
}

bool is_temporary_name(std::string_view name) {
  constexpr std::string_view prefix(temporary_name_template,
                                    sizeof temporary_name_template - 1 - random_letters);
  return name.size() == sizeof temporary_name_template - 1 && name.starts_with(prefix);
}

// Keeping the group and mode is a courtesy: a user outside the file's
// group cannot give it away (EPERM), and FAT, exFAT and some shares keep
// no owner or mode at all (ENOSYS, ENOTSUP), which must not stop a write.
bool ownership_not_kept_here(int errno_value) {
  return errno_value == EPERM || errno_value == ENOSYS || errno_value == ENOTSUP ||
         errno_value == EOPNOTSUPP;
}

// A file system without the no-replace rename says so with one of these.
bool no_replace_unsupported(int errno_value) {
  return errno_value == EINVAL || errno_value == ENOSYS || errno_value == ENOTSUP ||
         errno_value == EOPNOTSUPP;
}

bool regular_entry(int folder_fd, const std::string& name, struct stat& status) {
  return ::fstatat(folder_fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(status.st_mode);
}

}  // namespace

WholeFileWriter::WholeFileWriter(Kind kind, FileDescriptor file, std::string shown)
    : kind_(kind), file_(std::move(file)), shown_(std::move(shown)) {}

WholeFileWriter::WholeFileWriter(const std::string& path, WholeFileOptions options)
    : kind_(Kind::temporary), file_(-1), shown_(path), options_(options) {
  // A name numbered around what holds it is never written through.
  const bool the_file_meant = options.target == WholeFileOptions::Target::as_named &&
                              options.when_taken == WholeFileOptions::WhenTaken::replace;
  const std::string target = the_file_meant ? path_written_for(path) : path;
  struct stat status {};
  if (the_file_meant && ::stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    if (S_ISDIR(status.st_mode)) {
      fail(EISDIR);
    }
    kind_ = Kind::direct;
    file_ = FileDescriptor(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!file_.is_open()) {
      fail(errno);
    }
    return;
  }
  name_ = name_part(target);
  if (name_.empty()) {
    fail(EISDIR);
  }
  own_folder_ =
      FileDescriptor(::open(folder_part(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!own_folder_.is_open()) {
    fail(errno);
  }
  folder_fd_ = own_folder_.get();
  open_temporary(options);
}

WholeFileWriter::WholeFileWriter(int folder_fd, const std::string& name, std::string shown_path,
                                 WholeFileOptions options)
    : kind_(Kind::temporary),
      file_(-1),
      shown_(std::move(shown_path)),
      folder_fd_(folder_fd),
      name_(name),
      options_(options) {
  open_temporary(options);
}

WholeFileWriter WholeFileWriter::standard_output() {
  return WholeFileWriter(Kind::standard_output, FileDescriptor(-1), "standard output");
}

WholeFileWriter::WholeFileWriter(WholeFileWriter&& other) noexcept
    : kind_(other.kind_),
      file_(std::move(other.file_)),
      shown_(std::move(other.shown_)),
      own_folder_(std::move(other.own_folder_)),
      folder_fd_(other.folder_fd_),
      name_(std::move(other.name_)),
      temporary_(std::move(other.temporary_)),
      options_(other.options_),
      committed_(other.committed_) {
  other.committed_ = true;  // the temporary is this one's to remove now
}

WholeFileWriter::~WholeFileWriter() {
  if (!committed_) {
    remove_temporary();
  }
}

void WholeFileWriter::fail(int errno_value) const {
  const std::string what =
      kind_ == Kind::standard_output ? "cannot write to standard output" : "cannot write " + shown_;
  throw ConsoleError(error_number_for_errno(errno_value), what + ": " + std::strerror(errno_value));
}

// Created with 0666, so that the user's umask, or a default ACL of a
// shared folder, decides a new file's permissions as for any file the
// user makes; a file replaced passes on its group and mode.
void WholeFileWriter::open_temporary(const WholeFileOptions& options) {
  struct stat replaced {};
  const bool replacing = options.when_taken == WholeFileOptions::WhenTaken::replace &&
                         regular_entry(folder_fd_, name_, replaced);
  // A rename needs only the folder's permission, so a file that may not be
  // written is refused here: one without a write bit even for root, or
  // one this user may not write.
  if (replacing &&
      ((replaced.st_mode & 0222) == 0 || ::faccessat(folder_fd_, name_.c_str(), W_OK, 0) != 0)) {
    fail(EACCES);
  }
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts && !file_.is_open(); ++attempt) {
    temporary_ = random_temporary_name();
    if (temporary_.empty()) {
      fail(errno);
    }
    file_ = FileDescriptor(::openat(folder_fd_, temporary_.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file_.is_open() && errno != EEXIST) {
      break;
    }
  }
  if (!file_.is_open()) {
    temporary_.clear();
    fail(errno);
  }
  if (!replacing) {
    return;
  }
  if (::fchown(file_.get(), static_cast<uid_t>(-1), replaced.st_gid) != 0 &&
      !ownership_not_kept_here(errno)) {
    fail(errno);
  }
  // After the group, since a change of group clears the set-group-ID bit.
  if (::fchmod(file_.get(), replaced.st_mode & 0777) != 0 && !ownership_not_kept_here(errno)) {
    fail(errno);
  }
}

void WholeFileWriter::write(std::string_view bytes) {
  const int fd = kind_ == Kind::standard_output ? STDOUT_FILENO : file_.get();
  if (!write_all(fd, bytes)) {
    fail(errno);
  }
}

std::string WholeFileWriter::commit() {
  switch (kind_) {
    case Kind::standard_output:
      committed_ = true;
      return "-";
    case Kind::direct:
      committed_ = true;
      if (!file_.close()) {
        fail(errno);
      }
      return shown_;
    case Kind::temporary:
      break;
  }
  return commit_temporary();
}

std::string WholeFileWriter::commit_temporary() {
  // Some file systems cannot flush a file of their own (EINVAL); what
  // they hold is as safe as they make it.
  if (options_.flush_file && ::fsync(file_.get()) != 0 && errno != EINVAL) {
    fail(errno);
  }
  if (!file_.close()) {
    fail(errno);
  }
  const std::string name = name_it();
  committed_ = true;
  if (options_.flush_folder && !flush_folder(folder_fd_)) {
    fail(errno);
  }
  return name;
}

std::string WholeFileWriter::name_it() {
  if (options_.when_taken == WholeFileOptions::WhenTaken::replace) {
    if (::renameat(folder_fd_, temporary_.c_str(), folder_fd_, name_.c_str()) != 0) {
      fail(errno);
    }
    return name_;
  }
  for (int attempt = 1; attempt <= most_numbered_names; ++attempt) {
    const std::string name = numbered_name(name_, attempt);
    if (name_if_free(name)) {
      return name;
    }
  }
  fail(EEXIST);
}

// Without replacing a file that is there: false when `name` is taken.
// Where the no-replace rename is missing (FUSE drivers), the name is
// first taken by an empty file made only if none is there, then renamed
// over: a rename even a FAT volume has.
bool WholeFileWriter::name_if_free(const std::string& name) {
  if (::renameat2(folder_fd_, temporary_.c_str(), folder_fd_, name.c_str(), RENAME_NOREPLACE) ==
      0) {
    return true;
  }
  if (errno == EEXIST) {
    return false;
  }
  if (!no_replace_unsupported(errno)) {
    fail(errno);
  }
  const int held = ::openat(folder_fd_, name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (held < 0) {
    if (errno == EEXIST) {
      return false;
    }
    fail(errno);
  }
  ::close(held);
  if (::renameat(folder_fd_, temporary_.c_str(), folder_fd_, name.c_str()) != 0) {
    const int saved = errno;
    ::unlinkat(folder_fd_, name.c_str(), 0);
    fail(saved);
  }
  return true;
}

void WholeFileWriter::remove_temporary() {
  if (!temporary_.empty() && folder_fd_ >= 0) {
    ::unlinkat(folder_fd_, temporary_.c_str(), 0);
  }
}

std::string path_written_for(const std::string& path) {
  std::string leads_to = path;
  char target[PATH_MAX];
  for (int links = 0; links < most_links; ++links) {
    const ssize_t length = ::readlink(leads_to.c_str(), target, sizeof target - 1);
    if (length < 0) {
      break;
    }
    const std::string next(target, static_cast<std::size_t>(length));
    leads_to = next.starts_with('/') ? next : folder_part(leads_to) + "/" + next;
  }
  return leads_to;
}

void write_whole_file(const std::string& path, std::string_view bytes, WholeFileOptions options) {
  WholeFileWriter file =
      path == "-" ? WholeFileWriter::standard_output() : WholeFileWriter(path, options);
  file.write(bytes);
  file.commit();
}

bool flush_folder(int folder_fd) { return ::fsync(folder_fd) == 0 || errno == EINVAL; }

bool flush_file_system(int folder_fd) { return ::syncfs(folder_fd) == 0; }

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

}  // namespace console
