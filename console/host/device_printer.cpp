#include "console/host/device_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/file_descriptor.h"
#include "console/host/held_descriptor.h"
#include "console/host/patient_write.h"
#include "console/printer/sheet_text.h"

namespace console {

namespace {

// The lp drivers answer a write to a printer out of paper with ENOSPC and
// one that is off-line or faulty with EIO.
int write_error_number(int errno_value) {
  switch (errno_value) {
    case ENOSPC:
      return error::out_of_paper;
    case EAGAIN:
    case ETIMEDOUT:
      return error::device_timeout;
    default:
      return error::device_fault;
  }
}

[[noreturn]] void fail(int number, const std::string& what, const std::string& path,
                       int errno_value) {
  throw ConsoleError(number,
                     "printer device " + path + ": " + what + ": " + std::strerror(errno_value));
}

// Appending: a device path that is a plain file (a spool file that another
// program sends on) keeps every sheet, as continuous paper would.
int open_device(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    fail(error::device_fault, "cannot open", path, errno);
  }
  return fd;
}

bool is_plain_file(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Devices without a parallel port status (a plain file, a pipe) count as
// ready.
void check_status(const FileDescriptor& device, const std::string& path) {
  int status = 0;
  if (::ioctl(device.get(), LPGETSTATUS, &status) != 0) {
    return;
  }
  if (const int number = lp_status_error(status); number != 0) {
    throw ConsoleError(number,
                       "printer device " + path + " reports status " + std::to_string(status));
  }
}

}  // namespace

int lp_status_error(int status) {
  if ((status & LP_POUTPA) != 0) {
    return error::out_of_paper;
  }
  if ((status & LP_PSELECD) == 0 || (status & LP_PERRORP) == 0) {
    return error::device_fault;
  }
  return 0;
}

// The device stays open from the first step of a sheet to its hand-over,
// as a PC's printer port does; a plain file is opened for each step.
void DevicePrinter::check_ready() {
  if (FileDescriptor* held = held_.current()) {
    check_status(*held, path_);
    return;
  }
  auto device = std::make_unique<FileDescriptor>(open_device(path_));
  check_status(*device, path_);
  if (!is_plain_file(device->get())) {
    held_.hold(std::move(device), HeldDescriptor::Kind::pipe_or_device);
  }
}

// The device is open without blocking, so a printer that stops taking data
// cannot hang the program: it is given `timeout_ms` to take more.
Delivery DevicePrinter::submit(std::string_view text) {
  std::unique_ptr<FileDescriptor> device = held_.release();
  if (device == nullptr) {
    device = std::make_unique<FileDescriptor>(open_device(path_));
  }
  const int cause = write_patiently(device->get(), sheet_as_device_bytes(text),
                                    std::chrono::milliseconds(timeout_ms_));
  if (cause != 0) {
    fail(write_error_number(cause), "cannot write", path_, cause);
  }
  if (is_plain_file(device->get()) && ::fsync(device->get()) != 0) {
    fail(error::device_fault, "cannot write", path_, errno);
  }
  return {};
}

}  // namespace console
