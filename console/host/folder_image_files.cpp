#include "console/host/folder_image_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "console/console_error.h"
#include "console/error_numbers.h"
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

// Closes the descriptor on every way out.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) {
      close(fd);
    }
  }
};

}  // namespace

std::string FolderImageFiles::host_path(const std::string& name) const {
  const std::string exact = folder_ + "/" + name;
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) {
    return exact;
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    if (same_name_ignoring_case(entry.path().filename().string(), name)) {
      return entry.path().string();
    }
  }
  throw ConsoleError(error::file_not_found, name);
}

std::string FolderImageFiles::read_start(const std::string& name, std::size_t max_bytes) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    throw ConsoleError(error::bad_file_name, name);
  }
  const std::string path = host_path(name);
  // Non-blocking, so that a pipe of that name cannot hold the program up.
  const FileDescriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) {
    raise_errno(path);
  }
  struct stat status {};
  if (fstat(file.fd, &status) != 0) {
    raise_errno(path);
  }
  if (!S_ISREG(status.st_mode)) {
    throw ConsoleError(error::path_file_access_error, path);
  }
  std::string bytes(max_bytes, '\0');
  std::size_t filled = 0;
  while (filled < max_bytes) {
    const ssize_t got = read(file.fd, bytes.data() + filled, max_bytes - filled);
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
