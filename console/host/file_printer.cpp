#include "console/host/file_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/file_descriptor.h"
#include "console/printer/sheet_text.h"

namespace console {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int errno_value) {
  throw ConsoleError(error::device_fault,
                     "printer file " + path + ": " + what + ": " + std::strerror(errno_value));
}

int open_for_append(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    fail("cannot open", path, errno);
  }
  return fd;
}

}  // namespace

void FilePrinter::check_ready() {
  FileDescriptor file(open_for_append(path_));
  if (!file.close()) {
    fail("cannot close", path_, errno);
  }
}

void FilePrinter::submit(std::string_view text) {
  FileDescriptor file(open_for_append(path_));
  struct stat before {};
  if (::fstat(file.get(), &before) != 0) {
    fail("cannot inspect", path_, errno);
  }
  if (!write_all(file.get(), sheet_as_utf8(text)) || ::fsync(file.get()) != 0) {
    const int cause = errno;
    // The sheet is sent again whole after the failure, so cut off the part
    // that got through; the file then holds whole sheets only.
    if (::ftruncate(file.get(), before.st_size) != 0) {
      // The write failure is the one worth reporting.
    }
    fail("cannot write", path_, cause);
  }
  if (!file.close()) {
    fail("cannot close", path_, errno);
  }
}

}  // namespace console
