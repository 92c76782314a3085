#include "console/host/spawned_printer.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/file_descriptor.h"
#include "console/host/running_program.h"
#include "console/host/terminating_signals.h"

extern char** environ;

namespace console {
namespace {

constexpr std::size_t kLongestMessage = 4096;

bool is_printer_error(int number) {
  return number == error::device_timeout || number == error::device_fault ||
         number == error::out_of_paper;
}

// A socket pair rather than a pipe, so writing to a helper that has gone
// raises no SIGPIPE (MSG_NOSIGNAL).
void open_channel(int (&ends)[2]) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw ConsoleError(error::device_fault, "cannot talk to the print helper");
  }
}

void send_all(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) {
      continue;
    }
    if (sent <= 0) {
      return;  // the helper stopped reading; its exit status tells why
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

// What the helper says until it ends; nothing when a signal that ends the
// program cut the wait short.
std::optional<std::string> receive_message(int socket) {
  std::string message;
  char buffer[512];
  for (;;) {
    pollfd readable{socket, POLLIN, 0};
    if (poll_unless_asked_to_end(&readable, 1, nullptr) < 0) {
      if (errno == EINTR) {
        return std::nullopt;
      }
      break;
    }
    const ssize_t got = ::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    if (message.size() < kLongestMessage) {
      message.append(buffer, static_cast<std::size_t>(got));
    }
  }
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
    message.pop_back();
  }
  return message;
}

int wait_for(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      return -1;
    }
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void SpawnedPrinter::check_ready() {
  const auto now = std::chrono::steady_clock::now();
  if (last_ready_ && now - *last_ready_ < ready_for) {
    return;
  }
  last_ready_.reset();
  run("check", {}, {});
  last_ready_ = std::chrono::steady_clock::now();
}

void SpawnedPrinter::submit(std::string_view text) {
  last_ready_.reset();
  run("submit", {title_}, text);
}

void SpawnedPrinter::run(const std::string& request, const std::vector<std::string>& last_words,
                         std::string_view input) {
  int in_ends[2];
  open_channel(in_ends);
  FileDescriptor in_ours(in_ends[0]);
  FileDescriptor in_theirs(in_ends[1]);
  int out_ends[2];
  open_channel(out_ends);
  FileDescriptor out_ours(out_ends[0]);
  FileDescriptor out_theirs(out_ends[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_theirs.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out_theirs.get(), STDERR_FILENO);
  std::vector<std::string> words{helper_path_, request};
  words.insert(words.end(), arguments_.begin(), arguments_.end());
  words.insert(words.end(), last_words.begin(), last_words.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      ::posix_spawn(&child, helper_path_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw ConsoleError(error::device_fault, "cannot start the print helper " + helper_path_);
  }
  in_theirs.close();
  out_theirs.close();
  send_all(in_ours.get(), input);
  in_ours.close();
  const std::optional<std::string> message = receive_message(out_ours.get());
  if (!message) {
    // The program is asked to end: it need not wait for the helper.
    ::kill(child, SIGTERM);
    wait_for(child);
    throw ConsoleError(error::device_fault, "printing was interrupted");
  }
  const int status = wait_for(child);
  if (status == 0) {
    return;
  }
  const int number = is_printer_error(status) ? status : error::device_fault;
  throw ConsoleError(number, message->empty() ? "the print helper failed" : *message);
}

std::string print_helper_path() {
  const std::string folder = running_program_folder();
  if (folder.empty()) {
    return {};
  }
  for (const std::string& path :
       {folder + "/veltracor-print", folder + "/../lib/veltracor/veltracor-print"}) {
    if (::access(path.c_str(), X_OK) == 0) {
      return path;
    }
  }
  return {};
}

}  // namespace console
