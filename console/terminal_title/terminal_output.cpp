/*
 * Writes in a loop, going on after a partial or interrupted write and returning without a report
 * on any other failure.
 */
#include "console/terminal_title/terminal_output.h"

#include <unistd.h>

#include <cerrno>

namespace console::terminal_title {

void write_to_terminal(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace console::terminal_title
