#include "console/host/file_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/file_descriptor.h"
#include "console/host/held_descriptor.h"
#include "console/host/patient_write.h"
#include "console/printer/sheet_text.h"

namespace console {

namespace {

// A pipe or device that takes nothing for this long is not ready.
constexpr std::chrono::milliseconds stall_limit{500};

[[noreturn]] void fail(const std::string& what, const std::string& path, int errno_value) {
  throw ConsoleError(error::device_fault,
                     "printer file " + path + ": " + what + ": " + std::strerror(errno_value));
}

// Without blocking: a FIFO nobody reads fails at once (ENXIO) instead of
// holding the program until a reader comes.
int open_for_append(const std::string& path) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    fail(errno == ENXIO ? "nobody reads it" : "cannot open", path, errno);
  }
  return fd;
}

// The size of a plain file before the sheet, so that a failed write can be
// cut off again; nothing for a pipe or a device, which cannot take back.
std::optional<off_t> plain_file_size(const FileDescriptor& file, const std::string& path) {
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    fail("cannot inspect", path, errno);
  }
  if (!S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return status.st_size;
}

}  // namespace

// The file stays open from the first step of a sheet to its hand-over, so
// a sheet costs one open however many steps it takes. For a pipe or a
// device that is needed too: closing it between the steps would be an end
// of file to a FIFO's reader, which then ends before the sheet comes.
void FilePrinter::check_ready() {
  if (held_.current() == nullptr) {
    held_.hold(std::make_unique<FileDescriptor>(open_for_append(path_)));
  }
}

// Only a plain file is flushed to stable storage: a pipe or a device has
// none, and fsync on them fails although the sheet went through whole.
// Closing a pipe after the sheet tells its reader that the sheet ended.
void FilePrinter::submit(std::string_view text) {
  std::unique_ptr<FileDescriptor> file = held_.release();
  if (file == nullptr) {
    file = std::make_unique<FileDescriptor>(open_for_append(path_));
  }
  const std::optional<off_t> size_before = plain_file_size(*file, path_);
  int cause = write_patiently(file->get(), sheet_as_utf8(text), stall_limit);
  if (cause == 0 && size_before && ::fsync(file->get()) != 0) {
    cause = errno;
  }
  if (cause != 0) {
    // The sheet is sent again whole after the failure, so cut off the part
    // that got through; the file then holds whole sheets only.
    if (size_before && ::ftruncate(file->get(), *size_before) != 0) {
      // The write failure is the one worth reporting.
    }
    fail(cause == EAGAIN ? "takes no data" : "cannot write", path_, cause);
  }
  if (!file->close()) {
    fail("cannot close", path_, errno);
  }
}

}  // namespace console
