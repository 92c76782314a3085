#pragma once

#include <poll.h>

#include <memory>

#include "console/host/file_descriptor.h"

namespace console {

// The printer file, pipe or device of a sheet, kept open from the sheet's
// first step to its hand-over: closing a FIFO between the steps would be an
// end of file to its reader, which then ends before the sheet comes.
class HeldDescriptor {
 public:
  // The one held, or nullptr; a FIFO whose reader has gone is let go, so
  // that it is opened afresh and its state asked again.
  FileDescriptor* current() {
    if (fd_ != nullptr && reader_gone()) {
      fd_.reset();
    }
    return fd_.get();
  }
  void hold(std::unique_ptr<FileDescriptor> fd) { fd_ = std::move(fd); }
  // The one held, for the hand-over that closes it.
  std::unique_ptr<FileDescriptor> release() {
    current();
    return std::move(fd_);
  }

 private:
  bool reader_gone() const {
    pollfd writable{fd_->get(), POLLOUT, 0};
    return ::poll(&writable, 1, 0) == 1 && (writable.revents & (POLLERR | POLLHUP)) != 0;
  }

  std::unique_ptr<FileDescriptor> fd_;
};

}  // namespace console
