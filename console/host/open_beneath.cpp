#include "console/host/open_beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <vector>

#include "console/host/file_descriptor.h"

namespace console {
namespace {

constexpr int most_links = 40;  // as the kernel's own limit
constexpr int kernel_attempts = 8;

int open_by_kernel(int folder_fd, const std::string& path, int flags) {
  open_how how{};
  how.flags = static_cast<unsigned long long>(flags);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  // EAGAIN: a rename in the folder raced the resolution; it may be asked
  // again.
  for (int attempt = 0;; ++attempt) {
    const long fd = ::syscall(SYS_openat2, folder_fd, path.c_str(), &how, sizeof how);
    if (fd >= 0 || errno != EAGAIN || attempt + 1 == kernel_attempts) {
      return static_cast<int>(fd);
    }
  }
}

void push_front_parts(std::deque<std::string>& parts, const std::string& path) {
  std::vector<std::string> found;
  std::string part;
  for (const char c : path + "/") {
    if (c != '/') {
      part += c;
    } else if (!part.empty()) {
      found.push_back(std::move(part));
      part.clear();
    }
  }
  parts.insert(parts.begin(), found.begin(), found.end());
}

bool only_current_folder_left(const std::deque<std::string>& parts) {
  for (const auto& part : parts) {
    if (part != ".") {
      return false;
    }
  }
  return true;
}

// The target of the link open as `link_fd` (O_PATH), or false.
bool link_target(int link_fd, std::string& target) {
  char buffer[4096];
  const ssize_t length = ::readlinkat(link_fd, "", buffer, sizeof buffer);
  if (length < 0 || static_cast<std::size_t>(length) == sizeof buffer) {
    if (length >= 0) {
      errno = ENAMETOOLONG;
    }
    return false;
  }
  target.assign(buffer, static_cast<std::size_t>(length));
  return true;
}

// Each step is taken from a descriptor of the folder reached so far and
// never follows a link by itself, so a link swapped in between the checks
// is refused rather than followed.
int open_by_checked_walk(int folder_fd, const std::string& path, int flags) {
  std::vector<FileDescriptor> folders;  // the subfolders entered, innermost last
  std::deque<std::string> parts;
  push_front_parts(parts, path);
  int links = 0;
  while (!parts.empty()) {
    const std::string part = std::move(parts.front());
    parts.pop_front();
    const int here = folders.empty() ? folder_fd : folders.back().get();
    if (part == ".") {
      continue;
    }
    if (part == "..") {
      if (folders.empty()) {
        errno = EXDEV;
        return -1;
      }
      folders.pop_back();
      continue;
    }
    FileDescriptor node(::openat(here, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!node.is_open() || ::fstat(node.get(), &status) != 0) {
      return -1;
    }
    if (S_ISLNK(status.st_mode)) {
      std::string target;
      if (++links > most_links) {
        errno = ELOOP;
        return -1;
      }
      if (!link_target(node.get(), target)) {
        return -1;
      }
      if (target.starts_with('/')) {
        errno = EXDEV;
        return -1;
      }
      push_front_parts(parts, target);
    } else if (only_current_folder_left(parts)) {
      return ::openat(here, part.c_str(), flags | O_NOFOLLOW);
    } else if (!S_ISDIR(status.st_mode)) {
      errno = ENOTDIR;
      return -1;
    } else {
      folders.push_back(std::move(node));
    }
  }
  return ::openat(folders.empty() ? folder_fd : folders.back().get(), ".", flags);
}

}  // namespace

int open_beneath(int folder_fd, const std::string& relative_path, int flags,
                 BeneathResolution resolution) {
  if (resolution == BeneathResolution::kernel) {
    return open_by_kernel(folder_fd, relative_path, flags);
  }
  return open_by_checked_walk(folder_fd, relative_path, flags);
}

int open_beneath(int folder_fd, const std::string& relative_path, int flags) {
  const int fd = open_beneath(folder_fd, relative_path, flags, BeneathResolution::kernel);
  // ENOSYS: a kernel before 5.6; EPERM: a sandbox that forbids the call.
  if (fd < 0 && (errno == ENOSYS || errno == EPERM)) {
    return open_beneath(folder_fd, relative_path, flags, BeneathResolution::checked_walk);
  }
  return fd;
}

}  // namespace console
