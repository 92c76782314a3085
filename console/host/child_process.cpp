#include "console/host/child_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "console/host/terminating_signals.h"

extern char** environ;

namespace console {
namespace {

constexpr std::size_t kLongestErrorOutput = 4096;

struct SocketPair {
  FileDescriptor ours{-1};
  FileDescriptor theirs{-1};
};

std::optional<SocketPair> socket_pair() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    return std::nullopt;
  }
  return SocketPair{FileDescriptor(ends[0]), FileDescriptor(ends[1])};
}

// The status of the child once it has ended, without being cut short by a
// signal.
int reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return -1;
    }
  }
  return status;
}

// A descriptor that becomes readable when the child ends, so that the wait
// for a child that closed its error output but goes on keeps its limit.
FileDescriptor watch_for_end(pid_t pid) {
  return FileDescriptor(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
}

timespec as_timespec(std::chrono::nanoseconds span) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span);
  return {static_cast<time_t>(seconds.count()), static_cast<long>((span - seconds).count())};
}

void cut_line_ends(std::string& text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    text.pop_back();
  }
}

}  // namespace

std::optional<ChildProcess> ChildProcess::spawn(const std::vector<std::string>& arguments) {
  std::optional<SocketPair> input = socket_pair();
  std::optional<SocketPair> error_output = socket_pair();
  if (arguments.empty() || !input || !error_output) {
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input->theirs.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, error_output->theirs.get(), STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& word : arguments) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned =
      ::posix_spawn(&pid, arguments.front().c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return std::nullopt;
  }
  return ChildProcess(pid, std::move(input->ours), std::move(error_output->ours));
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_),
      input_(std::move(other.input_)),
      error_output_(std::move(other.error_output_)) {
  other.pid_ = -1;
}

ChildProcess::~ChildProcess() { kill_and_reap(); }

void ChildProcess::kill_and_reap() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    reap(pid_);
    pid_ = -1;
  }
}

void ChildProcess::send_input(std::string_view bytes) {
  while (!bytes.empty() && input_.is_open()) {
    const ssize_t sent = ::send(input_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) {
      continue;
    }
    if (sent <= 0) {
      break;  // it stopped reading; its ending tells why
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  if (input_.is_open()) {
    input_.close();
  }
}

ChildProcess::Ending ChildProcess::wait(std::chrono::milliseconds time_limit) {
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  const FileDescriptor ended = watch_for_end(pid_);
  Ending ending{Ending::How::exited, 0, {}};
  char buffer[512];
  for (;;) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::nanoseconds::zero()) {
      kill_and_reap();
      cut_line_ends(ending.error_output);
      return {Ending::How::out_of_time, 0, std::move(ending.error_output)};
    }
    // Its error output until it closes, then its end.
    pollfd readable{error_output_.is_open() ? error_output_.get() : ended.get(), POLLIN, 0};
    if (readable.fd < 0) {
      break;  // no way to watch the end: the reap below waits for it
    }
    const timespec timeout = as_timespec(left);
    const int ready = poll_unless_asked_to_end(&readable, 1, &timeout);
    if (ready < 0 && errno == EINTR) {
      kill_and_reap();
      cut_line_ends(ending.error_output);
      return {Ending::How::interrupted, 0, std::move(ending.error_output)};
    }
    if (ready < 0 || (ready > 0 && !error_output_.is_open())) {
      break;
    }
    if (ready == 0) {
      continue;
    }
    const ssize_t got = ::recv(error_output_.get(), buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    if (got <= 0) {
      error_output_.close();  // it has closed its error output: it is ending
    } else if (ending.error_output.size() < kLongestErrorOutput) {
      ending.error_output.append(buffer, static_cast<std::size_t>(got));
    }
  }
  cut_line_ends(ending.error_output);
  const int status = reap(pid_);
  pid_ = -1;
  if (WIFEXITED(status)) {
    ending.exit_status = WEXITSTATUS(status);
  } else {
    ending.how = Ending::How::killed_by_signal;
  }
  return ending;
}

}  // namespace console
