#include "console/terminal_keyboard/keys_typed_ahead.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace console::terminal {
namespace {

// Since Linux 6.2 the kernel may refuse TIOCSTI to all but the
// administrator; before, a process could type into its own terminal.
bool kernel_allows_typing() {
  const int setting = open("/proc/sys/dev/tty/legacy_tiocsti", O_RDONLY | O_CLOEXEC);
  if (setting < 0) {
    return true;
  }
  char value = '1';
  const ssize_t count = read(setting, &value, 1);
  close(setting);
  return count != 1 || value != '0';
}

// Only the terminal whose foreground this process is can be typed into.
bool may_type_into(int fd) { return tcgetpgrp(fd) == getpgrp() && kernel_allows_typing(); }

std::string read_what_is_typed_ahead(int fd) {
  std::string typed;
  char bytes[256];
  pollfd ready{fd, POLLIN, 0};
  while (poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0) {
    const ssize_t count = read(fd, bytes, sizeof bytes);
    if (count <= 0) {
      break;
    }
    typed.append(bytes, static_cast<std::size_t>(count));
  }
  return typed;
}

}  // namespace

void give_back_with_keys_typed_ahead(const TerminalModes& modes) {
  const int fd = modes.terminal_fd();
  if (!modes.taken() || !may_type_into(fd)) {
    modes.give_back();
    return;
  }
  const std::string typed = read_what_is_typed_ahead(fd);
  modes.give_back();
  for (const char byte : typed) {
    if (ioctl(fd, TIOCSTI, &byte) != 0) {
      break;
    }
  }
}

}  // namespace console::terminal
