#include "console/host/file_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/file_descriptor.h"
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

// The size of a plain file, so that a failed write can be cut off again;
// nothing for a pipe or a device, which cannot take back.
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

// A plain file takes every byte at once and raises no SIGPIPE, so it needs
// neither the waits nor the signal mask of a pipe or a device.
int write_to(const FileDescriptor& file, bool plain, std::string_view bytes) {
  if (plain) {
    return write_all(file.get(), bytes) ? 0 : errno;
  }
  return write_patiently(file.get(), bytes, stall_limit);
}

}  // namespace

FilePrinter::~FilePrinter() {
  if (unflushed_) {
    if (FileDescriptor* file = held_.current()) {
      // What was printed before the run was cut short is kept.
      if (::fsync(file->get()) != 0) {
        // Nobody is left to tell.
      }
    }
  }
}

// The file stays open from the first step of a sheet to its hand-over, so
// a sheet costs one open however many steps it takes. For a pipe or a
// device that is needed too: closing it between the steps would be an end
// of file to a FIFO's reader, which then ends before the sheet comes.
void FilePrinter::check_ready() { held_file(); }

FileDescriptor& FilePrinter::held_file() {
  if (FileDescriptor* held = held_.current()) {
    return *held;
  }
  auto file = std::make_unique<FileDescriptor>(open_for_append(path_));
  held_end_ = plain_file_size(*file, path_);
  held_.hold(std::move(file),
             held_end_ ? HeldDescriptor::Kind::plain_file : HeldDescriptor::Kind::pipe_or_device);
  return *held_.current();
}

// Only a plain file is flushed to stable storage: a pipe or a device has
// none, and fsync on them fails although the sheet went through whole.
// Closing a pipe after the sheet tells its reader that the sheet ended.
Delivery FilePrinter::submit(std::string_view text) {
  if (holding_ == Holding::for_the_run) {
    write_sheet(held_file(), text);
    unflushed_ = held_end_.has_value();
    return {};
  }
  held_file();
  const std::unique_ptr<FileDescriptor> file = held_.release();
  held_end_ = plain_file_size(*file, path_);
  const std::optional<off_t> end_before = held_end_;
  write_sheet(*file, text);
  if (end_before && ::fsync(file->get()) != 0) {
    const int cause = errno;
    if (::ftruncate(file->get(), *end_before) != 0) {
      // The flush failure is the one worth reporting.
    }
    fail("cannot write", path_, cause);
  }
  if (!file->close()) {
    fail("cannot close", path_, errno);
  }
  return {};
}

void FilePrinter::write_sheet(const FileDescriptor& file, std::string_view text) {
  const std::string bytes = sheet_as_utf8(text);
  const std::optional<off_t> end_before = held_end_;
  const int cause = write_to(file, end_before.has_value(), bytes);
  if (cause != 0) {
    // The sheet is sent again whole after the failure, so cut off the part
    // that got through; the file then holds whole sheets only.
    if (end_before && ::ftruncate(file.get(), *end_before) != 0) {
      // The write failure is the one worth reporting.
    }
    fail(cause == EAGAIN ? "takes no data" : "cannot write", path_, cause);
  }
  if (held_end_) {
    *held_end_ += static_cast<off_t>(bytes.size());
  }
}

void FilePrinter::finish_run() {
  if (!unflushed_) {
    return;
  }
  unflushed_ = false;
  if (FileDescriptor* file = held_.current(); file != nullptr && ::fsync(file->get()) != 0) {
    fail("cannot write", path_, errno);
  }
}

}  // namespace console
