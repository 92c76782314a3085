#include "console/host/folder_image_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <vector>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/file_descriptor.h"
#include "console/host/open_beneath.h"
#include "console/host/posix_file_system.h"

namespace console {
namespace {

bool same_name_ignoring_case(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

[[noreturn]] void raise_errno(const std::string& path) {
  const int saved = errno;
  throw ConsoleError(error_number_for_errno(saved), path);
}

// The first name in byte order that spells `name` in another case, so the
// choice never depends on the folder's order.
std::optional<std::string> other_spelling(int folder_fd, const std::string& name) {
  DIR* directory = ::fdopendir(::dup(folder_fd));
  if (directory == nullptr) {
    return std::nullopt;
  }
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(directory)) {
    if (same_name_ignoring_case(entry->d_name, name)) {
      matches.emplace_back(entry->d_name);
    }
  }
  ::closedir(directory);
  if (matches.empty()) {
    return std::nullopt;
  }
  return *std::min_element(matches.begin(), matches.end());
}

// A picture's file by the drives' rule: the exact spelling first, then
// another case; links are followed only while they stay in the folder.
// Non-blocking, so that a pipe of that name cannot hold the program up.
FileDescriptor open_picture(int folder_fd, const std::string& name) {
  constexpr int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
  FileDescriptor exact(open_beneath(folder_fd, name, flags));
  if (exact.is_open() || errno != ENOENT) {
    return exact;
  }
  const auto spelling = other_spelling(folder_fd, name);
  if (!spelling) {
    errno = ENOENT;
    return FileDescriptor(-1);
  }
  return FileDescriptor(open_beneath(folder_fd, *spelling, flags));
}

}  // namespace

std::string FolderImageFiles::read_start(const std::string& name, std::size_t max_bytes) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    throw ConsoleError(error::bad_file_name, name);
  }
  const std::string path = folder_ + "/" + name;
  const FileDescriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.is_open()) {
    // A place that is not there holds no picture.
    throw ConsoleError(errno == ENOTDIR ? error::file_not_found : error_number_for_errno(errno),
                       folder_);
  }
  const FileDescriptor file = open_picture(folder.get(), name);
  if (!file.is_open()) {
    raise_errno(path);
  }
  struct stat status {};
  if (fstat(file.get(), &status) != 0) {
    raise_errno(path);
  }
  if (!S_ISREG(status.st_mode)) {
    return {};  // a folder or a pipe of that name: there, but no picture
  }
  std::string bytes(max_bytes, '\0');
  std::size_t filled = 0;
  while (filled < max_bytes) {
    const ssize_t got = read(file.get(), bytes.data() + filled, max_bytes - filled);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      raise_errno(path);
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace console
