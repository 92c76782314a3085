#include "console/file_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/sheet_text.h"

namespace console {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int errno_value) {
  throw ConsoleError(error::device_fault,
                     "printer file " + path + ": " + what + ": " + std::strerror(errno_value));
}

// Owns the descriptor so every way out of submit closes it.
class AppendFile {
 public:
  explicit AppendFile(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644)) {}
  ~AppendFile() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  int fd() const { return fd_; }
  // Closes now, so that a failing close (a full disk seen late) is reported.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

void FilePrinter::check_ready() {
  AppendFile file(path_);
  if (file.fd() < 0) {
    fail("cannot open", path_, errno);
  }
  if (!file.close()) {
    fail("cannot close", path_, errno);
  }
}

void FilePrinter::submit(std::string_view text) {
  AppendFile file(path_);
  if (file.fd() < 0) {
    fail("cannot open", path_, errno);
  }
  struct stat before {};
  if (::fstat(file.fd(), &before) != 0) {
    fail("cannot inspect", path_, errno);
  }
  if (!write_all(file.fd(), sheet_as_utf8(text)) || ::fsync(file.fd()) != 0) {
    const int cause = errno;
    // The sheet is sent again whole after the failure, so cut off the part
    // that got through; the file then holds whole sheets only.
    if (::ftruncate(file.fd(), before.st_size) != 0) {
      // The write failure is the one worth reporting.
    }
    fail("cannot write", path_, cause);
  }
  if (!file.close()) {
    fail("cannot close", path_, errno);
  }
}

}  // namespace console
