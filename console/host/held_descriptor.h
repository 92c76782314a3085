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
  // A plain file has no reader to lose, so it costs no look at each step.
  enum class Kind { plain_file, pipe_or_device };
  void hold(std::unique_ptr<FileDescriptor> fd, Kind kind) {
    fd_ = std::move(fd);
    kind_ = kind;
  }
  // The one held, for the hand-over that closes it.
  std::unique_ptr<FileDescriptor> release() {
    current();
    return std::move(fd_);
  }

 private:
  bool reader_gone() const {
    if (kind_ == Kind::plain_file) {
      return false;
    }
    pollfd writable{fd_->get(), POLLOUT, 0};
    return ::poll(&writable, 1, 0) == 1 && (writable.revents & (POLLERR | POLLHUP)) != 0;
  }

  std::unique_ptr<FileDescriptor> fd_;
  Kind kind_ = Kind::pipe_or_device;
};

}  // namespace console
