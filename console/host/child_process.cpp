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

// What is kept of each of the child's streams.
constexpr std::size_t kLongestText = 4096;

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
  std::optional<SocketPair> output = socket_pair();
  std::optional<SocketPair> error_output = socket_pair();
  if (arguments.empty() || !input || !output || !error_output) {
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input->theirs.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output->theirs.get(), STDOUT_FILENO);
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
  return ChildProcess(pid, std::move(input->ours), std::move(output->ours),
                      std::move(error_output->ours));
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_),
      input_(std::move(other.input_)),
      output_(std::move(other.output_)),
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
  close_input();
}

ChildProcess::Sent ChildProcess::send_part(std::string_view bytes,
                                           std::chrono::milliseconds stall_limit) {
  const EndingSignalsHeld ending_signals_held;
  while (!bytes.empty()) {
    if (!input_.is_open()) {
      return Sent::not_taken;
    }
    const ssize_t sent =
        ::send(input_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) {
      continue;
    }
    if (sent == 0 || errno != EAGAIN) {
      return Sent::not_taken;
    }
    // Full: the child is busy with what it has. Waiting only now keeps a
    // child that keeps up from costing a poll a part.
    pollfd writable{input_.get(), POLLOUT, 0};
    const timespec timeout = as_timespec(stall_limit);
    const int ready = ending_signals_held.poll(&writable, 1, &timeout);
    if (ready < 0 && errno == EINTR) {
      return Sent::interrupted;
    }
    if (ready == 0) {
      return Sent::stalled;
    }
  }
  return Sent::all;
}

void ChildProcess::close_input() {
  if (input_.is_open()) {
    input_.close();
  }
}

ChildProcess::Ending ChildProcess::wait(std::chrono::milliseconds time_limit) {
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  const FileDescriptor ended = watch_for_end(pid_);
  Ending ending{Ending::How::exited, 0, {}, {}};
  const EndingSignalsHeld ending_signals_held;
  const auto cut_short = [&](Ending::How how) {
    kill_and_reap();
    cut_line_ends(ending.error_output);
    return Ending{how, 0, std::move(ending.error_output), std::move(ending.output)};
  };
  for (;;) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::nanoseconds::zero()) {
      return cut_short(Ending::How::out_of_time);
    }
    // Its output and error output until it closes them, then its end.
    pollfd readable[2]{};
    nfds_t count = 0;
    for (const FileDescriptor* stream : {&output_, &error_output_}) {
      if (stream->is_open()) {
        readable[count++] = {stream->get(), POLLIN, 0};
      }
    }
    if (count == 0) {
      readable[count++] = {ended.get(), POLLIN, 0};
      if (readable[0].fd < 0) {
        break;  // no way to watch the end: the reap below waits for it
      }
    }
    const timespec timeout = as_timespec(left);
    const int ready = ending_signals_held.poll(readable, count, &timeout);
    if (ready < 0 && errno == EINTR) {
      return cut_short(Ending::How::interrupted);
    }
    if (ready < 0 || (ready > 0 && readable[0].fd == ended.get())) {
      break;
    }
    if (readable[0].revents != 0 || (count > 1 && readable[1].revents != 0)) {
      take_what_is_said(ending);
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

// Reads what is waiting on the child's output and error output; a stream
// it has closed is closed here too.
void ChildProcess::take_what_is_said(Ending& ending) {
  const std::pair<FileDescriptor*, std::string*> streams[] = {
      {&output_, &ending.output}, {&error_output_, &ending.error_output}};
  for (const auto& [stream, text] : streams) {
    if (!stream->is_open()) {
      continue;
    }
    char buffer[512];
    const ssize_t got = ::recv(stream->get(), buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    if (got <= 0) {
      stream->close();  // it has closed it: it is ending
    } else if (text->size() < kLongestText) {
      text->append(buffer, static_cast<std::size_t>(got));
    }
  }
}

}  // namespace console
