/*
 * Holds opens on a mount through fanotify until a watcher thread answers them. watch() polls the
 * event descriptor beside a stop pipe and passes events to answer(), which runs the action for the
 * first matching name before it allows the open. The destructor closes the pipe's write end to
 * stop the loop, and joins the thread before closing the descriptors it polls.
 */
#include "tests/faults/open_trap.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <unistd.h>

#include <climits>
#include <exception>

namespace faults {
namespace {

std::string name_of(int fd) {
  char target[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
  // readlink adds no terminator, so the length bounds the name; a failed call gives an empty one.
  const std::string path(target, length > 0 ? static_cast<std::size_t>(length) : 0);
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

OpenTrap::OpenTrap(const std::string& folder, std::string name_prefix, std::function<void()> action)
    : name_prefix_(std::move(name_prefix)), action_(std::move(action)) {
  const int fd = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return;
  }
  if (::fanotify_mark(fd, FAN_MARK_ADD | FAN_MARK_MOUNT, FAN_OPEN_PERM, AT_FDCWD, folder.c_str()) !=
          0 ||
      ::pipe2(stop_fds_, O_CLOEXEC) != 0) {
    ::close(fd);
    return;
  }
  // Set only after the mark and the pipe succeed, so armed() stays false otherwise, and before the
  // thread starts, since watch() reads it.
  fanotify_fd_ = fd;
  watcher_ = std::thread([this] { watch(); });
}

OpenTrap::~OpenTrap() {
  if (watcher_.joinable()) {
    ::close(stop_fds_[1]);
    watcher_.join();
    ::close(stop_fds_[0]);
  }
  if (fanotify_fd_ >= 0) {
    ::close(fanotify_fd_);  // lets any open still waiting go on
  }
}

// Every open on the mount waits for an answer; all are let through.
void OpenTrap::watch() {
  bool done = false;
  for (;;) {
    pollfd fds[2] = {{fanotify_fd_, POLLIN, 0}, {stop_fds_[0], POLLIN, 0}};
    // Closing the write end raises POLLHUP here, though only POLLIN was asked for.
    if (::poll(fds, 2, -1) < 0 || fds[1].revents != 0) {
      return;
    }
    alignas(fanotify_event_metadata) char buffer[4096];
    const ssize_t got = ::read(fanotify_fd_, buffer, sizeof buffer);
    auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
    for (ssize_t left = got; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
      if (event->fd >= 0) {
        answer(event->fd, done);
      }
    }
  }
}

void OpenTrap::answer(int event_fd, bool& done) {
  if (!done && name_of(event_fd).starts_with(name_prefix_)) {
    // Set before the action runs, so one that throws is not run again at the next match.
    done = true;
    try {
      action_();
      sprung_ = true;
    } catch (const std::exception&) {
      // Not sprung: the test sees it, and the open goes on all the same.
    }
  }
  const fanotify_response response{event_fd, FAN_ALLOW};
  [[maybe_unused]] const ssize_t written = ::write(fanotify_fd_, &response, sizeof response);
  ::close(event_fd);
}

}  // namespace faults
